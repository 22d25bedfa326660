#include "homes/HomesModule.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "homes/HomeBuyedSell.h"
#include "homes/HomeIds.h"
#include "homes/HomeMortgage.h"
#include "homes/HomePanel.h"
#include "homes/HomeSelect.h"
#include "platform/ElementIds.h"
#include "platform/Scene.h"
#include "state/FieldRegistry.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

using namespace home_ids;

const ModuleServices& Checked(const ModuleServices& services) {
  CheckHomeLayout(services.scene, services.catalogue);
  return services;
}

class HomesModule : public Module {
 public:
  explicit HomesModule(const ModuleServices& services)
      : panel(Checked(services)), buyPanel(services), mortgage(services), select(services, buyPanel) {}
  HomePanel panel;
  HomeBuyedSell buyPanel;
  HomeMortgage mortgage;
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
  auto module = std::make_unique<HomesModule>(services);
  HomesModule& m = *module;
  registrar.Bind(m.select);
  registrar.PanelRefresh(panel::kHome, "GamePlay.HomePanelUI", [&m] { m.panel.HomePanelUI(); });

  HomeBuyedSell& buy = m.buyPanel;
  registrar.Bind(buy);
  registrar.Field("HomeBuyedSell.num", FieldRegistry::Bind(buy.num));
  registrar.Field("HomeBuyedSell.buy", FieldRegistry::Bind(buy.buy));
  registrar.Field("HomeBuyedSell.CashType", FieldRegistry::Bind(buy.CashType));
  registrar.Field("HomeBuyedSell.rent", FieldRegistry::Bind(buy.rent));

  HomeMortgage& mortgage = m.mortgage;
  registrar.Bind(mortgage);
  registrar.Field("HomeMortgage.num", FieldRegistry::Bind(mortgage.num));
  registrar.Field("HomeMortgage.Credit", FieldRegistry::Bind(mortgage.Credit));
  return module;
}

}  // namespace vantorel
