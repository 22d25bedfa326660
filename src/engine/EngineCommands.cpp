/*
 * Makes the engine's operations and figures reachable by name through the registrar.
 * RegisterEngine opens the module, then adds the commands, which call methods without arguments,
 * and after them the fields over the saved state, the catalogue tables and the monthly figures.
 * The commands hold references to the game, the store and the name panel, so those three must
 * outlive the registered commands.
 */
#include "engine/EngineCommands.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "engine/PlayerNamePanel.h"
#include "state/FieldRegistry.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

void RegisterCommands(Registrar& r, GamePlay& play, GameSaveLoad& store, PlayerNamePanel& namePanel) {
  auto add = [&r](const char* name, auto op) { r.Command(name, op); };
// The macro uses its argument both as the text after the dot and as the method to call, so a
// command's name cannot drift from its method. Only methods callable without arguments fit, which
// is why CalculateHome, with its row and notice flag, is not in the list.
#define GAMEPLAY_OP(Op) add("GamePlay." #Op, [&play] { play.Op(); });
  // Each command runs its one method alone. CalculateFoodExpense, for example, updates its own
  // term but leaves TotalExpenses as it was until CalculateExpenses adds the terms up again.
  GAMEPLAY_OP(StartGameNow)
  GAMEPLAY_OP(MoveToNextMonth)
  GAMEPLAY_OP(NoticePanelOn)
  GAMEPLAY_OP(CalculateIncomes)
  GAMEPLAY_OP(CalculateSalaryIncome)
  GAMEPLAY_OP(CalculateInterestIncome)
  GAMEPLAY_OP(CalculateSocialMediaIncome)
  GAMEPLAY_OP(CalculateRareItemsIncome)
  GAMEPLAY_OP(CalculateAssetsIncome)
  GAMEPLAY_OP(CalculateDividendsIncome)
  GAMEPLAY_OP(CalculateTaxiCabIncome)
  GAMEPLAY_OP(CalculateTotalFollowers)
  GAMEPLAY_OP(CalculateExpenses)
  GAMEPLAY_OP(CalculateFoodExpense)
  GAMEPLAY_OP(CalculateClothesExpense)
  GAMEPLAY_OP(CalculateCourseExpense)
  GAMEPLAY_OP(CalculateHomeMortgage)
  GAMEPLAY_OP(CalculateCarsExpenses)
  GAMEPLAY_OP(CalculateBikesExpenses)
  GAMEPLAY_OP(CalculateBoatsExpenses)
  GAMEPLAY_OP(CalculatePlanesExpenses)
  GAMEPLAY_OP(CalculatePetsExpenses)
  GAMEPLAY_OP(CalculateCamerasExpenses)
  GAMEPLAY_OP(CalculateHealthExpenses)
  GAMEPLAY_OP(CalculateGymExpenses)
  GAMEPLAY_OP(CalculateSocialMediaExpenses)
  GAMEPLAY_OP(CalculateLiabilitiesExpenses)
  GAMEPLAY_OP(CalculateTaxiCabExpenses)
  GAMEPLAY_OP(StocksPrices)
  GAMEPLAY_OP(AuctionValuesChange)
  GAMEPLAY_OP(BankInterestRate)
  GAMEPLAY_OP(TaxiCabValuesChange)
  GAMEPLAY_OP(AllPanelsOff)
  GAMEPLAY_OP(MainPanelUI)
  GAMEPLAY_OP(BusinessPanelOn)
  GAMEPLAY_OP(ShopPanelOn)
  GAMEPLAY_OP(CashAds)
#undef GAMEPLAY_OP
  add("PlayerNamePanel.ChangeName", [&namePanel] { namePanel.ChangeName(); });
  add("GameSaveLoad.SaveData", [&store] { store.SaveData(); });
}

