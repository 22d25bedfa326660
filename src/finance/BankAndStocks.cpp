/*
 * Declares the command names of the bank, its number pad and the stock panels as coming, and
 * attaches no handlers. Each name may stand here once, since Registrar::Coming throws on a repeat,
 * and registering a handler for one means taking it off the list.
 */
#include "finance/BankAndStocks.h"

namespace vantorel {

BankAndStocks::BankAndStocks(const ModuleServices&) {}

void BankAndStocks::Register(Registrar& registrar) {
  registrar.Coming(
      {"BankBalance.DepositButton", "BankBalance.DepositAllButton", "BankBalance.WithdrawButton",
       "BankBalance.WithdrawAllButton", "BankBalance.DirectDeposit0", "BankBalance.DirectDeposit10",
       "BankBalance.DirectDeposit25", "BankBalance.DirectDeposit50", "BankNumButtons.AddInputText",
       "BankNumButtons.DeleteInputText", "StocksButtons.OpenStockDetailPanel", "StockDetailsPanel.BuyStock",
       "StockDetailsPanel.SellStock", "StockDetailsPanel.Button100", "StockDetailsPanel.Button1000",
       "StockDetailsPanel.Button10000", "StockDetailsPanel.Button100000", "StockDetailsPanel.ButtonMax",
       "StockDetailsPanel.TransactionButton"});
}

}  // namespace vantorel
