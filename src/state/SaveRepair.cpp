#include "state/SaveRepair.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

namespace vantorel {

namespace {

constexpr int kPricesPerHistory = 12;

bool IsDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  const size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view("0") : s.substr(dot + 1);
  auto digits = [](std::string_view d) {
    if (d.empty()) return false;
    for (char c : d)
      if (c < '0' || c > '9') return false;
    return true;
  };
  return digits(whole) && digits(fraction);
}

bool IsTaxiArray(const FieldInfo& f) {
  return f.IsArray() && f.index > static_cast<int>(SavedField::Taxi_Cab_Permit);
}

std::string LengthProblem(size_t have, int expected) {
  return "length " + std::to_string(have) + ", expected " + std::to_string(expected);
}

template <class T>
void Apply(const FieldInfo& f, const T& loaded, bool present, T& state, T& mirror, RepairReport& report) {
  auto repaired = [&](std::string what) {
    report.repaired.push_back({std::string(f.stateName), std::move(what)});
  };
  if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    // A list that is absent keeps the empty list the store starts with.
    if (present)
      state = mirror = loaded;
    else
      repaired("absent");
  } else if constexpr (requires { loaded.size(); } && !std::is_same_v<T, Text>) {
    const auto expected = static_cast<size_t>(f.length);
    if (IsTaxiArray(f)) {
      if (present && loaded.size() == expected) {
        state = mirror = loaded;
        return;
      }
      state = T(expected);
      repaired(present ? LengthProblem(loaded.size(), f.length) : "absent");
      return;
    }
    if (!present) {
      // Absent is treated like a wrong length: every array of the state keeps its length from load on.
      state = T(expected);
      repaired("absent");
      return;
    }
    state = mirror = loaded;
    if (loaded.size() != expected) {
      state = T(expected);
      repaired(LengthProblem(loaded.size(), f.length));
    }
  } else {
    state = mirror = loaded;
    if (!present) repaired("absent");
  }
}

// A city's taxi business as the game can make it: garages and cabs only with an office, at most 50 garages
// and 250 cabs, and no more cabs than five a garage holds. Garages are kept before cabs where they disagree.
void RepairTaxiBusiness(SavedState& s, RepairReport& report) {
  constexpr int32_t kMaxGarages = 50, kMaxCabs = 250, kCabsPerGarage = 5;
  const size_t cities =
      std::min({s.Taxi_Cab_Office_Owned.size(), s.Taxi_Cab_Garages.size(), s.Taxi_Cab_Cars.size()});
  for (size_t i = 0; i < cities; ++i) {
    int32_t& garages = s.Taxi_Cab_Garages[i];
    int32_t& cabs = s.Taxi_Cab_Cars[i];
    const std::string city = "city " + std::to_string(i) + ": ";
    auto repaired = [&](const char* field, std::string what) {
      report.repaired.push_back({field, city + what});
    };
    if (!s.Taxi_Cab_Office_Owned[i]) {
      if (garages != 0 || cabs != 0) {
        repaired("Taxi_Cab_Garages", std::to_string(garages) + " garages and " + std::to_string(cabs) +
                                         " cabs without an office, removed");
        garages = cabs = 0;
      }
      continue;
    }
    if (garages < 0 || garages > kMaxGarages) {
      const int32_t kept = std::clamp(garages, 0, kMaxGarages);
      repaired("Taxi_Cab_Garages", std::to_string(garages) + " garages, kept " + std::to_string(kept));
      garages = kept;
    }
    if (cabs < 0 || cabs > kMaxCabs) {
      const int32_t kept = std::clamp(cabs, 0, kMaxCabs);
      repaired("Taxi_Cab_Cars", std::to_string(cabs) + " cabs, kept " + std::to_string(kept));
      cabs = kept;
    }
    if (cabs > garages * kCabsPerGarage) {
      const int32_t kept = garages * kCabsPerGarage;
      repaired("Taxi_Cab_Cars", std::to_string(cabs) + " cabs in " + std::to_string(garages) +
                                    " garages, kept " + std::to_string(kept));
      cabs = kept;
    }
  }
}

}  // namespace

bool IsPriceHistory(const Text& text) {
  if (!text) return false;
  std::string_view rest = *text;
  for (int i = 0; i < kPricesPerHistory; ++i) {
    const size_t bar = rest.find('|');
    const bool last = i == kPricesPerHistory - 1;
    if (last != (bar == std::string_view::npos)) return false;
    if (!IsDecimal(rest.substr(0, bar))) return false;
    if (!last) rest.remove_prefix(bar + 1);
  }
  return true;
}

namespace {

// Only one home can be under mortgage; a save with more (hand-edited or damaged) keeps the first.
void KeepOneHomeMortgage(SavedState& state, RepairReport& report) {
  int mortgaged = 0;
  int first = -1;
  for (size_t h = 0; h < state.Home_Mortgage.size(); ++h) {
    if (!state.Home_Mortgage[h]) continue;
    if (mortgaged++ == 0) {
      first = static_cast<int>(h);
    } else {
      state.Home_Mortgage[h] = false;
    }
  }
  if (mortgaged > 1) {
    report.repaired.push_back({"Home_Mortgage", std::to_string(mortgaged) + " homes under mortgage; kept the first (home " +
                                                    std::to_string(first) + ")"});
  }
}

}  // namespace

RepairReport ApplyLoadedRecord(const PlayerData& record, SavedState& state, SavedState& mirror) {
  RepairReport report;
#define FIELD(State, member, Kind, Len)                                         \
  Apply(kSavedFields[static_cast<int>(SavedField::State)], record.values.State, \
        record.present[static_cast<size_t>(SavedField::State)], state.State, mirror.State, report);
#include "state/SavedFields.def"
#undef FIELD
  KeepOneHomeMortgage(state, report);
  RepairTaxiBusiness(state, report);

  bool pricesRepaired = false;
  for (const auto& item : report.repaired)
    pricesRepaired = pricesRepaired || item.field == "Stocks_Owned_Price";
  if (pricesRepaired) {
    report.needFreshStockPrices = true;
    return report;
  }
  // A new game's file (month 0, as the first start writes it) holds no price histories yet: the game start
  // draws them for every new game, so there is nothing to repair.
  if (state.Month == 0) return report;
  int bad = 0;
  int first = -1;
  for (size_t i = 0; i < state.Stocks_Owned_Price.size(); ++i) {
    if (IsPriceHistory(state.Stocks_Owned_Price[i])) continue;
    if (bad++ == 0) first = static_cast<int>(i);
  }
  if (bad > 0) {
    report.needFreshStockPrices = true;
    report.repaired.push_back({"Stocks_Owned_Price", std::to_string(bad) + " of " +
                                                         std::to_string(state.Stocks_Owned_Price.size()) +
                                                         " texts are not price histories (first: element " +
                                                         std::to_string(first) + ")"});
  }
  return report;
}

}  // namespace vantorel
