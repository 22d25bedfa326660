// Opening and closing panels. A top-level panel is filled first and shown last: hiding every panel in
// between recomputes the month's money, so the panel shows the figures as they were when it was asked for.
#include "engine/GamePlay.h"
#include "screens/PanelIndex.h"

namespace vantorel {

namespace {

using Refresh = void (GamePlay::*)();

enum class From { TopLevel, Shop };

void OpenTopLevel(GamePlay& play, Refresh refresh, int index, From from) {
  if (refresh) (play.*refresh)();
  play.AllPanelsOff();
  if (from == From::Shop) play.LastPanelOn = last_panel::kFromShop;
  play.ShowPanel(index);
}

}  // namespace

void GamePlay::IncomePanelOn() { OpenTopLevel(*this, &GamePlay::IncomePanelUI, panel::kIncome, From::TopLevel); }
void GamePlay::ExpensesPanelOn() {
  OpenTopLevel(*this, &GamePlay::ExpensePanelUI, panel::kExpenses, From::TopLevel);
}
// The assets feature wires AssetsPanelUI in here.
void GamePlay::AssetsPanelOn() { OpenTopLevel(*this, nullptr, panel::kAssets, From::TopLevel); }
// The liabilities feature wires LiabilitiesPanelUI in here.
void GamePlay::LiabilitiesPanelOn() { OpenTopLevel(*this, nullptr, panel::kLiabilities, From::TopLevel); }
void GamePlay::JobsPanelOn() { OpenTopLevel(*this, &GamePlay::JobPanelUI, panel::kJobs, From::TopLevel); }
void GamePlay::EducationPanelOn() {
  OpenTopLevel(*this, &GamePlay::EducationPanelUI, panel::kEducation, From::TopLevel);
}
void GamePlay::HomePanelOn() { OpenTopLevel(*this, &GamePlay::HomePanelUI, panel::kHome, From::TopLevel); }
void GamePlay::StatsPanelOn() { OpenTopLevel(*this, &GamePlay::StatsPanelUI, panel::kStats, From::TopLevel); }
// The bank feature wires BankPanelUI in here.
void GamePlay::BankPanelOn() { OpenTopLevel(*this, nullptr, panel::kBank, From::TopLevel); }
// The auction feature wires MarketPanelUI in here.
void GamePlay::MarketPanelOn() { OpenTopLevel(*this, nullptr, panel::kMarket, From::TopLevel); }
// The stock market feature wires StocksPanelUI in here.
void GamePlay::StocksPanelOn() { OpenTopLevel(*this, nullptr, panel::kStocks, From::TopLevel); }
void GamePlay::HistoryPanelOn() {
  OpenTopLevel(*this, &GamePlay::HistoryPanelUI, panel::kHistory, From::TopLevel);
}

void GamePlay::FoodPanelOn() { OpenTopLevel(*this, &GamePlay::FoodPanelUI, panel::kFood, From::Shop); }
void GamePlay::ClothesPanelOn() { OpenTopLevel(*this, &GamePlay::ClothesPanelUI, panel::kClothes, From::Shop); }
// The shops feature wires CarsPanelUI ... RareitemsPanelUI into the seven openers below.
void GamePlay::CarsPanelOn() { OpenTopLevel(*this, nullptr, panel::kCars, From::Shop); }
void GamePlay::BikesPanelOn() { OpenTopLevel(*this, nullptr, panel::kBikes, From::Shop); }
void GamePlay::PlanesPanelOn() { OpenTopLevel(*this, nullptr, panel::kPlanes, From::Shop); }
void GamePlay::BoatsPanelOn() { OpenTopLevel(*this, nullptr, panel::kBoats, From::Shop); }
void GamePlay::PetsPanelOn() { OpenTopLevel(*this, nullptr, panel::kPets, From::Shop); }
void GamePlay::CamerasPanelOn() { OpenTopLevel(*this, nullptr, panel::kCameras, From::Shop); }
void GamePlay::RareitemsPanelOn() { OpenTopLevel(*this, nullptr, panel::kRareitems, From::Shop); }

// Health and charity open over whatever is showing; back then returns to the shop.
void GamePlay::HealthPanelOn() {
  ShowPanel(panel::kHealth);
  LastPanelOn = last_panel::kFromShop;
}

// The charity controller empties its chosen amount before this runs: the command "GamePlay.CharityPanelOn"
// calls CharityPanel.EmptyInputField first (src/screens/ScreenCommands.cpp).
void GamePlay::CharityPanelOn() {
  ShowPanel(panel::kCharity);
  LastPanelOn = last_panel::kFromShop;
}

void GamePlay::SocialMediaPanelOn() {
  LastPanelOn = last_panel::kFromBusiness;
  SocialMediaPanelUI();
  ShowPanel(panel::kSocialMedia);
}

void GamePlay::TaxiCabPanelOn() {
  LastPanelOn = last_panel::kFromBusiness;
  // The taxi feature wires TaxiCabPanelUI in here.
  ShowPanel(panel::kTaxiCab);
}

// Closers hide their one panel; LastPanelOn stays, so a back press after a panel closed itself is quiet.
void GamePlay::JobsReqPanelOff() { HidePanel(panel::kJobsReq); }
void GamePlay::EducationNoticePanelOff() { HidePanel(panel::kEducationNotice); }
void GamePlay::HomeBuyPanelOff() { HidePanel(panel::kHomeBuy); }
void GamePlay::CarsBuyPanelOff() { HidePanel(panel::kCarsBuy); }
void GamePlay::HomeMortgagePanelOff() { HidePanel(panel::kHomeMortgage); }
void GamePlay::BikesBuyPanelOff() { HidePanel(panel::kBikesBuy); }
void GamePlay::PlanesBuyPanelOff() { HidePanel(panel::kPlanesBuy); }
void GamePlay::BoatsBuyPanelOff() { HidePanel(panel::kBoatsBuy); }
void GamePlay::PetsBuyPanelOff() { HidePanel(panel::kPetsBuy); }
void GamePlay::CamerasBuyPanelOff() { HidePanel(panel::kCamerasBuy); }
void GamePlay::RareitemsBuyPanelOff() { HidePanel(panel::kRareitemsBuy); }
void GamePlay::HealthPanelOff() { HidePanel(panel::kHealth); }
void GamePlay::CharityPanelOff() { HidePanel(panel::kCharity); }
void GamePlay::AssetDetailsPanelOff() { HidePanel(panel::kAssetDetails); }
void GamePlay::LiabilityDebtPanelOff() { HidePanel(panel::kLiabilityDebt); }
void GamePlay::StocksDetailsPanelOff() { HidePanel(panel::kStocksDetails); }

// After a trade the taxi panel under the details comes back filled afresh.
void GamePlay::TaxiCabDetailsPanelOff() {
  HidePanel(panel::kTaxiCabDetails);
  TaxiCabPanelOn();
}

}  // namespace vantorel
