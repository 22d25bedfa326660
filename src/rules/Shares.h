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

// The month's dividends: paid in month 24 and every twelfth month after, per share held, by the companies
// from row 7 on.
int64_t Dividends(const SavedState& s, const GameSystems& cat);

}  // namespace vantorel::rules
