// The asset details panel: selling an auction asset for its cost, and mortgaging it for four fifths of it.
#include <string>
#include <vector>

#include "finance/FinanceFixture.h"

namespace vantorel::testing {
namespace {

// Presses an auction row, a tab and the action button through the console, then checks the saved
// entries, cash, notices and month figures. An asset is a text of four fields: which asset, its
// cost, its monthly income rate and whether it is mortgaged. A mortgage turns the last field to
// yes and adds a liability holding the bank's rate; a sale removes the entry. Sums of money drop
// their fraction.
class AssetDetails : public FinanceTest {
 protected:
  void Open(int row) {
    Call("GamePlay.AssetsPanelOn");
    // The first row has the bare name and later ones a number, as in Row#1. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    ASSERT_EQ(Run("press " + std::string(row == 0 ? "AssetsPanel.Auction.Row" : "AssetsPanel.Auction.Row#" +
                                                                                    std::to_string(row))),
              "ok");
  }
  Colour TabColour(int tab) { return scene().Get(Id("AssetDetailsPanel.b" + std::to_string(tab))).colour; }
  Colour Laid(int entry) { return scene().Get(Id("AssetDetailsPanel.color" + std::to_string(entry))).colour; }
};

TEST_F(AssetDetails, OpensOnTheSellTabWithTheSaleValueAndIncome) {
  s().Assets = {"9|1234567|0.0125|no"};
  Open(0);
  EXPECT_EQ(TextOf("AssetDetailsPanel.Name"), "Wind Farm");
  EXPECT_EQ(TextOf("AssetDetailsPanel.Accept"), "Sell");
  EXPECT_EQ(TextOf("AssetDetailsPanel.text"), "Sale Value:  $1,234,567\n\nIncome:  $15,432 / month");
  EXPECT_EQ(TabColour(0), Laid(1));
  EXPECT_EQ(TabColour(1), Laid(0));
  // If the two colours were equal, the tab checks around this line would hold whichever tab was
  // chosen.
  EXPECT_NE(Laid(0), Laid(1));

  // Changed while the panel is open, so the payment must be worked out when the tab is pressed:
  // 1,234,567 at 0.02 is 24,691.34, shown as $24,691.
  s().Bank_Interest_Rate = 0.02f;
  ASSERT_EQ(Run("press AssetDetailsPanel.b1"), "ok");
  EXPECT_EQ(TextOf("AssetDetailsPanel.Accept"), "Mortgage");
  EXPECT_EQ(TextOf("AssetDetailsPanel.text"),
            "Mortgage Wind Farm\n\nGet Cash:  $987,653\n\nMortgage Liability:  $1,234,567\nBank Payment:  $24,691 / "
            "month");
  EXPECT_EQ(TabColour(0), Laid(0));
  EXPECT_EQ(TabColour(1), Laid(1));
  // Reopening starts on the sell tab again.
  Open(0);
  EXPECT_EQ(TextOf("AssetDetailsPanel.Accept"), "Sell");
  EXPECT_EQ(Run("get AssetDetailsPanel.CashType"), "true");
}

TEST_F(AssetDetails, MortgagingPaysFourFifthsAndOwesTheWhole) {
  // A cost of 1,001 leaves fractions to drop: four fifths is 800.8 and pays 800, income at 0.01 is
  // 10.01 and gives 10, and the payment at 0.0125 is 12.51 and costs 12.
  s().Assets = {"2|1001|0.01|no"};
  s().Bank_Interest_Rate = 0.0125f;
  s().Cash_in_Hand = 0;
  Open(0);
  ASSERT_EQ(Run("press AssetDetailsPanel.b1"), "ok");
  ASSERT_EQ(Run("press AssetDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(s().Cash_in_Hand, 800);
  EXPECT_EQ(s().Assets, std::vector<std::string>{"2|1001|0.01|yes"});
  EXPECT_EQ(s().Liabilities, std::vector<std::string>{"2|1001|0.0125|1001,0.01"});
  EXPECT_EQ(Notices(), std::vector<std::string>{"Mortgaged Car Wash with the bank!"});
  EXPECT_EQ(History().at(0), "Month 0: Mortgaged Car Wash with the bank!");
  EXPECT_EQ(play().month.AssetsIncome, 10);
  EXPECT_EQ(play().month.LiabilitiesExpenses, 12);
  EXPECT_FALSE(PanelShown(panel::kAssetDetails));
  EXPECT_EQ(TextOf("AssetsPanel.Auction.Row.Value"), "Value: $1,001 - Mortgaged");

  // Mortgaged, it can be neither mortgaged again nor sold.
  const SavedState before = s();
  // The copy was taken before this, so opening the panel must not change the saved state either.
  Open(0);
  EXPECT_EQ(Run("get AssetDetailsPanel.CanSell"), "false");
  for (const char* tab : {"AssetDetailsPanel.b1", "AssetDetailsPanel.b0"}) {
    ASSERT_EQ(Run(std::string("press ") + tab), "ok");
    ASSERT_EQ(Run("press AssetDetailsPanel.ActionButton"), "ok");
    EXPECT_EQ(Notices(), std::vector<std::string>{"Loan not paid. Cannot Sell Asset!"});
    EXPECT_EQ(ChangedFields(before, s()), "");
    EXPECT_TRUE(PanelShown(panel::kAssetDetails));
  }
}

TEST_F(AssetDetails, SellingTheFirstOfThreeMovesTheOthersUp) {
  s().Assets = {"0|300|0.01|no", "1|1000|0.02|no", "2|2000|0.01|no"};
  s().Cash_in_Hand = 5;
  Open(0);
  ASSERT_EQ(Run("press AssetDetailsPanel.ActionButton"), "ok");
  EXPECT_EQ(s().Cash_in_Hand, 305);
  EXPECT_EQ(s().Assets, (std::vector<std::string>{"1|1000|0.02|no", "2|2000|0.01|no"}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Vending Machine Route sold for Cash!"});
  EXPECT_EQ(History().at(0), "Month 0: Vending Machine Route sold for Cash!");
  // 1,000 at 0.02 and 2,000 at 0.01 give 20 each; the 3 of the sold asset is gone at once.
  EXPECT_EQ(play().month.AssetsIncome, 40);
  EXPECT_EQ(TextOf("AssetsPanel.Auction.Row.Name"), "Coin Laundry");
  EXPECT_EQ(TextOf("AssetsPanel.Auction.Row.Name#1"), "Car Wash");
  EXPECT_TRUE(SelfShown("AssetsPanel.Auction.Row#1"));
  EXPECT_FALSE(SelfShown("AssetsPanel.Auction.Row#2"));
  // The rows carry their new indices.
  ASSERT_EQ(Run("press AssetsPanel.Auction.Row#1"), "ok");
  EXPECT_EQ(Run("get AssetDetailsPanel.num"), "1");
  EXPECT_EQ(TextOf("AssetDetailsPanel.Name"), "Car Wash");
  EXPECT_EQ(Run("press AssetsPanel.Auction.Row#2"), "error: hidden: AssetsPanel.Auction.Row#2");
}

TEST_F(AssetDetails, ARowWhoseEntryIsGoneOpensNothing) {
  s().Assets = {"0|300|0.01|no"};
  Call("GamePlay.AssetsPanelOn");
  // The entry goes while its row is still on screen, so the press refers to index 0 of an empty
  // list and must be dropped.
  s().Assets.clear();
  ASSERT_EQ(Run("press AssetsPanel.Auction.Row"), "ok");
  EXPECT_FALSE(PanelShown(panel::kAssetDetails));
}

}  // namespace
}  // namespace vantorel::testing
