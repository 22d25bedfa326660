#pragma once
// The panel table (GamePlay.Panels): the panels' ids in their fixed order, named here once. The layout's
// "panels" list must match it entry for entry (the loader refuses one that does not), and the indices below
// are looked up in it, so swapping two entries cannot go unnoticed. A panel is named after the command that
// opens it. Values of 4 and above in GamePlay.LastPanelOn are these indices too.

#include <array>
#include <cstddef>
#include <string_view>

namespace vantorel::panel {

inline constexpr std::array<std::string_view, 43> kPanelNames = {
    "IncomePanel",        "ExpensesPanel",    "AssetsPanel",        "LiabilitiesPanel",
    "JobsPanel",          "EducationPanel",   "FoodPanel",          "ClothesPanel",
    "JobsReqPanel",       "HomePanel",        "BusinessPanel",      "EducationNoticePanel",
    "HomeBuyPanel",       "ShopPanel",        "StatsPanel",         "BankPanel",
    "CarsPanel",          "CarsBuyPanel",     "HomeMortgagePanel",  "BikesPanel",
    "BikesBuyPanel",      "PlanesPanel",      "PlanesBuyPanel",     "BoatsPanel",
    "BoatsBuyPanel",      "PetsPanel",        "PetsBuyPanel",       "CamerasPanel",
    "CamerasBuyPanel",    "RareitemsPanel",   "RareitemsBuyPanel",  "HealthPanel",
    "CharityPanel",       "SocialMediaPanel", "MarketPanel",        "AssetDetailsPanel",
    "LiabilityDebtPanel", "StocksPanel",      "StocksDetailsPanel", "HistoryPanel",
    "GetCashPanel",       "TaxiCabPanel",     "TaxiCabDetailsPanel"};

// The index of a panel id in the table; a name missing from it stops the build.
consteval int IndexOf(std::string_view id) {
  for (std::size_t i = 0; i < kPanelNames.size(); ++i) {
    if (kPanelNames[i] == id) return static_cast<int>(i);
  }
  throw "not a panel of the panel table";
}

inline constexpr int kIncome = IndexOf("IncomePanel");
inline constexpr int kExpenses = IndexOf("ExpensesPanel");
inline constexpr int kAssets = IndexOf("AssetsPanel");
inline constexpr int kLiabilities = IndexOf("LiabilitiesPanel");
inline constexpr int kJobs = IndexOf("JobsPanel");
inline constexpr int kEducation = IndexOf("EducationPanel");
inline constexpr int kFood = IndexOf("FoodPanel");
inline constexpr int kClothes = IndexOf("ClothesPanel");
inline constexpr int kJobsReq = IndexOf("JobsReqPanel");
inline constexpr int kHome = IndexOf("HomePanel");
inline constexpr int kBusiness = IndexOf("BusinessPanel");
inline constexpr int kEducationNotice = IndexOf("EducationNoticePanel");
inline constexpr int kHomeBuy = IndexOf("HomeBuyPanel");
inline constexpr int kShop = IndexOf("ShopPanel");
inline constexpr int kStats = IndexOf("StatsPanel");
inline constexpr int kBank = IndexOf("BankPanel");
inline constexpr int kCars = IndexOf("CarsPanel");
inline constexpr int kCarsBuy = IndexOf("CarsBuyPanel");
inline constexpr int kHomeMortgage = IndexOf("HomeMortgagePanel");
inline constexpr int kBikes = IndexOf("BikesPanel");
inline constexpr int kBikesBuy = IndexOf("BikesBuyPanel");
inline constexpr int kPlanes = IndexOf("PlanesPanel");
inline constexpr int kPlanesBuy = IndexOf("PlanesBuyPanel");
inline constexpr int kBoats = IndexOf("BoatsPanel");
inline constexpr int kBoatsBuy = IndexOf("BoatsBuyPanel");
inline constexpr int kPets = IndexOf("PetsPanel");
inline constexpr int kPetsBuy = IndexOf("PetsBuyPanel");
inline constexpr int kCameras = IndexOf("CamerasPanel");
inline constexpr int kCamerasBuy = IndexOf("CamerasBuyPanel");
inline constexpr int kRareitems = IndexOf("RareitemsPanel");
inline constexpr int kRareitemsBuy = IndexOf("RareitemsBuyPanel");
inline constexpr int kHealth = IndexOf("HealthPanel");
inline constexpr int kCharity = IndexOf("CharityPanel");
inline constexpr int kSocialMedia = IndexOf("SocialMediaPanel");
inline constexpr int kMarket = IndexOf("MarketPanel");
inline constexpr int kAssetDetails = IndexOf("AssetDetailsPanel");
inline constexpr int kLiabilityDebt = IndexOf("LiabilityDebtPanel");
inline constexpr int kStocks = IndexOf("StocksPanel");
inline constexpr int kStocksDetails = IndexOf("StocksDetailsPanel");
inline constexpr int kHistory = IndexOf("HistoryPanel");
inline constexpr int kGetCash = IndexOf("GetCashPanel");
inline constexpr int kTaxiCab = IndexOf("TaxiCabPanel");
inline constexpr int kTaxiCabDetails = IndexOf("TaxiCabDetailsPanel");
inline constexpr int kCount = static_cast<int>(kPanelNames.size());

}  // namespace vantorel::panel

namespace vantorel::last_panel {

// GamePlay.LastPanelOn below the detail-panel indices: where the back key goes.
inline constexpr int kMainScreen = 0;
inline constexpr int kTopLevel = 1;
inline constexpr int kFromBusiness = 2;
inline constexpr int kFromShop = 3;

}  // namespace vantorel::last_panel
