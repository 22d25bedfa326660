// A top-level panel is filled first and shown last: hiding every panel in between recomputes the month's
// money, so the panel shows the figures as they were when it was asked for (the expenses taken afresh first).
#include "screens/PanelOpeners.h"

#include <array>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"

namespace vantorel {

namespace {

using M = OpenMode;

constexpr std::array<PanelCommand, 43> kPanelCommands = {{
    {"GamePlay.IncomePanelOn", panel::kIncome, M::TopLevel},
    {"GamePlay.ExpensesPanelOn", panel::kExpenses, M::TopLevel},
    {"GamePlay.AssetsPanelOn", panel::kAssets, M::TopLevel},
    {"GamePlay.LiabilitiesPanelOn", panel::kLiabilities, M::TopLevel},
    {"GamePlay.JobsPanelOn", panel::kJobs, M::TopLevel},
    {"GamePlay.EducationPanelOn", panel::kEducation, M::TopLevel},
    {"GamePlay.HomePanelOn", panel::kHome, M::TopLevel},
    {"GamePlay.StatsPanelOn", panel::kStats, M::TopLevel},
    {"GamePlay.BankPanelOn", panel::kBank, M::TopLevel},
    {"GamePlay.MarketPanelOn", panel::kMarket, M::TopLevel},
    {"GamePlay.StocksPanelOn", panel::kStocks, M::TopLevel},
    {"GamePlay.HistoryPanelOn", panel::kHistory, M::TopLevel},
    {"GamePlay.FoodPanelOn", panel::kFood, M::Shop},
    {"GamePlay.ClothesPanelOn", panel::kClothes, M::Shop},
    {"GamePlay.CarsPanelOn", panel::kCars, M::Shop},
    {"GamePlay.BikesPanelOn", panel::kBikes, M::Shop},
    {"GamePlay.PlanesPanelOn", panel::kPlanes, M::Shop},
    {"GamePlay.BoatsPanelOn", panel::kBoats, M::Shop},
    {"GamePlay.PetsPanelOn", panel::kPets, M::Shop},
    {"GamePlay.CamerasPanelOn", panel::kCameras, M::Shop},
    {"GamePlay.RareitemsPanelOn", panel::kRareitems, M::Shop},
    {"GamePlay.GetCashPanelOn", panel::kGetCash, M::Shop},
    // Health and charity open over whatever is showing; back then returns to the shop.
    {"GamePlay.HealthPanelOn", panel::kHealth, M::OverShop},
    {"GamePlay.CharityPanelOn", panel::kCharity, M::OverShop},
    {"GamePlay.SocialMediaPanelOn", panel::kSocialMedia, M::OverBusiness},
    {"GamePlay.TaxiCabPanelOn", panel::kTaxiCab, M::OverBusiness},
    {"GamePlay.JobsReqPanelOff", panel::kJobsReq, M::Close},
    {"GamePlay.EducationNoticePanelOff", panel::kEducationNotice, M::Close},
    {"GamePlay.HomeBuyPanelOff", panel::kHomeBuy, M::Close},
    {"GamePlay.CarsBuyPanelOff", panel::kCarsBuy, M::Close},
    {"GamePlay.HomeMortgagePanelOff", panel::kHomeMortgage, M::Close},
    {"GamePlay.BikesBuyPanelOff", panel::kBikesBuy, M::Close},
    {"GamePlay.PlanesBuyPanelOff", panel::kPlanesBuy, M::Close},
    {"GamePlay.BoatsBuyPanelOff", panel::kBoatsBuy, M::Close},
    {"GamePlay.PetsBuyPanelOff", panel::kPetsBuy, M::Close},
    {"GamePlay.CamerasBuyPanelOff", panel::kCamerasBuy, M::Close},
    {"GamePlay.RareitemsBuyPanelOff", panel::kRareitemsBuy, M::Close},
    {"GamePlay.HealthPanelOff", panel::kHealth, M::Close},
    {"GamePlay.CharityPanelOff", panel::kCharity, M::Close},
    {"GamePlay.AssetDetailsPanelOff", panel::kAssetDetails, M::Close},
    {"GamePlay.LiabilityDebtPanelOff", panel::kLiabilityDebt, M::Close},
    {"GamePlay.StocksDetailsPanelOff", panel::kStocksDetails, M::Close},
    // After a trade the taxi panel under the details comes back filled afresh.
    {"GamePlay.TaxiCabDetailsPanelOff", panel::kTaxiCabDetails, M::Close, panel::kTaxiCab},
}};

const PanelCommand* OpenerOf(int index) {
  for (const PanelCommand& row : kPanelCommands)
    if (row.panel == index && row.mode != M::Close) return &row;
  return nullptr;
}

}  // namespace

std::span<const PanelCommand> PanelCommands() { return kPanelCommands; }

void RunPanelCommand(GamePlay& play, const PanelCommand& row) {
  switch (row.mode) {
    case M::TopLevel:
    case M::Shop:
      // A command may have recomputed only its own expense term (insurance, uploads): the fill takes the
      // month's expenses afresh, so that a total never leaves out a row beside it. AllPanelsOff recomputes
      // them next anyway, so nothing else changes.
      play.CalculateExpenses();
      play.RefreshPanel(row.panel);
      play.AllPanelsOff();
      if (row.mode == M::Shop) play.LastPanelOn = last_panel::kFromShop;
      play.ShowPanel(row.panel);
      return;
    case M::OverShop:
      play.RefreshPanel(row.panel);
      play.ShowPanel(row.panel);
      play.LastPanelOn = last_panel::kFromShop;
      return;
    case M::OverBusiness:
      play.LastPanelOn = last_panel::kFromBusiness;
      play.RefreshPanel(row.panel);
      play.ShowPanel(row.panel);
      return;
    case M::Close:
      // LastPanelOn stays, so a back press after a panel closed itself is quiet.
      play.HidePanel(row.panel);
      if (const PanelCommand* opener = row.reopen >= 0 ? OpenerOf(row.reopen) : nullptr)
        RunPanelCommand(play, *opener);
      return;
  }
}

}  // namespace vantorel
