#pragma once
// A whole game on the real content for the assets, liabilities and auction tests: the career fixture's game,
// with the catalogue rows a case needs set by the case, and short ways to open the finance panels.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "engine/CourseRoles.h"
#include "engine/PanelTable.h"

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
};

}  // namespace vantorel::testing
