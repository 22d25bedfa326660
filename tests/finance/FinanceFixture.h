#pragma once
// A whole game on the real content with short ways to type on the Bank panel's pad, give a company a price
// history and open its Stocks details panel.

#include <gtest/gtest.h>

#include <string>

#include "career/CareerFixture.h"

namespace vantorel::testing {

class FinanceTest : public CareerTest {
 protected:
  // Types the digits of `keys` on the pad, as the player presses them.
  void Type(const std::string& keys) {
    for (char k : keys) ASSERT_EQ(Run(std::string("press BankPanel.Key") + k), "ok") << k;
  }
  void OpenBank() { ASSERT_EQ(Run("press MainScreen.BankButton"), "ok"); }
  std::string Amount() { return TextOf("BankBalance.textField"); }

  // Twelve prices, oldest first, as the state keeps them.
  void SetHistory(int row, const std::string& prices) {
    s().Stocks_Owned_Price.at(static_cast<size_t>(row)) = prices;
  }
  void Hold(int row, int32_t shares, float average) {
    s().Stocks_Owned.at(static_cast<size_t>(row)) = shares;
    s().Stocks_Avg_Price.at(static_cast<size_t>(row)) = average;
  }
  void AllowTrading(bool on = true) { s().Course_Completed.at(9) = on; }
  void OpenStock(int row) { Call("StocksButtons.OpenStockDetailPanel", row); }
  void Press(const std::string& id) { ASSERT_EQ(Run("press " + id), "ok") << id; }
  int32_t Held(int row) { return s().Stocks_Owned.at(static_cast<size_t>(row)); }
  float Average(int row) { return s().Stocks_Avg_Price.at(static_cast<size_t>(row)); }
};

// A history whose last price is `current` and whose eleventh is `previous`.
inline std::string HistoryEndingWith(const std::string& previous, const std::string& current) {
  std::string text;
  for (int k = 0; k < 10; ++k) text += "50.00|";
  return text + previous + "|" + current;
}

}  // namespace vantorel::testing
