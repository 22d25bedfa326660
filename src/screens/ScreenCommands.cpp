#include "screens/ScreenCommands.h"

#include <algorithm>

#include "game/Game.h"

namespace vantorel {

void RegisterScreenCommands(Game& game) {
  GamePlay& play = game.play;
  const auto add = [&game](const char* name, std::function<void()> op) {
    game.commands.Add(name, [op = std::move(op)](const Component*) { op(); });
  };
#define SCREEN_OP(Op) add("GamePlay." #Op, [&play] { play.Op(); });
  // AllPanelsOff, BusinessPanelOn, ShopPanelOn and MainPanelUI come with the game controller (src/game/Game.cpp).
  SCREEN_OP(IncomePanelOn)
  SCREEN_OP(ExpensesPanelOn)
  SCREEN_OP(AssetsPanelOn)
  SCREEN_OP(LiabilitiesPanelOn)
  SCREEN_OP(JobsPanelOn)
  SCREEN_OP(EducationPanelOn)
  SCREEN_OP(FoodPanelOn)
  SCREEN_OP(ClothesPanelOn)
  SCREEN_OP(HomePanelOn)
  SCREEN_OP(StatsPanelOn)
  SCREEN_OP(BankPanelOn)
  SCREEN_OP(CarsPanelOn)
  SCREEN_OP(BikesPanelOn)
  SCREEN_OP(PlanesPanelOn)
  SCREEN_OP(BoatsPanelOn)
  SCREEN_OP(PetsPanelOn)
  SCREEN_OP(CamerasPanelOn)
  SCREEN_OP(RareitemsPanelOn)
  SCREEN_OP(HealthPanelOn)
  SCREEN_OP(SocialMediaPanelOn)
  SCREEN_OP(MarketPanelOn)
  SCREEN_OP(StocksPanelOn)
  SCREEN_OP(HistoryPanelOn)
  SCREEN_OP(TaxiCabPanelOn)
  SCREEN_OP(JobsReqPanelOff)
  SCREEN_OP(EducationNoticePanelOff)
  SCREEN_OP(HomeBuyPanelOff)
  SCREEN_OP(CarsBuyPanelOff)
  SCREEN_OP(HomeMortgagePanelOff)
  SCREEN_OP(BikesBuyPanelOff)
  SCREEN_OP(PlanesBuyPanelOff)
  SCREEN_OP(BoatsBuyPanelOff)
  SCREEN_OP(PetsBuyPanelOff)
  SCREEN_OP(CamerasBuyPanelOff)
  SCREEN_OP(RareitemsBuyPanelOff)
  SCREEN_OP(HealthPanelOff)
  SCREEN_OP(CharityPanelOff)
  SCREEN_OP(AssetDetailsPanelOff)
  SCREEN_OP(LiabilityDebtPanelOff)
  SCREEN_OP(StocksDetailsPanelOff)
  SCREEN_OP(TaxiCabDetailsPanelOff)
  SCREEN_OP(IncomePanelUI)
  SCREEN_OP(ExpensePanelUI)
  SCREEN_OP(StatsPanelUI)
  SCREEN_OP(HistoryPanelUI)
  SCREEN_OP(JobPanelUI)
  SCREEN_OP(EducationPanelUI)
  SCREEN_OP(FoodPanelUI)
  SCREEN_OP(ClothesPanelUI)
  SCREEN_OP(SocialMediaPanelUI)
  SCREEN_OP(HomePanelUI)
#undef SCREEN_OP
  // The Charity panel opens with no amount chosen; that amount lives in the charity controller, which is
  // looked up when the button is pressed because it registers after the screens.
  add("GamePlay.CharityPanelOn", [&game] {
    if (const CommandRegistry::Handler* empty = game.commands.Find("CharityPanel.EmptyInputField")) {
      (*empty)(game.scene.FindComponent("CharityPanel"));
    }
    game.play.CharityPanelOn();
  });
}

std::vector<std::string> BoundCommands(const Scene& scene) {
  std::vector<std::string> names;
  for (size_t i = 0; i < scene.Size(); ++i) {
    const std::string& command = scene.Get(static_cast<Scene::Handle>(i)).command;
    if (!command.empty()) names.push_back(command);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool IsBoundCommand(const Scene& scene, std::string_view name) {
  for (size_t i = 0; i < scene.Size(); ++i) {
    if (scene.Get(static_cast<Scene::Handle>(i)).command == name) return true;
  }
  return false;
}

}  // namespace vantorel
