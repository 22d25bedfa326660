#pragma once
// The fixed places of the panel table (GamePlay.Panels, the layout's "panels"). A panel is named after the
// command that opens it. Values of 4 and above in GamePlay.LastPanelOn are these indices too.

namespace vantorel::panel {

inline constexpr int kIncome = 0;
inline constexpr int kExpenses = 1;
inline constexpr int kAssets = 2;
inline constexpr int kLiabilities = 3;
inline constexpr int kJobs = 4;
inline constexpr int kEducation = 5;
inline constexpr int kFood = 6;
inline constexpr int kClothes = 7;
inline constexpr int kJobsReq = 8;
inline constexpr int kHome = 9;
inline constexpr int kBusiness = 10;
inline constexpr int kEducationNotice = 11;
inline constexpr int kHomeBuy = 12;
inline constexpr int kShop = 13;
inline constexpr int kStats = 14;
inline constexpr int kBank = 15;
inline constexpr int kCars = 16;
inline constexpr int kCarsBuy = 17;
inline constexpr int kHomeMortgage = 18;
inline constexpr int kBikes = 19;
inline constexpr int kBikesBuy = 20;
inline constexpr int kPlanes = 21;
inline constexpr int kPlanesBuy = 22;
inline constexpr int kBoats = 23;
inline constexpr int kBoatsBuy = 24;
inline constexpr int kPets = 25;
inline constexpr int kPetsBuy = 26;
inline constexpr int kCameras = 27;
inline constexpr int kCamerasBuy = 28;
inline constexpr int kRareitems = 29;
inline constexpr int kRareitemsBuy = 30;
inline constexpr int kHealth = 31;
inline constexpr int kCharity = 32;
inline constexpr int kSocialMedia = 33;
inline constexpr int kMarket = 34;
inline constexpr int kAssetDetails = 35;
inline constexpr int kLiabilityDebt = 36;
inline constexpr int kStocks = 37;
inline constexpr int kStocksDetails = 38;
inline constexpr int kHistory = 39;
inline constexpr int kGetCash = 40;
inline constexpr int kTaxiCab = 41;
inline constexpr int kTaxiCabDetails = 42;
inline constexpr int kCount = 43;

}  // namespace vantorel::panel

namespace vantorel::last_panel {

// GamePlay.LastPanelOn below the detail-panel indices: where the back key goes.
inline constexpr int kMainScreen = 0;
inline constexpr int kTopLevel = 1;
inline constexpr int kFromBusiness = 2;
inline constexpr int kFromShop = 3;

}  // namespace vantorel::last_panel
