// The Liabilities panel and the liability debt panel: the home mortgage row, the loan rows, the amount presets
// and paying a loan down or off.
#include <string>
#include <vector>

#include "finance/FinanceFixture.h"

namespace vantorel::testing {
namespace {

// Drives the two liability panels by console commands and checks the texts they show and the saved
// state they change. Saved entries are text: an asset is kind, value, income rate and whether it
// is mortgaged; a loan is kind, debt, monthly rate and, after the last bar, the value and rate of
// the asset behind it. A payment finds the asset to free by its kind and that last part, so the
// two lists have to agree.
class Liabilities : public FinanceTest {
 protected:
  // Row 0 has the bare id and later rows add "#" and their index, so row 1 is "Row#1".
  void OpenLoan(int row) {
    Call("GamePlay.LiabilitiesPanelOn");
    ASSERT_EQ(Run("press LiabilitiesPanel.Loans.Row" + (row == 0 ? std::string() : "#" + std::to_string(row))),
              "ok");
  }
  std::string Field() { return TextOf("LiabilityDebtPanel.field"); }
  void Press(const std::string& button) { ASSERT_EQ(Run("press LiabilityDebtPanel." + button), "ok"); }
  void Pay(const std::string& amount) {
    ASSERT_EQ(Run("type LiabilityDebtPanel.field " + amount), "ok");
    Press("PayButton");
  }
};

TEST_F(Liabilities, TheHomeRowAndTheTotalUseOneSpaceTheLoanRowsTwo) {
  s().Home_Owned[3] = s().Home_Mortgage[3] = true;
  s().Home_Liability[3] = 3000;
  s().Assets = {"3|800|0.0125|yes", "6|250000|0.01|yes"};
  // Payments are debt times rate: 600 at 0.01 gives 6 and 250,000 at 0.0125 gives 3,125. With the
  // home's 10 the total row reads 3,141.
  s().Liabilities = {"3|600|0.01|800,0.0125", "6|250000|0.0125|250000,0.01"};
  Call("GamePlay.LiabilitiesPanelOn");
  const std::map<std::string, std::string> texts = {
      {"LiabilitiesPanel.Home.Name", "Two-Bedroom Apartment Credit"},
      {"LiabilitiesPanel.Home.Debt", "Debt: $3,000"},
      {"LiabilitiesPanel.Home.Payment", "Payment: $10 / month"},
      {"LiabilitiesPanel.Loans.Row.Name", "Neighbourhood Cafe Credit"},
      {"LiabilitiesPanel.Loans.Row.Debt", "Debt:  $600"},
      {"LiabilitiesPanel.Loans.Row.Payment", "Payment:  $6 / month"},
      {"LiabilitiesPanel.Loans.Row.Name#1", "Apartment Block Credit"},
      {"LiabilitiesPanel.Loans.Row.Debt#1", "Debt:  $250,000"},
      {"LiabilitiesPanel.Loans.Row.Payment#1", "Payment:  $3,125 / month"},
      {"LiabilitiesPanel.Total.Debt", "Debt: $253,600"},
      {"LiabilitiesPanel.Total.Payment", "Payment: $3,141 / month"},
  };
  EXPECT_EQ(TextsOf(texts), texts);
  EXPECT_EQ(play().TotalLiabilityValue, 253600);
  EXPECT_TRUE(Shown("LiabilitiesPanel.Home"));
  EXPECT_TRUE(Shown("LiabilitiesPanel.Loans.Row#1"));
  // The loans sit below the home row.
  EXPECT_GE(scene().Get(Id("LiabilitiesPanel.Loans")).rect.y, 160);

  // Nothing owed: both hidden and the total is 0.
  s().Home_Mortgage[3] = false;
  s().Liabilities.clear();
  Call("GamePlay.LiabilitiesPanelUI");
  EXPECT_FALSE(SelfShown("LiabilitiesPanel.Home"));
  EXPECT_FALSE(SelfShown("LiabilitiesPanel.Loans"));
  EXPECT_EQ(TextOf("LiabilitiesPanel.Total.Debt"), "Debt: $0");
  EXPECT_EQ(play().TotalLiabilityValue, 0);
}

TEST_F(Liabilities, TheDebtPanelShowsTheLoanAndStartsAtHalfOfIt) {
  s().Assets = {"3|800|0.0125|yes"};
  s().Liabilities = {"3|12345|0.01|800,0.0125"};
  OpenLoan(0);
  EXPECT_TRUE(PanelShown(panel::kLiabilityDebt));
  EXPECT_TRUE(PanelShown(panel::kLiabilities));
  EXPECT_EQ(play().LastPanelOn, panel::kLiabilityDebt);
  EXPECT_EQ(TextOf("LiabilityDebtPanel.Name"), "Neighbourhood Cafe Credit");
  EXPECT_EQ(TextOf("LiabilityDebtPanel.Debt"), "$12,345");
  EXPECT_EQ(TextOf("LiabilityDebtPanel.Payment"), "$123 / month");
  EXPECT_EQ(Run("get LiabilityDebtPanel.asset_num"), "0");
  // The presets write "N0"; the field keeps the digits.
  const struct {
    const char* button;
    const char* field;
  } presets[] = {{"TwentyFiveButton", "3086"}, {"MaximumButton", "12345"}, {"FiftyButton", "6172"}};
  // Read before any preset is pressed, because opening the panel already fills in half. Half of
  // 12,345 is 6,172.5 and the field takes 6172; a quarter is 3,086.25 and gives 3086, so neither
  // is rounded up.
  EXPECT_EQ(Field(), "6172");
  for (const auto& p : presets) {
    Press(p.button);
    EXPECT_EQ(Field(), p.field) << p.button;
  }
}

TEST_F(Liabilities, PresetsOnADebtOfOneAndWhatThePayButtonRefuses) {
  s().Assets = {"3|800|0.0125|yes"};
  s().Liabilities = {"3|1|0.01|800,0.0125"};
  s().Cash_in_Hand = 0;
  OpenLoan(0);
  const SavedState before = s();
  // Half of 1 is 0.5 and a quarter is 0.25; both come out as 0, and a payment of 0 is refused.
  for (const char* preset : {"FiftyButton", "TwentyFiveButton"}) {
    Press(preset);
    EXPECT_EQ(Field(), "0");
    Press("PayButton");
    EXPECT_EQ(Notices(), std::vector<std::string>{"Amount not valid"}) << preset;
  }
  // 2 is more than the debt of 1. The cash is 0 as well, so this notice shows that the amount is
  // tested before the cash.
  Pay("2");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Amount not valid"});
  Press("MaximumButton");
  Press("PayButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough Cash!"});
  // Nothing typed, or more digits than a whole number holds: no notice, nothing done.
  for (const char* typed : {"", "99999999999"}) {
    Pay(typed);
    EXPECT_TRUE(Notices().empty()) << typed;
  }
  EXPECT_EQ(ChangedFields(before, s()), "");
  EXPECT_TRUE(PanelShown(panel::kLiabilityDebt));
}

TEST_F(Liabilities, MinimumIsTheCashWhenItIsBelowTheDebt) {
  s().Assets = {"3|800|0.0125|yes"};
  s().Liabilities = {"3|5000|0.01|800,0.0125"};
  s().Cash_in_Hand = 1234;
  OpenLoan(0);
  Press("MinimumButton");
  EXPECT_EQ(Field(), "1234");
  // This preset ignores the cash: it writes the whole 5,000, and it is the payment that gets
  // refused.
  Press("MaximumButton");
  Press("PayButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Not enough Cash!"});
  s().Cash_in_Hand = 99999;
  Press("MinimumButton");
  EXPECT_EQ(Field(), "5000");
}

