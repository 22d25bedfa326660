#pragma once
// The one place the bank-and-stocks feature reads a company's twelve-month price history, so that a change in
// how the engine keeps histories touches only this file.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "state/SavedState.h"

namespace vantorel {

inline constexpr size_t kHistoryMonths = 12;

struct PriceHistory {
  std::array<float, kHistoryMonths> prices{};  // oldest first; the last is the current price
  std::string currentText;                     // the current price as the history stores it ("12.50")
};

// Company `row`'s history, or nothing when the state holds no readable history there.
std::optional<PriceHistory> ReadPriceHistory(const SavedState& state, size_t row);

}  // namespace vantorel
