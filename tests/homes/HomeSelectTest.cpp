// Choosing a home to live in, and the Home panel's three kinds of row.
#include <string>
#include <vector>

#include "career/CareerFixture.h"

namespace vantorel::testing {
namespace {

using ChoosingAHome = CareerTest;

// The row number counts from 0, while Current_Home counts from 1 and uses 0 for no home: row 3 is
// the home stored as 4.
std::string HomeRow(int h, const char* part) { return "HomePanel.Home" + std::to_string(h) + "." + part; }

TEST_F(ChoosingAHome, NoHomeRefusesTheMonthUntilOneIsRented) {
  // Job and clothes are set so that the home is the only thing lacking, and the single notice can
  // name nothing else.
  s().Current_Job = 1;
  s().Current_Clothes = 1;
  Run("frame 1 6");
  ASSERT_EQ(Advance(), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Find somewhere to stay!"});
  EXPECT_EQ(s().Month, 0);

  Call("GamePlay.HomePanelOn");
  EXPECT_EQ(TextOf("HomePanel.CurrentHome"), "Find somewhere to stay");  // as laid out
  EXPECT_EQ(TextOf("HomePanel.Rent"), "Rent:  $0 / month");
  ASSERT_EQ(Run("press HomePanel.Home0.LiveButton"), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Now renting  Shared Room"});
  ASSERT_EQ(Advance(), "ok");
  EXPECT_EQ(s().Month, 1);
  // Starting cash and a month's pay, less the rent, the bills at half the rent, and a further 50
  // of costs: 1,700 is left.
  EXPECT_EQ(s().Cash_in_Hand, 1000 + 1200 - 300 - 150 - 50);
}

TEST_F(ChoosingAHome, RentingCostsTheRentAndHalfOfItInBills) {
  // An odd rent shows the rounding: half of 601 is taken as 300, with the remainder dropped.
  cat().Home_Rent_Amount[3] = 601;
  Call("GamePlay.HomePanelOn");
  const SavedState before = s();
  Call("HomeSelect.HomeRentLive", 3);
  // Among the saved fields only the choice of home changes. The rent and the bills are held in the
  // month's figures, outside the saved state.
  EXPECT_EQ(ChangedFields(before, s()), "Current_Home");
  EXPECT_EQ(s().Current_Home, 4);
  EXPECT_EQ(play().month.CurrentHomeRent, 601);
  EXPECT_EQ(play().month.CurrentHomeRunningExpense, 300);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Now renting  Two-Bedroom Apartment"});
  EXPECT_TRUE(History().empty());
  EXPECT_EQ(TextOf("HomePanel.CurrentHome"), "Two-Bedroom Apartment");
  EXPECT_EQ(TextOf("HomePanel.Rent"), "Rent:  $601 / month");
  // A rented home that is lived in reads like any home not owned.
  EXPECT_EQ(TextOf(HomeRow(3, "Line1")), "Rent Expense:  $601 / month");
  EXPECT_EQ(TextOf(HomeRow(3, "Line2")), "Bills Expenses:  $300 / month");
  EXPECT_EQ(TextOf(HomeRow(3, "LiveButton")), "Rent");
  EXPECT_EQ(TextOf(HomeRow(3, "TradeButton")), "Buy");
  EXPECT_EQ(TextOf(HomeRow(12, "Line1")), "Rent Expense:  $40,000 / month");
  EXPECT_EQ(TextOf(HomeRow(12, "Line2")), "Bills Expenses:  $20,000 / month");
}

TEST_F(ChoosingAHome, LivingInAnOwnedHomeLetsTheOthersEarnRent) {
  s().Home_Owned[2] = true;
  s().Home_Owned[5] = true;
  Call("GamePlay.HomePanelOn");
  ASSERT_EQ(Run("press HomePanel.Home5.LiveButton"), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Started living in  Suburban Family Home"});
  EXPECT_EQ(play().month.CurrentHomeRent, 0);
  // The owner's bills of 1,300 are a quarter of the 5,200 this home earns below when let, whereas
  // a tenant pays half the rent in bills.
  EXPECT_EQ(play().month.CurrentHomeRunningExpense, 1300);
  EXPECT_EQ(play().month.HomeRentIncome, 1600);
  EXPECT_EQ(TextOf("HomePanel.CurrentHome"), "Suburban Family Home");
  EXPECT_EQ(TextOf("HomePanel.Rent"), "Rent:  $0 / month");

  // One row of each kind: the owned home lived in, an owned home let out, and a home not owned.
  const struct {
    int home;
    const char *line1, *line2, *first, *second;
  } rows[] = {
      {5, "Currently Living", "Bills Expenses:  $1,300 / month", "Live", "Sell"},
      {2, "Rent Income:  $1,600 / month", "Bills Expenses:  $0", "Live", "Sell"},
      {0, "Rent Expense:  $300 / month", "Bills Expenses:  $150 / month", "Rent", "Buy"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE("home " + std::to_string(r.home));
    EXPECT_EQ(TextOf(HomeRow(r.home, "Line1")), r.line1);
    EXPECT_EQ(TextOf(HomeRow(r.home, "Line2")), r.line2);
    EXPECT_EQ(TextOf(HomeRow(r.home, "LiveButton")), r.first);
    EXPECT_EQ(TextOf(HomeRow(r.home, "TradeButton")), r.second);
  }

  // Moving to the other owned home swaps the two rows.
  ASSERT_EQ(Run("press HomePanel.Home2.LiveButton"), "ok");
  // The income is worked out anew, not added to: home 5 now earns its 5,200 and home 2 no longer
  // brings in 1,600, so the sum is not 6,800.
  EXPECT_EQ(play().month.HomeRentIncome, 5200);
  EXPECT_EQ(TextOf(HomeRow(2, "Line1")), "Currently Living");
  EXPECT_EQ(TextOf(HomeRow(5, "Line1")), "Rent Income:  $5,200 / month");
  EXPECT_EQ(TextOf(HomeRow(5, "Line2")), "Bills Expenses:  $0");
}

TEST_F(ChoosingAHome, MovingIntoTheHomeAlreadyLivedInOnlyRepeatsTheNotice) {
  Call("HomeSelect.HomeRentLive", 1);
  // Takes away the notice of the first move, so the one compared below comes from the second.
  Notices();
  const SavedState before = s();
  Call("HomeSelect.HomeRentLive", 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Now renting  Studio Flat"});
  EXPECT_EQ(ChangedFields(before, s()), "");
  // The rent is set again, not added a second time, so it stays at 550.
  EXPECT_EQ(play().month.CurrentHomeRent, 550);
}

}  // namespace
}  // namespace vantorel::testing
