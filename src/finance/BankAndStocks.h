#pragma once
// The bank and the stock market: transfers, direct deposit, shares and their price chart.

#include "engine/Module.h"
#include "finance/BankBalance.h"
#include "finance/BankNumButtons.h"
#include "finance/StockDetailsPanel.h"
#include "finance/StocksButtons.h"
#include "finance/StocksPanel.h"

namespace vantorel {

class BankAndStocks {
 public:
  // Binds the three panels (a layout fault is a ContentError) and reads the direct-deposit share.
  explicit BankAndStocks(const ModuleServices& services);
  void Register(Registrar& registrar);

  BankBalance bank;
  BankNumButtons numButtons;
  StocksPanel stocksPanel;
  StockDetailsPanel details;
  StocksButtons stocksButtons;
};

}  // namespace vantorel
