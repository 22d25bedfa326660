#pragma once
// The bank and the stock market: transfers, direct deposit, shares and their price chart.

#include "engine/Module.h"

namespace vantorel {

class BankAndStocks {
 public:
  explicit BankAndStocks(const ModuleServices& services);
  void Register(Registrar& registrar);
};

}  // namespace vantorel
