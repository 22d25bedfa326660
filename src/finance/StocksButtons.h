#pragma once
#include "engine/Services.h"
// A company row of the Stocks panel: opens the Stocks details panel for the row's company.

#include <cstdint>

namespace vantorel {


class GamePlay;
class StockDetailsPanel;

class StocksButtons {
 public:
  StocksButtons(const ModuleServices& services, StockDetailsPanel& details) : play_(services.engine), details_(details) {}
  void OpenStockDetailPanel(int32_t num);

 private:
  GamePlay& play_;
  StockDetailsPanel& details_;
};

}  // namespace vantorel