TEST_F(Liabilities, PayingTheWholeDebtFreesTheAssetAndOneDollarLessLeavesOne) {
  s().Assets = {"3|800|0.0125|yes"};
  s().Liabilities = {"3|600|0.015|800,0.0125"};
  s().Cash_in_Hand = 2000;
  OpenLoan(0);
  Pay("599");
  // 600 less 599 leaves a debt of 1. The loan keeps its rate and asset figures, and the asset
  // stays mortgaged until nothing is owed.
  EXPECT_EQ(s().Liabilities, std::vector<std::string>{"3|1|0.015|800,0.0125"});
  EXPECT_EQ(s().Assets, std::vector<std::string>{"3|800|0.0125|yes"});
  EXPECT_EQ(s().Cash_in_Hand, 1401);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Neighbourhood Cafe Credit reduced by $599"});
  EXPECT_EQ(History().at(0), "Month 0: Neighbourhood Cafe Credit reduced by $599");
  EXPECT_FALSE(PanelShown(panel::kLiabilityDebt));
  EXPECT_EQ(TextOf("LiabilitiesPanel.Loans.Row.Debt"), "Debt:  $1");
  // 1 at 0.015 is 0.015 a month, which comes to 0 whole dollars.
  EXPECT_EQ(play().month.LiabilitiesExpenses, 0);

  OpenLoan(0);
  Pay("1");
  EXPECT_TRUE(s().Liabilities.empty());
  EXPECT_EQ(s().Assets, std::vector<std::string>{"3|800|0.0125|no"});
  EXPECT_EQ(s().Cash_in_Hand, 1400);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Neighbourhood Cafe Bank Credit paid in full"});
  EXPECT_FALSE(SelfShown("LiabilitiesPanel.Loans"));
  RefreshAssets();
  EXPECT_EQ(TextOf("AssetsPanel.Auction.Row.Value"), "Value: $800");
}

