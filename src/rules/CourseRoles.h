#pragma once
// Course rows with a fixed role: completing the row opens a feature, and the refusal names that row's course.
// The content orders its courses accordingly.

namespace vantorel::course_role {

inline constexpr int kCarsAndBikes = 0;
inline constexpr int kPlanes = 4;
inline constexpr int kRealEstate = 8;    // homes trading, the auction, the taxi business
inline constexpr int kInvesting = 9;     // shares and dividends
inline constexpr int kManagement = 12;   // the auction, the taxi business
inline constexpr int kSocialMedia = 15;  // uploads, follower growth, social-media money
inline constexpr int kBoats = 16;
inline constexpr int kPets = 17;

}  // namespace vantorel::course_role
