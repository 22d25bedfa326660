/*
 * Reads share prices out of the '|'-separated text in the saved state and adds up dividends.
 * ReadPriceHistory gives all twelve months or nothing, while CurrentPrice needs just the twelfth
 * field to be a number and otherwise falls back to 0.
 */
#include "rules/Shares.h"

#include <string_view>
#include <vector>

#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Rows.h"
#include "state/SaveRepair.h"

namespace vantorel::rules {

std::optional<PriceHistory> ReadPriceHistory(const SavedState& state, size_t row) {
  if (row >= state.Stocks_Owned_Price.size()) return std::nullopt;
  const Text& text = state.Stocks_Owned_Price[row];
  if (!IsPriceHistory(text)) return std::nullopt;
  const std::vector<std::string_view> fields = SplitText(*text, '|');
  PriceHistory out;
  for (size_t k = 0; k < kHistoryMonths; ++k) {
    const std::optional<float> p = fmt::ParseFloat(fields[k]);
    if (!p) return std::nullopt;
    out.prices[k] = *p;
  }
  // Copied, because the fields are views into the saved text and the result may outlive it.
  out.currentText = std::string(fields[kHistoryMonths - 1]);
  return out;
}

float CurrentPrice(const Text& history) {
  if (!history) return 0;
  const std::vector<std::string_view> f = SplitText(*history, '|');
  if (f.size() < kHistoryMonths) return 0;
  return fmt::ParseFloat(f[kHistoryMonths - 1]).value_or(0.0f);
}

int64_t Dividends(const SavedState& s, const GameSystems& cat) {
  int64_t sum = 0;
  // Month 12 is a multiple of 12 too, so the first test is what keeps it from paying.
  if (s.Month < 13 || s.Month % 12 != 0) return sum;
  for (size_t k = 7; k < s.Stocks_Owned_Price.size(); ++k) {
    const int32_t held = RowOr(s.Stocks_Owned, static_cast<int64_t>(k));
    if (held < 1) continue;
    const int32_t dividend = k < cat.StockRecords.size() ? cat.StockRecords[k].dividend : 0;
    // A dividend of 3 on 50 shares adds 150; a company without a record adds 0.
    sum = Add64(sum, Mul32(dividend, held));
  }
  return sum;
}

}  // namespace vantorel::rules
