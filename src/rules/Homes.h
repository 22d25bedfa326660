#pragma once
// What a home costs and earns: all from its monthly rent r, in 32-bit arithmetic with divisions truncated.

#include <cstdint>
#include <optional>

#include "platform/Arith.h"
#include "state/GameSystems.h"
#include "state/Rows.h"
#include "state/SavedState.h"

namespace vantorel::rules {

inline int32_t Rent(const GameSystems& cat, int64_t home) { return RowOr(cat.Home_Rent_Amount, home); }
inline int32_t RunningCost(int32_t rent) { return rent / 2; }
// What an owned home earns a month when the player does not live in it.
inline int32_t RentIncome(int32_t rent) { return Mul32(rent, 2); }
// A home's price and sale value, and a new mortgage's debt.
inline int32_t HomeValue(int32_t rent) { return Mul32(rent, 500); }
// Four per cent a year of the debt, in twelve parts.
inline int32_t MortgagePayment(int32_t debt) { return Mul32(debt, 4) / 1200; }

// The rent income of every owned home but `livedIn` (a home index; -1 for none).
inline int32_t OwnedRentIncome(const SavedState& s, const GameSystems& cat, int64_t livedIn) {
  int32_t income = 0;
  ForEachSet(s.Home_Owned, [&](size_t i) {
    const auto row = static_cast<int64_t>(i);
    if (i < cat.Names_Home.size() && row != livedIn) income = Add32(income, RentIncome(Rent(cat, row)));
  });
  return income;
}

// The mortgaged home (at most one is; of several, the last), or nothing.
inline std::optional<int64_t> MortgagedHome(const SavedState& s) {
  std::optional<int64_t> last;
  ForEachSet(s.Home_Mortgage, [&](size_t k) { last = static_cast<int64_t>(k); });
  return last;
}

// The month's payment on the mortgaged home; 0 with none.
inline int32_t MonthlyMortgagePayment(const SavedState& s) {
  const std::optional<int64_t> home = MortgagedHome(s);
  return home ? MortgagePayment(RowOr(s.Home_Liability, *home)) : 0;
}

}  // namespace vantorel::rules
