#include "game/Game.h"

#include "engine/PanelTable.h"
#include "platform/Files.h"
#include "platform/Layout.h"
#include "screens/ScreenCommands.h"
#include "state/CatalogueLoader.h"

namespace vantorel {

namespace {

// The direct-deposit shares the bank offers; anything else in the settings file is ignored.
int32_t DirectDepositFromSettings(const SettingsStore& settings) {
  const int32_t v = settings.GetInt("DirectDeposit", 0);
  return (v == 0 || v == 10 || v == 25 || v == 50) ? v : 0;
}

// The catalogue's tables as texts, for the layout's row templates.
LayoutTables LayoutTablesOf(const GameSystems& catalogue) {
  LayoutTables tables;
  GameSystems::VisitTables(catalogue, [&tables](const TableInfo& info, const auto& rows) {
    std::vector<std::string>& out = tables[std::string(info.name)];
    out.reserve(rows.size());
    for (const auto& v : rows) {
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
        out.push_back(v);
      } else {
        out.push_back(std::to_string(v));
      }
    }
  });
  return tables;
}

// The layout, checked against the panel table, its rows made from the catalogue already loaded.
Scene LoadGameLayout(const std::filesystem::path& file, const GameSystems& catalogue) {
  const LayoutTables tables = LayoutTablesOf(catalogue);
  return LoadLayout(file, {panel::kPanelNames, &tables});
}

}  // namespace

Game::Game(const GameOptions& options)
    : dirs(ResolveAppDirs(options.dataDir, options.configDir, ProcessEnvironment())),
      catalogue(LoadCatalogue(options.contentDir / "catalogue.json")),
      scene(LoadGameLayout(options.contentDir / "layout.json", catalogue)),
      random(options.seed ? *options.seed : RandomSource::EntropySeed()),
      settings(dirs.config),
      store(LoadNewGameState(options.contentDir / "new_game.json"), dirs.data),
      play(store, catalogue, scene, random, ads),
      namePanel(play, store, scene) {
  career = std::make_unique<CareerControllers>(*this);
  RegisterCommands();
  RegisterScreenCommands(*this);
  career->RegisterCommands();
  RegisterFields();
  career->RegisterFields();
  store.notify = [this](const std::string& message) { play.ShowNotice(message); };
}

void Game::Start() {
  if (started_) return;
  started_ = true;
  std::string error;
  EnsureDirectory(dirs.data, &error);  // a failure shows up as a failed save, told to the player
  play.DirectDepositPercent = DirectDepositFromSettings(settings);
  loadOutcome = store.LoadData();
  // A new game draws its prices at the start anyway.
  if (loadOutcome.repairs.needFreshStockPrices && store.state.Month != 0) play.DrawNewStockHistories();
  play.StartGameNow();
  if (!loadOutcome.setAsidePath.empty()) {
    play.ShowNotice("Your saved game could not be read.\nIt was kept as " +
                    loadOutcome.setAsidePath.filename().string() + " and a new game started.");
  }
}

void Game::Frame(float seconds, bool backKeyDown) {
  play.FrameStep(seconds, backKeyDown);
  store.FrameStep();
  delayed.Advance(seconds);
}

void Game::RegisterCommands() {
  auto add = [this](const char* name, auto op) { commands.Add(name, [op](const Component*) { op(); }); };
#define GAMEPLAY_OP(Op) add("GamePlay." #Op, [this] { play.Op(); });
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
  add("PlayerNamePanel.ChangeName", [this] { namePanel.ChangeName(); });
  add("GameSaveLoad.SaveData", [this] { store.SaveData(); });
  add("AdController.ShowMainAd", [this] { ads.ShowMainAd(); });
}

void Game::RegisterFields() {
  VisitSavedFields(store.state, [this](const FieldInfo& info, auto& value) {
    fields.Add(std::string(info.stateName), FieldRegistry::Bind(value));
  });
  GameSystems::VisitTables(catalogue, [this](const TableInfo& info, const auto& table) {
    fields.Add("GameSystems." + std::string(info.name), FieldRegistry::BindReadOnly(table));
  });
#define GAMEPLAY_FIELD(F) fields.Add("GamePlay." #F, FieldRegistry::Bind(play.F));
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
  fields.Add("GameSaveLoad.SaveNow", FieldRegistry::Bind(store.SaveNow));
  fields.Add("AdController.AdMonthNumber", FieldRegistry::Bind(ads.AdMonthNumber));
}

}  // namespace vantorel
