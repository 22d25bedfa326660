#pragma once
// The month's everyday figures: the salary, what food, clothes, a course and well-being cost, what social
// media costs, and the follower total. A selector of 0 (no job, no clothes chosen ...) counts nothing.

#include <cstdint>

#include "platform/Arith.h"
#include "rules/CourseRoles.h"
#include "rules/Possessions.h"
#include "state/GameSystems.h"
#include "state/Rows.h"
#include "state/SavedState.h"

namespace vantorel::rules {

inline int32_t Salary(const SavedState& s, const GameSystems& cat) {
  return s.Current_Job <= 0 ? 0 : RowOr(cat.Salary_Jobs, int64_t{s.Current_Job} - 1);
}
// Food rows start at 1: row 0 is what a new game eats, and costs nothing.
inline int32_t FoodCost(const SavedState& s, const GameSystems& cat) {
  return s.Current_Food >= 1 ? RowOr(cat.Food_Amount, s.Current_Food) : 0;
}
inline int32_t ClothesCost(const SavedState& s, const GameSystems& cat) {
  return s.Current_Clothes >= 1 ? RowOr(cat.Clothes_Amount, int64_t{s.Current_Clothes} - 1) : 0;
}
inline int32_t CourseCost(const SavedState& s, const GameSystems& cat) {
  return s.Current_Course >= 1 ? RowOr(cat.Course_Amount, int64_t{s.Current_Course} - 1) : 0;
}
inline int32_t HealthCost(const SavedState& s) { return s.Health_Insurance ? 200 : 0; }
inline int32_t GymCost(const SavedState& s) { return s.Gym_Mem ? 150 : 0; }

// Uploads cost only once the social-media course is done.
inline bool SocialMediaOpen(const SavedState& s) {
  return Flag(s.Course_Completed, course_role::kSocialMedia);
}
inline int32_t SocialPicsCost(const SavedState& s) {
  return SocialMediaOpen(s) ? Mul32(s.Social_Pics, 20) : 0;
}
inline int32_t SocialVideosCost(const SavedState& s) {
  return SocialMediaOpen(s) ? Mul32(s.Social_Videos, 100) : 0;
}

// The player's own followers, those of the chosen food, clothes and home, and those of every owned
// possession.
inline int32_t TotalFollowers(const SavedState& s, const GameSystems& cat) {
  int32_t total = s.Followers;
  total = Add32(total, RowOr(cat.Food_Followers, s.Current_Food));
  total = Add32(total, RowOr(cat.Clothes_Followers, int64_t{s.Current_Clothes} - 1));
  total = Add32(total, RowOr(cat.Home_Followers, int64_t{s.Current_Home} - 1));
  for (const PossessionRule& rule : kPossessions)
    total = Add32(total, SumOwned<int32_t>(rule, s, cat, rule.followers));
  return total;
}

}  // namespace vantorel::rules
