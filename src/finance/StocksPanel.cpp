#include "finance/StocksPanel.h"

#include "engine/GamePlay.h"
#include "finance/BankStocksIds.h"
#include "platform/ElementIds.h"
#include "rules/Shares.h"

namespace vantorel {

StocksPanel::StocksPanel(GamePlay& play) : play_(play) {
  const Scene& scene = play.GetScene();
  // One row per company of the catalogue: the state's arrays are filled only when the save is loaded.
  for (size_t i = 0; i < play.Catalogue().Stocks.size(); ++i) {
    const int row = static_cast<int>(i);
    rows_.push_back({scene.Require(RowId(bank_ids::kStockRowPrefix, row, "Price"), ElementKind::Label),
                     scene.Require(RowId(bank_ids::kStockRowPrefix, row, "Arrow"), ElementKind::Image)});
  }
}

void StocksPanel::StocksPanelUI() {
  Scene& scene = play_.GetScene();
  const SavedState& s = play_.Store().state;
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
