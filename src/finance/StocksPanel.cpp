#include "finance/StocksPanel.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/BankStocksIds.h"
#include "platform/ElementIds.h"
#include "rules/Shares.h"

namespace vantorel {

StocksPanel::StocksPanel(const ModuleServices& services)
    : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {
  const Scene& scene = services.scene;
  // One row per company of the catalogue: the state's arrays are filled only when the save is loaded.
  for (size_t i = 0; i < services.catalogue.Stocks.size(); ++i) {
    const int row = static_cast<int>(i);
    rows_.push_back({scene.Require(RowId(bank_ids::kStockRowPrefix, row, "Price"), ElementKind::Label),
                     scene.Require(RowId(bank_ids::kStockRowPrefix, row, "Arrow"), ElementKind::Image)});
  }
}

void StocksPanel::StocksPanelUI() {
  Scene& scene = scene_;
  const SavedState& s = store_.state;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const std::optional<rules::PriceHistory> history = rules::ReadPriceHistory(s, i);
    if (!history) continue;  // an unreadable history keeps the row as it was
    scene.SetText(rows_[i].price, "$" + history->currentText);
    const bool rising =
        history->prices[rules::kHistoryMonths - 1] >= history->prices[rules::kHistoryMonths - 2];
    Element& arrow = scene.Get(rows_[i].arrow);
    arrow.colour = rising ? kRising : kFalling;
    arrow.rotation = rising ? 0 : 180;
  }
}

}  // namespace vantorel
