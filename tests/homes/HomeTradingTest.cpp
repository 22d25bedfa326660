// Buying, selling and mortgaging homes on the Home buy panel, and paying the mortgage down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "state/SaveRepair.h"

namespace vantorel::testing {
namespace {

// Index into both Course_Completed and Names_Courses, so the flag a test sets and the course
// quoted in the refusal are the same one.
constexpr int kRealEstate = 8;  // the course that opens homes trading

// The tests press named commands as a player would, then read state, notices and panels back.
// Homes count from zero in the per-home lists, while Current_Home holds that number plus one:
// living in home 5 is stored as 6.
class HomeTrading : public CareerTest {
 protected:
  // Monthly rent of home h, from which the other amounts follow: the value is 500 times the rent,
  // the cash for mortgaging an owned home 400 times, the running expense half of it. A rent of
  // 2600 gives 1,300,000, 1,040,000 and 1300. An index outside the list throws.
  int32_t R(int h) { return cat().Home_Rent_Amount.at(static_cast<size_t>(h)); }
  std::string Name(int h) { return cat().Names_Home.at(static_cast<size_t>(h)); }
  // Opens the Home buy panel for home h, picks cash or mortgage and presses the accept button.
  void Trade(int h, bool cash) {
    // Opening comes first because it picks the home and puts the choice back to cash; a payment
    // type chosen earlier would be lost. Whether the last press buys, sells or mortgages depends
    // on the ownership of the home and on that choice.
    Call("HomeSelect.HomeBuySell", h);
    Call(cash ? "HomeBuyedSell.CashPayment" : "HomeBuyedSell.MortgagePayment");
    Call("HomeBuyedSell.HomeBuySellTransaction");
  }
  // Takes the waiting notices, so a second call sees only what came after the first. With none or
  // several it returns a text such as "(2 notices)", which equals no expected notice and shows the
  // count in the failed comparison.
  std::string OneNotice() {
    const std::vector<std::string> n = Notices();
    return n.size() == 1 ? n[0] : "(" + std::to_string(n.size()) + " notices)";
  }
  // Tests of the other trading rules call this first, so that a refusal cannot come from the
  // missing course.
  void Licensed() { s().Course_Completed[kRealEstate] = true; }
};

TEST_F(HomeTrading, EveryTradeNeedsTheRealEstateCourseButRentingDoesNot) {
  const std::string refusal = cat().Names_Courses[kRealEstate] + " required to buy/sell/mortgage rental properties";
  // Enough cash for either purchase, which leaves the missing course as the reason to refuse. Home
  // 4 is not owned and tries both ways of buying; home 2 is owned and tries a sale and a mortgage.
  s().Cash_in_Hand = 100'000'000;
  s().Home_Owned[2] = true;
  // One snapshot serves all four tries, since none of them may change a field.
  const SavedState before = s();
  for (const auto& [home, cash] : std::vector<std::pair<int, bool>>{{4, true}, {4, false}, {2, true}, {2, false}}) {
    SCOPED_TRACE(std::to_string(home) + (cash ? " cash" : " mortgage"));
    Trade(home, cash);
    EXPECT_EQ(OneNotice(), refusal);
    EXPECT_EQ(ChangedFields(before, s()), "");
    EXPECT_TRUE(PanelShown(panel::kHomeBuy)) << "a refusal leaves the panel open";
  }
  // The course is still missing, yet renting home 4 goes through and is stored as 4 + 1.
  Call("HomeSelect.HomeRentLive", 4);
  EXPECT_EQ(OneNotice(), "Now renting  " + Name(4));
  EXPECT_EQ(s().Current_Home, 5);
}

TEST_F(HomeTrading, TransactionsChangeWhatTheyShouldAndMoveThePlayerIn) {
  // A case arranges the state, makes one trade and names its notice. The check is handed the state
  // from before the trade and reads the present one from the game, so it can test amounts as
  // differences.
  struct Case {
    const char* name;
    std::function<void(SavedState&)> setup;
    int home;
    bool cash;
    std::string notice;  // with {name} for the home's name
    std::function<void(const SavedState&)> check;
  };
  // The setups write this home as 5, or as 6 in Current_Home, and the cash cases write its rent as
  // 2600, so choosing another home means changing those numbers too.
  const int h = 5;
  const std::vector<Case> cases = {
      {"a mortgaged home cannot be sold", [](SavedState& s) { s.Home_Owned[5] = s.Home_Mortgage[5] = true; },
       h, true, "{name} is mortgaged!\nCannot sell mortgaged property",
       [this](const SavedState& before) { EXPECT_EQ(ChangedFields(before, s()), ""); }},
      {"selling the home lived in keeps the player there as a tenant",
       [](SavedState& s) {
         s.Home_Owned[5] = true;
         s.Current_Home = 6;
       },
       h, true, "Sold {name} for Cash ${value}",
       [this, h](const SavedState& before) {
         EXPECT_FALSE(s().Home_Owned[h]);
         EXPECT_EQ(s().Cash_in_Hand, before.Cash_in_Hand + R(h) * 500);
         EXPECT_EQ(s().Current_Home, h + 1);
         // An owner pays no rent, so the sale brings in a rent of 2600 next to the running expense
         // of 1300.
         EXPECT_EQ(play().month.CurrentHomeRent, R(h));
         EXPECT_EQ(play().month.CurrentHomeRunningExpense, R(h) / 2);
       }},
      {"selling another home moves the player into it as a tenant",
       [](SavedState& s) {
         // The player lives in home 1, stored as 2, and sells home 5. The sale moves them to home
         // 5, and home 1, still owned but now empty, earns twice its rent.
         s.Home_Owned[5] = s.Home_Owned[1] = true;
         s.Current_Home = 2;
       },
       h, true, "Sold {name} for Cash ${value}",
       [this, h](const SavedState&) {
         EXPECT_EQ(s().Current_Home, h + 1);
         EXPECT_EQ(play().month.CurrentHomeRent, R(h));
         EXPECT_EQ(play().month.HomeRentIncome, R(1) * 2) << "the home left behind is let";
       }},
      {"mortgaging an owned home pays r x 400 and owes r x 500",
       [](SavedState& s) { s.Home_Owned[5] = true; }, h, false, "Mortgaged {name} for cash!",
       [this, h](const SavedState& before) {
         // Mortgaging keeps the ownership: 1,040,000 comes in while 1,300,000 is owed. The monthly
         // payment is 1,300,000 x 4 / 1200 = 4333, the fraction dropped by integer division.
         EXPECT_TRUE(s().Home_Owned[h]);
         EXPECT_TRUE(s().Home_Mortgage[h]);
         EXPECT_EQ(s().Cash_in_Hand, before.Cash_in_Hand + R(h) * 400);
         EXPECT_EQ(s().Home_Liability[h], R(h) * 500);
         EXPECT_EQ(play().month.HomeMortgageExpense, R(h) * 500 * 4 / 1200)
             << "the bank payment follows at once";
         EXPECT_EQ(play().month.CurrentHomeRent, 0);
       }},
      {"a second mortgage is refused",
       [](SavedState& s) {
         // Home 2 already carries the one mortgage allowed. Home 5 is owned here, so an existing
         // home is refused; in the next case it is not owned, so the same rule is met on the
         // purchase path.
         s.Home_Owned[5] = s.Home_Owned[2] = s.Home_Mortgage[2] = true;
         s.Home_Liability[2] = 1000;
       },
       h, false, "Can only mortgage one rental property!",
       [this](const SavedState& before) { EXPECT_EQ(ChangedFields(before, s()), ""); }},
      {"a second mortgage on a purchase is refused",
       [](SavedState& s) {
         s.Home_Owned[2] = s.Home_Mortgage[2] = true;
         s.Home_Liability[2] = 1000;
       },
       h, false, "Can only mortgage one rental property!",
       [this](const SavedState& before) { EXPECT_EQ(ChangedFields(before, s()), ""); }},
      {"a cash purchase with exactly the value leaves nothing",
       [](SavedState& s) { s.Cash_in_Hand = 2600 * 500; }, h, true, "Purchased {name} with Cash",
       [this, h](const SavedState&) {
         // The price is 2600 x 500 = 1,300,000, and cash equal to it is enough. Buying also moves
         // the player in and ends the rent, leaving the running expense.
         EXPECT_EQ(s().Cash_in_Hand, 0);
         EXPECT_TRUE(s().Home_Owned[h]);
         EXPECT_EQ(s().Current_Home, h + 1);
         EXPECT_EQ(play().month.CurrentHomeRent, 0);
         EXPECT_EQ(play().month.CurrentHomeRunningExpense, R(h) / 2);
       }},
      {"a dollar short is refused", [](SavedState& s) { s.Cash_in_Hand = 2600 * 500 - 1; }, h, true,
       "Not enough Cash!", [this](const SavedState& before) { EXPECT_EQ(ChangedFields(before, s()), ""); }},
      {"a mortgaged purchase needs a tenth of the value in cash",
       [](SavedState& s) { s.Cash_in_Hand = 2600 * 50 - 1; }, h, false, "Not enough Cash!",
       [this](const SavedState& before) { EXPECT_EQ(ChangedFields(before, s()), ""); }},
  };
  // The amounts written as 2600 and the "1,300,000" put into the notices hold only at this rent,
  // so another catalogue stops the test here instead of failing case by case.
  ASSERT_EQ(R(h), 2600) << "the cases are priced for this home";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s() = game->store.state;  // the same game throughout; each case sets what it needs
    for (size_t i = 0; i < s().Home_Owned.size(); ++i) s().Home_Owned[i] = s().Home_Mortgage[i] = false;
    // Defaults go in before the setup runs, so that a setup can override them, as the exact-cash
    // case does with its own sum.
    s().Cash_in_Hand = 5'000'000;
    s().Current_Home = 1;
    Licensed();
    c.setup(s());
    // Drops notices left from before, so that OneNotice counts those of the trade alone.
    Notices();
    // Both snapshots follow the setup; taken earlier, they would show the setup's own edits as
    // effects of the trade.
    const std::vector<std::string> historyBefore = History();
    const SavedState before = s();
    Trade(c.home, c.cash);
    std::string notice = c.notice;
    // The counts 6 and 7 are the lengths of the placeholders. The dollar sign in front of {value}
    // stays, giving "$1,300,000".
    if (const size_t at = notice.find("{name}"); at != std::string::npos) notice.replace(at, 6, Name(c.home));
    if (const size_t at = notice.find("{value}"); at != std::string::npos) notice.replace(at, 7, "1,300,000");
    EXPECT_EQ(OneNotice(), notice);
    // A state that differs only in its history still counts as a refusal. A refusal that wrote an
    // entry thus fails the history comparison below instead of being judged as a transaction.
    const bool refused = ChangedFields(before, s()).empty() || ChangedFields(before, s()) == "History_Items";
    if (refused) {
      EXPECT_EQ(History(), historyBefore) << "a refusal goes to no history";
      EXPECT_TRUE(PanelShown(panel::kHomeBuy));
    } else {
      // History lists the newest entry first and puts the month in front of the notice's own text.
      EXPECT_EQ(History().front(), "Month " + std::to_string(s().Month) + ": " + notice);
      EXPECT_FALSE(PanelShown(panel::kHomeBuy)) << "a transaction closes the panel";
      EXPECT_EQ(TextOf("HomePanel.CurrentHome"), Name(c.home)) << "the Home panel is refreshed";
    }
    c.check(before);
  }
}

TEST_F(HomeTrading, ThePanelOpensOnTheCashChoiceWithTheQuotedTexts) {
  const int h = 3;  // r = 1200
  // Pins the rent behind the quoted texts: value 500 x 1200 = 600,000, income 2 x 1200 = 2,400,
  // downpayment a tenth of the value = 60,000, bank payment 600,000 x 4 / 1200 = 2,000, and 400 x
  // 1200 = 480,000 for mortgaging an owned home.
  ASSERT_EQ(R(h), 1200);
  // The colours are read from the scene, so a new palette does not break the test. They must
  // differ, or the checks below could not tell the two states apart.
  const Colour unselected = scene().Get(Id("HomeBuyedSell.color0")).colour;
  const Colour selected = scene().Get(Id("HomeBuyedSell.color1")).colour;
  ASSERT_NE(unselected, selected);

  // Licensed is not called: opening the panel and switching the choice work without the course,
  // which is asked for when the trade is accepted.
  Call("HomeSelect.HomeBuySell", h);
  EXPECT_EQ(play().LastPanelOn, panel::kHomeBuy);
  EXPECT_EQ(TextOf("HomeBuyPanel.Title"), Name(h));
  EXPECT_EQ(TextOf("HomeBuyedSell.Accept"), "Buy");
  EXPECT_EQ(TextOf("HomeBuyedSell.text"),
            "Purchase " + Name(h) + "\n\nValue $600,000\nRent Income: $2,400 / month");
  EXPECT_EQ(scene().Get(Id("HomeBuyedSell.b0")).colour, selected);
  EXPECT_EQ(scene().Get(Id("HomeBuyedSell.b1")).colour, unselected);

  Call("HomeBuyedSell.MortgagePayment");
  EXPECT_EQ(TextOf("HomeBuyedSell.Accept"), "Mortgage");
  // Texts are matched to the space: the purchase has two spaces after "Value", the mortgage of an
  // owned home one.
  EXPECT_EQ(TextOf("HomeBuyedSell.text"), "Mortgage " + Name(h) +
                                              "\n\nValue  $600,000\nRent Income:  $2,400 / month\nDownpayment:  "
                                              "$60,000\n\nMortgage Liability:  $600,000\nBank payment:  $2,000 / month");
  EXPECT_EQ(scene().Get(Id("HomeBuyedSell.b0")).colour, unselected);
  EXPECT_EQ(scene().Get(Id("HomeBuyedSell.b1")).colour, selected);
  EXPECT_TRUE(Interactable("HomeBuyPanel.AcceptButton"));

  // Reopened, it starts on cash again; an owned home offers a sale.
  s().Home_Owned[h] = true;
  Call("HomeSelect.HomeBuySell", h);
  // Mortgage was the last choice made, so "true" here shows that opening resets it. The buy flag
  // is false because the home is now owned.
  EXPECT_EQ(Run("get HomeBuyedSell.CashType"), "true");
  EXPECT_EQ(Run("get HomeBuyedSell.buy"), "false");
  EXPECT_EQ(TextOf("HomeBuyedSell.Accept"), "Sell");
  EXPECT_EQ(TextOf("HomeBuyedSell.text"), "Sell " + Name(h) + "\n\nValue $600,000");
  Call("HomeBuyedSell.MortgagePayment");
  EXPECT_EQ(TextOf("HomeBuyedSell.text"), "Mortgage " + Name(h) +
                                              "\n\nValue $600,000\nGet Cash:  $480,000\n\nMortgage Liability:  "
                                              "$600,000\nBank payment:  $2,000 / month");
  EXPECT_EQ(scene().Get(Id("HomeBuyedSell.b0")).colour, unselected);
}

TEST_F(HomeTrading, TheBankLendsWhenTheNetWorthCoversTheWholeValue) {
  const int h = 4;  // r = 1,800: V = 900,000
  // Net worth must reach the full value although only a tenth is paid down. With exactly 900,000
  // in cash the purchase takes 90,000, leaves 810,000 and creates a debt of 900,000.
  const int32_t value = R(h) * 500;
  const struct {
    const char* name;
    int64_t cash;
    // When set, the loan equals the cash, 4,500,000 each. Equality is already refused, with the
    // notice about loans being greater than assets.
    bool loanAsBigAsTheCash;
    std::string notice;
  } cases[] = {
      {"net worth exactly the value", value, false, "Purchased " + Name(h) + " with Mortgage liability"},
      {"a dollar less", value - 1, false, "Bank rejected your offer. Loan amount is greater than your net worth."},
      {"loans as large as the assets", 5 * int64_t{value}, true,
       "Bank rejected your offer. Your loans are greater than your assets."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Homes, bank money, assets and loans are cleared, so that net worth comes from the cash and,
    // in the last case, the loan set against it.
    for (size_t i = 0; i < s().Home_Owned.size(); ++i) s().Home_Owned[i] = s().Home_Mortgage[i] = false;
    s().Current_Home = 1;
    s().Cash_in_Bank = 0;
    s().Cash_in_Hand = c.cash;
    s().Assets.clear();
    s().Liabilities.clear();
    if (c.loanAsBigAsTheCash) {
      // A mortgaged auction asset counts nothing; its loan counts in full.
      s().Assets = {"3|800|0.0125|yes"};
      s().Liabilities = {"3|" + std::to_string(c.cash) + "|0.01|800,0.0125"};
    }
    Licensed();
    // The fields above were written directly, so the derived figures are worked out again before
    // the total is checked.
    play().CalculateHome(0, false);
    Call("GamePlay.AssetsPanelUI");
    ASSERT_EQ(play().TotalAssetsValue, c.cash) << "only the cash counts in this game";
    Notices();
    Trade(h, false);
    EXPECT_EQ(OneNotice(), c.notice);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    const bool granted = c.notice.rfind("Purchased", 0) == 0;
    EXPECT_EQ(s().Home_Mortgage[h], granted);
    EXPECT_EQ(s().Cash_in_Hand, granted ? c.cash - value / 10 : c.cash);
    if (granted) {
      EXPECT_EQ(s().Home_Liability[h], value);
    }
  }
}

class HomeMortgagePanel : public HomeTrading {
 protected:
  // Writes the mortgage straight into the state, past the course, the bank and the cash checks, so
  // the debt can be any figure. Called again for the same home, it replaces the debt.
  void Mortgage(int h, int32_t debt) {
    s().Home_Owned[h] = s().Home_Mortgage[h] = true;
    s().Home_Liability[h] = debt;
  }
};

TEST_F(HomeMortgagePanel, PresetsComeFromTheDebtWhenThePanelOpened) {
  // Fractions are dropped throughout: the payment is 999 x 4 / 1200 = 3, half the debt 499 and a
  // quarter 249.
  Mortgage(6, 999);
  s().Cash_in_Hand = 300;
  Call("GamePlay.HomeMortgageCredit");
  EXPECT_TRUE(PanelShown(panel::kHomeMortgage));
  EXPECT_EQ(play().LastPanelOn, panel::kHomeMortgage);
  EXPECT_EQ(TextOf("HomeMortgagePanel.Title"), Name(6) + " Credit");
  EXPECT_EQ(TextOf("HomeMortgagePanel.Debt"), "$999");
  EXPECT_EQ(TextOf("HomeMortgagePanel.Payment"), "$3 / month");
  EXPECT_EQ(TextOf("HomeMortgage.field"), "499");
  // Maximum writes the full debt even when the cash, 300 here, cannot cover it. Minimum writes the
  // smaller of cash and debt.
  const struct {
    const char* preset;
    const char* field;
  } presets[] = {{"TwentyFive", "249"}, {"Minimum", "300"}, {"Maximum", "999"}, {"Fifty", "499"}};
  for (const auto& p : presets) {
    Call(std::string("HomeMortgage.") + p.preset);
    EXPECT_EQ(TextOf("HomeMortgage.field"), p.field) << p.preset;
  }
  s().Cash_in_Hand = 5000;
  // The panel was not reopened after the cash changed, so Minimum reads the cash at the moment it
  // is pressed.
  Call("HomeMortgage.Minimum");
  EXPECT_EQ(TextOf("HomeMortgage.field"), "999") << "the most the cash can pay is the whole debt";

  // A large debt: the preset writes digits only.
  Mortgage(6, 2'000'000);
  Call("GamePlay.HomeMortgageCredit");
  EXPECT_EQ(TextOf("HomeMortgage.field"), "1000000");
}

TEST_F(HomeMortgagePanel, PaymentsLowerTheDebtAndThePaymentAtOnceAndEndTheMortgage) {
  Mortgage(6, 1'200'000);
  s().Cash_in_Hand = 2'000'000;
  Call("GamePlay.HomeMortgageCredit");
  ASSERT_EQ(Run("type HomeMortgage.field 200000"), "ok");
  Notices();
  Call("HomeMortgage.PayHomeDebt");
  // The part payment takes 200,000 off both debt and cash, and the monthly payment falls from 4000
  // to 3333.
  EXPECT_EQ(OneNotice(), Name(6) + " Credit reduced by $200,000");
  EXPECT_EQ(s().Home_Liability[6], 1'000'000);
  EXPECT_EQ(s().Cash_in_Hand, 1'800'000);
  EXPECT_EQ(play().month.HomeMortgageExpense, 1'000'000 * 4 / 1200) << "the next payment is lower at once";
  EXPECT_FALSE(PanelShown(panel::kHomeMortgage));

  Call("GamePlay.HomeMortgageCredit");
  // Maximum fills in the remaining 1,000,000, which the 1,800,000 in hand covers. Paying it clears
  // the mortgage flag, keeps the ownership and gives the completion notice in place of the one
  // about a reduction.
  Call("HomeMortgage.Maximum");
  Call("HomeMortgage.PayHomeDebt");
  EXPECT_EQ(OneNotice(), Name(6) + " Mortgage payment completed");
  EXPECT_EQ(History().front(), "Month " + std::to_string(s().Month) + ": " + Name(6) + " Mortgage payment completed");
  EXPECT_EQ(s().Home_Liability[6], 0);
  EXPECT_FALSE(s().Home_Mortgage[6]);
  EXPECT_TRUE(s().Home_Owned[6]);
  EXPECT_EQ(play().month.HomeMortgageExpense, 0);

  // No mortgage left: the opener opens nothing.
  Call("GamePlay.HomeMortgageCredit");
  EXPECT_FALSE(PanelShown(panel::kHomeMortgage));
}

TEST_F(HomeMortgagePanel, BadAmountsAreRefusedAndChangeNothing) {
  // With a debt of 999 and 500 in cash, 1000 breaks both limits and gets the debt's notice, so
  // that check comes first; 501 breaks only the cash limit. An empty field and a number too big
  // for 32 bits are passed over in silence.
  Mortgage(6, 999);
  s().Cash_in_Hand = 500;
  Call("GamePlay.HomeMortgageCredit");
  const struct {
    const char* typed;
    const char* notice;  // nullptr: no notice at all
  } cases[] = {{"", nullptr}, {"99999999999", nullptr}, {"0", "Amount not valid"}, {"1000", "Amount not valid"},
               {"501", "Not enough Cash!"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(Run(std::string("type HomeMortgage.field ") + c.typed), "ok");
    const SavedState before = s();
    Notices();
    Call("HomeMortgage.PayHomeDebt");
    // The whole list is compared, so a case without a notice fails if one appears.
    EXPECT_EQ(Notices(), c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    EXPECT_EQ(ChangedFields(before, s()), "");
    EXPECT_TRUE(PanelShown(panel::kHomeMortgage));
  }
}

TEST(HomeMortgageRepair, ASaveWithSeveralMortgagesKeepsTheFirst) {
  PlayerData record;
  record.values = MakeBlankState();
  // Marks each field as present in the record, so the repair under test concerns the values and
  // not absent fields.
  record.present.fill(true);
  record.values.Home_Mortgage[3] = record.values.Home_Mortgage[9] = record.values.Home_Mortgage[11] = true;
  SavedState state, mirror;
  const RepairReport report = ApplyLoadedRecord(record, state, mirror);
  // The lowest-numbered mortgage survives and homes 9 and 11 lose theirs, in line with the trading
  // rule of one mortgage at a time.
  std::vector<bool> expected(13, false);
  expected[3] = true;
  EXPECT_EQ(state.Home_Mortgage, expected);
  // Stays empty if the report has no entry for this field, and the search below then fails.
  std::string what;
  for (const auto& item : report.repaired)
    if (item.field == "Home_Mortgage") what = item.what;
  EXPECT_NE(what.find("kept the first (home 3)"), std::string::npos) << what;
}

}  // namespace
}  // namespace vantorel::testing