TEST_F(Liabilities, TwoLoansOnIdenticalEntriesFreeTheEntriesInOrder) {
  s().Assets = {"3|800|0.0125|yes", "1|100|0.01|no", "3|800|0.0125|yes"};
  s().Liabilities = {"3|600|0.01|800,0.0125", "3|500|0.02|800,0.0125"};
  s().Cash_in_Hand = 5000;
  // The loans differ in debt and rate, but both name an asset of kind 3 worth 800 at 0.0125, which
  // fits entries 0 and 2.
  OpenLoan(1);
  EXPECT_EQ(Run("get LiabilityDebtPanel.asset_num"), "0");  // both loans are tied to the first entry for now
  Press("MaximumButton");
  Press("PayButton");
  EXPECT_EQ(s().Assets, (std::vector<std::string>{"3|800|0.0125|no", "1|100|0.01|no", "3|800|0.0125|yes"}));
  EXPECT_EQ(s().Liabilities, std::vector<std::string>{"3|600|0.01|800,0.0125"});
  OpenLoan(0);
  // Entry 0 is no longer mortgaged, so the search passes it by and the remaining loan gets entry
  // 2.
  EXPECT_EQ(Run("get LiabilityDebtPanel.asset_num"), "2");
  Press("MaximumButton");
  Press("PayButton");
  EXPECT_EQ(s().Assets, (std::vector<std::string>{"3|800|0.0125|no", "1|100|0.01|no", "3|800|0.0125|no"}));
  EXPECT_TRUE(s().Liabilities.empty());
  EXPECT_EQ(s().Cash_in_Hand, 3900);
}

TEST_F(Liabilities, ALoanWhoseAssetIsGoneFreesNoStranger) {
  // The loan's asset was sold through a hand-edited save; another asset of the same kind is mortgaged by a
  // loan of its own.
  s().Assets = {"3|900|0.0125|yes", "3|800|0.0125|no"};
  s().Liabilities = {"3|600|0.01|800,0.0125", "3|900|0.01|900,0.0125"};
  s().Cash_in_Hand = 5000;
  OpenLoan(0);
  // Entry 0 is mortgaged but worth 900, and entry 1 fits the 800 but is not mortgaged. No entry
  // meets both conditions, and -1 stands for no asset.
  EXPECT_EQ(Run("get LiabilityDebtPanel.asset_num"), "-1");
  Press("MaximumButton");
  Press("PayButton");
  // The debt can still be paid off: the loan goes, 600 leaves the cash, and no asset entry
  // changes.
  EXPECT_EQ(s().Assets, (std::vector<std::string>{"3|900|0.0125|yes", "3|800|0.0125|no"}));
  EXPECT_EQ(s().Liabilities, std::vector<std::string>{"3|900|0.01|900,0.0125"});
  EXPECT_EQ(s().Cash_in_Hand, 4400);

  // Changed between opening and paying: the entry the panel found is no longer the loan's.
  OpenLoan(0);
  EXPECT_EQ(Run("get LiabilityDebtPanel.asset_num"), "0");
  // Index 0, found when the panel opened, now points at an unmortgaged asset worth 800. The
  // payment has to search afresh instead of using that index, and frees entry 1, the first
  // mortgaged one worth 900.
  s().Assets = {"3|800|0.0125|no", "3|900|0.0125|yes", "3|900|0.0125|yes"};
  Press("MaximumButton");
  Press("PayButton");
  EXPECT_EQ(s().Assets, (std::vector<std::string>{"3|800|0.0125|no", "3|900|0.0125|no", "3|900|0.0125|yes"}));
}

}  // namespace
}  // namespace vantorel::testing
