// The asset auction on the Market panel: the fee, the offer's texts, buying with cash or with a bank loan, and
// when the auction is cancelled.
#include <string>
#include <vector>

#include "finance/FinanceFixture.h"

namespace vantorel::testing {
namespace {

// Drives the asset auction on the Market panel, by its buttons or by direct commands, and checks
// notices, panel texts and saved state. Each test starts with the needed courses done and one
// offer for the current month: asset 4 at 6,000 with 1,500 down, a loan rate of 0.01 and an income
// rate of 0.015, which leaves a loan of 4,500. A purchase has to pass the tests on courses, month
// and cash, and one on a loan also the bank's.
class Auction : public FinanceTest {
 protected:
  Auction() {
    CompleteAuctionCourses();
    OfferNow(4, 6000, 1500, 0.01f, 0.015f);
  }
  std::string Press(const std::string& button) { return Run("press MarketPanel." + button); }
};

TEST_F(Auction, TheFeeTakesExactlyTwentyDollarsInAnyMonth) {
  // The fee is unpaid and the auction three months off, so the fee can be paid ahead of the
  // auction month.
  s().Auction_Fees_Paid = false;
  s().Auction_Month = s().Month + 3;
  s().Cash_in_Hand = 19;
  Call("GamePlay.MarketPanelOn");
  EXPECT_TRUE(Shown("MarketPanel.Overlay"));
  EXPECT_EQ(TextOf("MarketPanel.Overlay.Message"), "Pay $20 fees to join the auction!");
  EXPECT_FALSE(Interactable("MarketPanel.DownPaymentButton"));
  EXPECT_FALSE(Interactable("MarketPanel.FullPaymentButton"));
  ASSERT_EQ(Press("PayFeesButton"), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough cash!"});
  EXPECT_FALSE(s().Auction_Fees_Paid);

  s().Cash_in_Hand = 20;
  ASSERT_EQ(Press("PayFeesButton"), "ok");
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(s().Cash_in_Hand, 0);
  EXPECT_TRUE(s().Auction_Fees_Paid);
  EXPECT_FALSE(Shown("MarketPanel.Overlay"));
  EXPECT_FALSE(Shown("MarketPanel.PayFeesButton"));
  EXPECT_TRUE(Interactable("MarketPanel.DownPaymentButton"));
  // The fee is paid but the auction month has not come, so the status names that month instead of
  // an available asset.
  EXPECT_EQ(TextOf("MarketPanel.Status"), "Auction Month " + std::to_string(s().Month + 3));
}

TEST_F(Auction, TheOfferShowsItsFiguresAndANegativeProfit) {
  // The loan is 6,000 less 1,500, so 4,500 at 0.03 costs 135, while 6,000 at 0.0025 brings 15: a
  // profit of -120, with the sign after the dollar. The annual return is twelve months of 0.0025,
  // thus 3.00%, and leaves out the loan payment.
  OfferNow(4, 6000, 1500, 0.03f, 0.0025f);  // pays 135 a month on the loan, earns 15
  Call("GamePlay.MarketPanelOn");
  const std::map<std::string, std::string> texts = {
      {"MarketPanel.AssetName", "Self-Storage Depot"},
      {"MarketPanel.Status", "Asset available to purchase!"},
      {"MarketPanel.Price", "$6,000"},
      {"MarketPanel.DownPayment", "$1,500"},
      {"MarketPanel.Loan", "$4,500"},
      {"MarketPanel.BankPayment", "$135"},
      {"MarketPanel.Income", "$15"},
      {"MarketPanel.Profit", "$-120"},
      {"MarketPanel.AnnualReturn", "3.00%"},
  };
  EXPECT_EQ(TextsOf(texts), texts);
  EXPECT_FALSE(Shown("MarketPanel.Overlay"));
}

// With both courses missing, the notice names just Business Administration. The commands are
// called directly, not through the panel's buttons, so each command has to make the check itself.
TEST_F(Auction, EveryCommandNamesCourseTwelveFirst) {
  const struct {
    bool management, realEstate;
    const char* notice;
  } cases[] = {
      {false, false, "Requires Business Administration"},
      {false, true, "Requires Business Administration"},
      {true, false, "Requires Real Estate Investing"},
  };
  s().Cash_in_Hand = 1000000;
  for (const auto& c : cases) {
    s().Course_Completed[course_role::kManagement] = c.management;
    s().Course_Completed[course_role::kRealEstate] = c.realEstate;
    const SavedState before = s();
    for (const char* command : {"Market.PayFees", "Market.PayDownPayment", "Market.PayFullPayment"}) {
      Call(command);
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice}) << command;
      EXPECT_EQ(ChangedFields(before, s()), "") << command;
    }
  }
}

TEST_F(Auction, PurchasesOnlyInTheOffersMonthAndWithEnoughCash) {
  s().Auction_Month = s().Month + 2;
  s().Cash_in_Hand = 0;  // the month is tested before the cash
  for (const char* command : {"Market.PayDownPayment", "Market.PayFullPayment"}) {
    Call(command);
    EXPECT_EQ(Notices(), std::vector<std::string>{"Can only purchase in month " + std::to_string(s().Month + 2)});
  }
  s().Auction_Month = s().Month;
  // One dollar below each limit: 1,499 against the 1,500 down payment, then 5,999 against the full
  // 6,000.
  s().Cash_in_Hand = 1499;
  Call("Market.PayDownPayment");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough cash!\nYou need $1,500 for downpayment."});
  s().Cash_in_Hand = 5999;
  Call("Market.PayFullPayment");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough cash!\nYou need $6,000"});
  EXPECT_TRUE(s().Assets.empty());

  // Exactly the price is enough. The new entry ends in "no" because nothing is borrowed, and no
  // loan is added.
  s().Cash_in_Hand = 6000;
  Call("GamePlay.MarketPanelOn");
  ASSERT_EQ(Press("FullPaymentButton"), "ok");
  EXPECT_EQ(s().Cash_in_Hand, 0);
  EXPECT_EQ(s().Assets, std::vector<std::string>{"4|6000|0.015|no"});
  EXPECT_TRUE(s().Liabilities.empty());
  EXPECT_TRUE(s().Auction_Asset_Sold);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Purchased Self-Storage Depot with cash"});
  EXPECT_EQ(History().at(0), "Month 0: Purchased Self-Storage Depot with cash");
  EXPECT_EQ(play().month.AssetsIncome, 90);
  EXPECT_EQ(TextOf("MarketPanel.Status"), "Purchase Complete!");
  EXPECT_EQ(TextOf("MarketPanel.Overlay.Message"), "Purchased successfully!\n\nTransferred to your assets complete.");
  EXPECT_TRUE(Shown("MarketPanel.Overlay"));
  EXPECT_FALSE(Interactable("MarketPanel.FullPaymentButton"));
  EXPECT_FALSE(Interactable("MarketPanel.DownPaymentButton"));
}

TEST_F(Auction, TheBankLendsUpToTheNetWorthCountingTheDownPaymentInIt) {
  // Net worth: cash only. The loan is 4,500.
  struct Case {
    int64_t cash;
    std::vector<std::string> assets, loans;
    const char* refusal;  // nullptr: approved
  };
  // The bank takes cash less debts as net worth, with the 1,500 still in the cash, and a mortgaged
  // asset adds nothing. A loan equal to the net worth passes: 6,500 less 2,000 is 4,500, while
  // 6,499 gives 4,499 and is refused. In the third case 2,000 less 2,000 leaves 0, which gets the
  // other refusal.
  const Case cases[] = {
      {4500, {}, {}, nullptr},
      {4499, {}, {}, "Bank rejected your offer. Loan amount is greater than your net worth."},
      // 2,000 cash and a mortgaged asset of 3,000 against its loan of 2,000: assets 2,000, liabilities 2,000.
      {2000, {"0|3000|0.01|yes"}, {"0|2000|0.01|3000,0.01"}, "Bank rejected your offer. Your loans are greater than your assets."},
      {6500, {"0|3000|0.01|yes"}, {"0|2000|0.01|3000,0.01"}, nullptr},
      {6499, {"0|3000|0.01|yes"}, {"0|2000|0.01|3000,0.01"}, "Bank rejected your offer. Loan amount is greater than your net worth."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    s().Cash_in_Hand = c.cash;
    s().Assets = c.assets;
    s().Liabilities = c.loans;
    // An approved case leaves this set, and the next case needs an unsold offer.
    s().Auction_Asset_Sold = false;
    const SavedState before = s();
    Call("Market.PayDownPayment");
    if (c.refusal) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(ChangedFields(before, s()), "");
      continue;
    }
    EXPECT_EQ(Notices(), std::vector<std::string>{"Purchased Self-Storage Depot with Mortgage liability"});
    EXPECT_EQ(s().Cash_in_Hand, c.cash - 1500);
    EXPECT_EQ(s().Assets.back(), "4|6000|0.015|yes");
    // The loan records the 4,500 borrowed and copies the asset's price and income rate, by which a
    // later payment finds the asset to free.
    EXPECT_EQ(s().Liabilities.back(), "4|4500|0.01|6000,0.015");
    EXPECT_TRUE(s().Auction_Asset_Sold);
    EXPECT_EQ(play().month.LiabilitiesExpenses, 45 + (c.loans.empty() ? 0 : 20));
  }
}

TEST_F(Auction, IsCancelledWhileEveryUnitIsOwnedAndOpensAgainAfterASale) {
  int units = 0;
  for (int32_t n : cat().Num_Assets) units += n;
  // The number of entries cancels the auction, not which assets they are: here every entry is
  // asset 0.
  s().Assets.assign(static_cast<size_t>(units), "0|500|0.01|no");
  // The cancelled text has to win over the one for a finished purchase, which returns once an
  // entry is sold.
  s().Auction_Asset_Sold = true;
  Call("GamePlay.MarketPanelOn");
  EXPECT_EQ(TextOf("MarketPanel.Status"), "Auction cancelled!");
  EXPECT_EQ(TextOf("MarketPanel.Overlay.Message"), "No Asset to sell in this auction!");
  EXPECT_TRUE(Shown("MarketPanel.Overlay"));

  // Sold from the Assets panel: one entry fewer than the units, whatever asset it was.
  Call("GamePlay.AssetsPanelOn");
  ASSERT_EQ(Run("press AssetsPanel.Auction.Row#7"), "ok");
  ASSERT_EQ(Run("press AssetDetailsPanel.ActionButton"), "ok");
  Call("GamePlay.MarketPanelOn");
  EXPECT_EQ(TextOf("MarketPanel.Status"), "Purchase Complete!");
  EXPECT_EQ(TextOf("MarketPanel.Overlay.Message"), "Purchased successfully!\n\nTransferred to your assets complete.");
}

TEST_F(Auction, TheFeeIsLostWhenTheOfferIsNotBoughtInItsMonth) {
  MakeReady();
  s().Cash_in_Hand = 100000;
  s().Auction_Month = 1;
  s().Auction_Fees_Paid = true;
  s().Auction_Asset_Sold = false;
  ASSERT_EQ(Advance(), "ok");  // month 1: the auction month
  ASSERT_EQ(s().Month, 1);
  EXPECT_TRUE(s().Auction_Fees_Paid);
  // Month 1 was the last chance to buy. This advance draws a new offer two months ahead, 2 + 2 =
  // 4, and clears the paid flag, so the fee is due again.
  ASSERT_EQ(Advance(), "ok");  // month 2: a new offer for month 4
  EXPECT_EQ(s().Auction_Month, 4);
  EXPECT_FALSE(s().Auction_Fees_Paid);
  Call("GamePlay.MarketPanelOn");
  EXPECT_EQ(TextOf("MarketPanel.Overlay.Message"), "Pay $20 fees to join the auction!");
  EXPECT_TRUE(Shown("MarketPanel.PayFeesButton"));
}

}  // namespace
}  // namespace vantorel::testing
