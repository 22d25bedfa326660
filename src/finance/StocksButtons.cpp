#include "finance/StocksButtons.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "engine/PanelTable.h"
#include "finance/StockDetailsPanel.h"

namespace vantorel {

// The Stocks panel stays open beneath; the back key closes only the details.
void StocksButtons::OpenStockDetailPanel(int32_t num) {
  details_.num = num;
  details_.ChangeUI();
  play_.ShowPanel(panel::kStocksDetails);
  play_.LastPanelOn = panel::kStocksDetails;
}

std::span<const CommandOf<StocksButtons>> StocksButtons::Commands() {
  static constexpr CommandOf<StocksButtons> kCommands[] = {
      {"StocksButtons.OpenStockDetailPanel", &StocksButtons::OpenStockDetailPanel},
  };
  return kCommands;
}

}  // namespace vantorel