void RegisterFields(Registrar& r, GamePlay& play, GameSaveLoad& store, const GameSystems& catalogue) {
  // Saved fields differ in type, so the visitor is generic. They are registered under their bare
  // state name, without the prefix that the tables and figures below carry.
  VisitSavedFields(store.state, [&r](const FieldInfo& info, auto& value) {
    r.Field(std::string(info.stateName), FieldRegistry::Bind(value));
  });
  // The catalogue is const here, so its tables are bound for reading only.
  GameSystems::VisitTables(catalogue, [&r](const TableInfo& info, const auto& table) {
    r.Field("GameSystems." + std::string(info.name), FieldRegistry::BindReadOnly(table));
  });
// Works like the command macro and needs the member to be public. A value written to a derived
// figure lasts only until its calculation runs again: CalculateFoodExpense assigns
// CurrentFoodExpense afresh.
#define GAMEPLAY_FIELD(F) r.Field("GamePlay." #F, FieldRegistry::Bind(play.F));
  GAMEPLAY_FIELD(MoveTimer)
  GAMEPLAY_FIELD(MainTextTimer)
  GAMEPLAY_FIELD(MainTextNums)
  GAMEPLAY_FIELD(TotalIncome)
  GAMEPLAY_FIELD(CurrentJobIncome)
  GAMEPLAY_FIELD(HomeRentIncome)
  GAMEPLAY_FIELD(BankInterestIncome)
  GAMEPLAY_FIELD(SocialMediaIncome)
  GAMEPLAY_FIELD(SMI_Calculated)
  GAMEPLAY_FIELD(RareItemsIncome)
  GAMEPLAY_FIELD(AssetsIncome)
  GAMEPLAY_FIELD(DividendsIncome)
  GAMEPLAY_FIELD(DI_Calculated)
  GAMEPLAY_FIELD(TaxiCabIncome)
  GAMEPLAY_FIELD(TotalExpenses)
  GAMEPLAY_FIELD(CurrentCourseExpense)
  GAMEPLAY_FIELD(CurrentFoodExpense)
  GAMEPLAY_FIELD(CurrentClothesExpense)
  GAMEPLAY_FIELD(CurrentHomeRent)
  GAMEPLAY_FIELD(CurrentHomeRunningExpense)
  GAMEPLAY_FIELD(HomeMortgageExpense)
  GAMEPLAY_FIELD(CarsExpenses)
  GAMEPLAY_FIELD(BikesExpenses)
  GAMEPLAY_FIELD(BoatsExpenses)
  GAMEPLAY_FIELD(PlanesExpenses)
  GAMEPLAY_FIELD(PetsExpenses)
  GAMEPLAY_FIELD(CamerasExpenses)
  GAMEPLAY_FIELD(HealthExpenses)
  GAMEPLAY_FIELD(GymExpenses)
  GAMEPLAY_FIELD(SocialPicsExpenses)
  GAMEPLAY_FIELD(SocialVideosExpenses)
  GAMEPLAY_FIELD(LiabilitiesExpenses)
  GAMEPLAY_FIELD(TaxiCabExpenses)
  GAMEPLAY_FIELD(AdsCashLow)
  GAMEPLAY_FIELD(AdsCashMedium)
  GAMEPLAY_FIELD(AdsCashHigh)
  GAMEPLAY_FIELD(LastPanelOn)
  GAMEPLAY_FIELD(TotalFollowers)
  GAMEPLAY_FIELD(TotalAssetsValue)
  GAMEPLAY_FIELD(TotalLiabilityValue)
  GAMEPLAY_FIELD(DirectDepositPercent)
#undef GAMEPLAY_FIELD
  r.Field("GameSaveLoad.SaveNow", FieldRegistry::Bind(store.SaveNow));
}

}  // namespace

void RegisterEngine(Registrar& registrar, GamePlay& play, GameSaveLoad& store, const GameSystems& catalogue,
                    PlayerNamePanel& namePanel) {
  registrar.BeginModule("engine");
  RegisterCommands(registrar, play, store, namePanel);
  RegisterFields(registrar, play, store, catalogue);
}

}  // namespace vantorel
