#include "homes/HomesModule.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "homes/HomeIds.h"
#include "homes/HomePanel.h"
#include "homes/HomeSelect.h"
#include "platform/ElementIds.h"
#include "platform/Scene.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

using namespace home_ids;

GamePlay& CheckedPlay(const ModuleServices& services) {
  CheckHomeLayout(services.scene, services.catalogue);
  return services.engine;
}

class HomesModule : public Module {
 public:
  explicit HomesModule(const ModuleServices& services)
      : panel(CheckedPlay(services)), select(services.engine) {}
  HomePanel panel;
  HomeSelect select;
};

}  // namespace

void CheckHomeLayout(const Scene& scene, const GameSystems& cat) {
  scene.Require(kHomeLabel, ElementKind::Label);
  scene.Require(kHomeRent, ElementKind::Label);
  for (size_t h = 0; h < cat.Names_Home.size(); ++h) {
    const int row = static_cast<int>(h);
    scene.Require(RowId(kHomeRowPrefix, row, "Line1"), ElementKind::Label);
    scene.Require(RowId(kHomeRowPrefix, row, "Line2"), ElementKind::Label);
    scene.Require(RowId(kHomeRowPrefix, row, "LiveButton"), ElementKind::Button);
    scene.Require(RowId(kHomeRowPrefix, row, "TradeButton"), ElementKind::Button);
  }
}

std::unique_ptr<Module> CreateHomesModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("homes");
  auto module = std::make_unique<HomesModule>(services);
  HomesModule& m = *module;
  registrar.RowCommand("HomeSelect.HomeRentLive", [&m](int num) { m.select.HomeRentLive(num); });
  registrar.PanelRefresh(panel::kHome, "GamePlay.HomePanelUI", [&m] { m.panel.HomePanelUI(); });
  // Buying, selling and mortgaging homes.
  registrar.Coming({"HomeSelect.HomeBuySell", "HomeBuyedSell.CashPayment", "HomeBuyedSell.MortgagePayment",
                    "HomeBuyedSell.HomeBuySellTransaction", "GamePlay.HomeMortgageCredit",
                    "HomeMortgage.Fifty", "HomeMortgage.TwentyFive", "HomeMortgage.Minimum",
                    "HomeMortgage.Maximum", "HomeMortgage.PayHomeDebt"});
  return module;
}

}  // namespace vantorel
