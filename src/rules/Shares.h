#pragma once
// What a company's shares are worth: the one reading of a twelve-month price history for every panel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "state/GameSystems.h"
#include "state/SavedState.h"

namespace vantorel::rules {

inline constexpr size_t kHistoryMonths = 12;

struct PriceHistory {
  std::array<float, kHistoryMonths> prices{};  // oldest first; the last is the current price
  std::string currentText;                     // the current price as the history stores it ("12.50")
};

// Company `row`'s history, or nothing when the state holds no readable history there.
std::optional<PriceHistory> ReadPriceHistory(const SavedState& state, size_t row);

// The current price: the twelfth field of a history; 0 when the text has fewer fields or that one is no
// number.
float CurrentPrice(const Text& history);

// `held` shares at `price`, multiplied in single precision; the totals add it truncated toward zero.
inline float HoldingValue(float price, int32_t held) { return price * static_cast<float>(held); }

// The size band of a month's price move, from a draw of 0 to 999: 1 below 600, 2 below 700, 3 below 800, 4
// below 850, 5 below 950, else 7. Looked up by fifties: a chain of branches on a random draw is mispredicted
// about every other company.
inline int32_t MoveBand(int32_t k) {
  static constexpr int8_t kBands[20] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5, 5, 7};
  return kBands[k < 0 ? 0 : (k > 999 ? 19 : k / 50)];
}

// The month's dividends: paid in month 24 and every twelfth month after, per share held, by the companies
// from row 7 on.
int64_t Dividends(const SavedState& s, const GameSystems& cat);

}  // namespace vantorel::rules
