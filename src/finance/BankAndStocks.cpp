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
  r.Command("BankBalance.DepositButton", [this] { bank.DepositButton(); });
  r.Command("BankBalance.DepositAllButton", [this] { bank.DepositAllButton(); });
  r.Command("BankBalance.WithdrawButton", [this] { bank.WithdrawButton(); });
  r.Command("BankBalance.WithdrawAllButton", [this] { bank.WithdrawAllButton(); });
  r.Command("BankBalance.DirectDeposit0", [this] { bank.DirectDeposit0(); });
  r.Command("BankBalance.DirectDeposit10", [this] { bank.DirectDeposit10(); });
  r.Command("BankBalance.DirectDeposit25", [this] { bank.DirectDeposit25(); });
  r.Command("BankBalance.DirectDeposit50", [this] { bank.DirectDeposit50(); });
  r.Command("BankBalance.EmptyInputField", [this] { bank.EmptyInputField(); });
  r.RowCommand("BankNumButtons.AddInputText", [this](int num) { numButtons.AddInputText(num); });
  r.Command("BankNumButtons.DeleteInputText", [this] { numButtons.DeleteInputText(); });
  r.PanelRefresh(panel::kBank, "GamePlay.BankPanelUI", [this] { bank.BankPanelUI(); });

  r.PanelRefresh(panel::kStocks, "GamePlay.StocksPanelUI", [this] { stocksPanel.StocksPanelUI(); });
  r.RowCommand("StocksButtons.OpenStockDetailPanel",
               [this](int num) { stocksButtons.OpenStockDetailPanel(num); });
  r.Command("StockDetailsPanel.ChangeUI", [this] { details.ChangeUI(); });
  r.Command("StockDetailsPanel.BuyStock", [this] { details.BuyStock(); });
  r.Command("StockDetailsPanel.SellStock", [this] { details.SellStock(); });
  r.Command("StockDetailsPanel.Button100", [this] { details.Button100(); });
  r.Command("StockDetailsPanel.Button1000", [this] { details.Button1000(); });
  r.Command("StockDetailsPanel.Button10000", [this] { details.Button10000(); });
  r.Command("StockDetailsPanel.Button100000", [this] { details.Button100000(); });
  r.Command("StockDetailsPanel.ButtonMax", [this] { details.ButtonMax(); });
  r.Command("StockDetailsPanel.ChangeValues", [this] { details.ChangeValues(); });
  r.Command("StockDetailsPanel.TransactionButton", [this] { details.TransactionButton(); });

  r.Field("StockDetailsPanel.num", FieldRegistry::Bind(details.num));
  r.Field("StockDetailsPanel.price", FieldRegistry::BindReadOnly(details.price));
  r.Field("StockDetailsPanel.BuySellNumber", FieldRegistry::Bind(details.BuySellNumber));
  r.Field("StockDetailsPanel.Per100Price", FieldRegistry::BindReadOnly(details.Per100Price));
  r.Field("StockDetailsPanel.Buy", FieldRegistry::BindReadOnly(details.Buy));
  r.Field("StockDetailsPanel.min_value", FieldRegistry::BindReadOnly(details.min_value));
  r.Field("StockDetailsPanel.max_value", FieldRegistry::BindReadOnly(details.max_value));
}

}  // namespace vantorel
