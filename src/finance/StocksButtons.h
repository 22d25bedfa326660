#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// A company row of the Stocks panel: opens the Stocks details panel for the row's company.

#include <cstdint>

namespace vantorel {

class GamePlay;
class StockDetailsPanel;

class StocksButtons {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<StocksButtons>> Commands();

  StocksButtons(const ModuleServices& services, StockDetailsPanel& details)
      : play_(services.engine), details_(details) {}
  void OpenStockDetailPanel(int32_t num);

 private:
  GamePlay& play_;
  StockDetailsPanel& details_;
};

}  // namespace vantorel
