#pragma once
// A whole game on the real content for the finance tests: the career fixture's game, with the catalogue rows
// a case needs set by the case, short ways to open the finance panels, to type on the Bank panel's pad, and
// to give a company a price history and open its Stocks details panel.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "engine/PanelTable.h"
#include "rules/CourseRoles.h"

namespace vantorel::testing {

class FinanceTest : public CareerTest {
 protected:
  // The monthly figures brought up to date, then the panel's refresh, as the game runs it after a change.
  void RefreshAssets() {
    play().CalculateExpenses();
    play().CalculateIncomes();
    Call("GamePlay.AssetsPanelUI");
  }
  void RefreshLiabilities() { Call("GamePlay.LiabilitiesPanelUI"); }

  void CompleteAuctionCourses() {
    s().Course_Completed[course_role::kManagement] = true;
    s().Course_Completed[course_role::kRealEstate] = true;
  }

  // An offer in the current month.
  void OfferNow(int32_t asset, int32_t cost, int32_t downPayment, float bankPayment, float income) {
    s().Auction_Month = s().Month;
    s().Auction_Asset_Num = asset;
    s().Auction_Asset_Cost = cost;
    s().Auction_Asset_DownPayment = downPayment;
    s().Auction_Asset_BankPayment = bankPayment;
    s().Auction_Asset_Income = income;
    s().Auction_Fees_Paid = true;
    s().Auction_Asset_Sold = false;
  }

  // Every id's text, for one comparison that names every difference.
  std::map<std::string, std::string> TextsOf(const std::map<std::string, std::string>& expected) {
    std::map<std::string, std::string> actual;
    for (const auto& [id, text] : expected) actual[id] = TextOf(id);
    return actual;
  }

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
