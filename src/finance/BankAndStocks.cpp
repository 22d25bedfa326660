#include "finance/BankAndStocks.h"

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"

namespace vantorel {

// The bank is made with the module, before the save is loaded: the share lives in the settings alone, so
// nothing the load or the game start does can change it.
BankAndStocks::BankAndStocks(const ModuleServices& services)
    : bank(services, services.settings),
      numButtons(services.scene, bank),
      stocksPanel(services),
      details(services),
      stocksButtons(services, details) {}

void BankAndStocks::Register(Registrar& r) {
  r.Bind(bank);
  r.Bind(numButtons);
  r.PanelRefresh(panel::kBank, "GamePlay.BankPanelUI", [this] { bank.BankPanelUI(); });

  r.PanelRefresh(panel::kStocks, "GamePlay.StocksPanelUI", [this] { stocksPanel.StocksPanelUI(); });
  r.Bind(stocksButtons);
  r.Bind(details);

  r.Field("StockDetailsPanel.num", FieldRegistry::Bind(details.num));
  r.Field("StockDetailsPanel.price", FieldRegistry::BindReadOnly(details.price));
  r.Field("StockDetailsPanel.BuySellNumber", FieldRegistry::Bind(details.BuySellNumber));
  r.Field("StockDetailsPanel.Per100Price", FieldRegistry::BindReadOnly(details.Per100Price));
  r.Field("StockDetailsPanel.Buy", FieldRegistry::BindReadOnly(details.Buy));
  r.Field("StockDetailsPanel.min_value", FieldRegistry::BindReadOnly(details.min_value));
  r.Field("StockDetailsPanel.max_value", FieldRegistry::BindReadOnly(details.max_value));
}

}  // namespace vantorel
