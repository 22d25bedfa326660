#pragma once
// Saved states with a distinct value in every field, for save-file tests and their helper programs.

#include <string>
#include <type_traits>

#include "state/SavedState.h"

namespace vantorel::testing {

// Twelve prices joined by "|", oldest first, as the stock market keeps them.
inline std::string PriceHistory(int seed) {
  std::string s;
  for (int i = 0; i < 12; ++i) {
    if (i) s += "|";
    const int cents = 1000 + seed * 137 + i * 25;
    s += std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
  }
  return s;
}

// Every field set, arrays at their expected lengths; `variant` changes every value. Texts hold non-ASCII
// characters, line breaks, nulls and empty texts; lists have different sizes.
inline SavedState RichState(int variant = 0) {
  SavedState s = MakeBlankState();
  VisitSavedFields(s, [&](const FieldInfo& f, auto& v) {
    using T = std::decay_t<decltype(v)>;
    const int k = f.index + 1 + 100 * variant;
    const std::string tag = std::string(f.memberName) + "-" + std::to_string(variant);
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      v.clear();
      for (int i = 0; i < (f.index == 0 ? 5 : 2) + variant; ++i)
        v.push_back(tag + "|" + std::to_string(i) + "|Zoë");
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
      for (size_t i = 0; i < v.size(); ++i) v[i] = (i + static_cast<size_t>(k)) % 3 == 0;
    } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
      for (size_t i = 0; i < v.size(); ++i) v[i] = k * 1000 + static_cast<int32_t>(i) * 7 - 50;
    } else if constexpr (std::is_same_v<T, std::vector<float>>) {
      for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.0125f * static_cast<float>(i + 1) + static_cast<float>(k);
    } else if constexpr (std::is_same_v<T, std::vector<Text>>) {
      for (size_t i = 0; i < v.size(); ++i) {
        if (i % 5 == 3)
          v[i] = std::nullopt;
        else if (i % 5 == 4)
          v[i] = "";
        else
          v[i] = "Month " + std::to_string(i) + ": " + tag + " café ✓\nnext line";
      }
    } else if constexpr (std::is_same_v<T, int32_t>) {
      v = k * 37 - 100;
    } else if constexpr (std::is_same_v<T, int64_t>) {
      v = -(static_cast<int64_t>(k) << 33) - 5;
    } else if constexpr (std::is_same_v<T, float>) {
      v = 0.0125f * static_cast<float>(k);
    } else if constexpr (std::is_same_v<T, bool>) {
      v = k % 2 == 0;
    } else {
      v = "Ångström 名前 🚕 " + tag;
    }
  });
  // A state the game could reach: no negative bank balance or charity, selectors on rows of the tables (cash
  // in hand may be below 0), one home under mortgage at most.
  s.Cash_in_Bank = -s.Cash_in_Bank;
  s.Charity = -s.Charity;
  s.Current_Home = 1 + variant % 13;
  s.Current_Job = 1 + (3 * variant) % 45;
  s.Current_Course = 1 + variant % 18;
  s.Current_Food = 1 + variant % 6;  // the game's content has 7 foods, 7 clothes and 10 auction assets
  s.Current_Clothes = 2 + variant % 6;
  s.Auction_Asset_Num = 3 + variant % 7;
  s.Home_Mortgage.assign(s.Home_Mortgage.size(), false);
  s.Home_Mortgage[static_cast<size_t>(variant) % s.Home_Mortgage.size()] = true;
  // A taxi business the game could have made, so that a load keeps it as it is: garages and cabs only with an
  // office, at most five cabs a garage; garages and cabs still differ in every owned city.
  for (size_t i = 0; i < s.Taxi_Cab_Office_Owned.size(); ++i) {
    const bool owned = s.Taxi_Cab_Office_Owned[i];
    s.Taxi_Cab_Garages[i] = owned ? 1 + (static_cast<int32_t>(i) + 3 * variant) % 50 : 0;
    s.Taxi_Cab_Cars[i] = owned ? s.Taxi_Cab_Garages[i] * 5 - 1 - variant % 3 : 0;
  }
  s.Assets = {"3|800|0.0125|yes", "7|1200|0.02|no", "3|950|0.0005|no"};
  s.Liabilities = {"3|600|0.01|800,0.0125"};
  for (size_t i = 0; i < s.Stocks_Owned_Price.size(); ++i)
    s.Stocks_Owned_Price[i] = PriceHistory(static_cast<int>(i) + variant);
  return s;
}

}  // namespace vantorel::testing
