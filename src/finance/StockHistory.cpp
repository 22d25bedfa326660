/*
 * Turns one company's saved text, prices joined by '|', into floats, and gives nothing at all
 * rather than a partly filled history.
 */
#include "finance/StockHistory.h"

#include <string_view>
#include <vector>

#include "platform/NumberFormat.h"
#include "state/Rows.h"
#include "state/SaveRepair.h"

namespace vantorel {

std::optional<PriceHistory> ReadPriceHistory(const SavedState& state, size_t row) {
  if (row >= state.Stocks_Owned_Price.size()) return std::nullopt;
  const Text& text = state.Stocks_Owned_Price[row];
  // The loop below indexes its fields with no size check of its own, so it relies on this test.
  if (!IsPriceHistory(text)) return std::nullopt;
  const std::vector<std::string_view> fields = SplitText(*text, '|');
  PriceHistory out;
  for (size_t k = 0; k < kHistoryMonths; ++k) {
    const std::optional<float> p = fmt::ParseFloat(fields[k]);
    if (!p) return std::nullopt;
    out.prices[k] = *p;
  }
  out.currentText = std::string(fields[kHistoryMonths - 1]);
  return out;
}

}  // namespace vantorel
