// The seven possession shops, pressed as a player presses them: the list's price labels, the buy panel,
// buying and selling, the two refusals, and what owning a camera or a collection changes elsewhere.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "career/CareerFixture.h"

namespace vantorel::testing {
namespace {

// The helpers follow the player's order: OpenShop, then PressRow to fill the buy panel, then
// PressTransaction. Row and transaction presses go through the console and must answer "ok". An
// ASSERT that fails in a helper ends the helper alone, and the test goes on.
class Shops : public CareerTest {
 protected:
  // Opens a shop from the Shop panel, as the player does.
  void OpenShop(const std::string& key) {
    Call("GamePlay.ShopPanelOn");
    Call("GamePlay." + key + "PanelOn");
  }
  void PressRow(const std::string& key, int row) {
    ASSERT_EQ(Run("press " + key + "Panel.Row" + std::to_string(row)), "ok");
  }
  void PressTransaction(const std::string& key) {
    ASSERT_EQ(Run("press " + key + "BuyPanel.TransactionButton"), "ok");
  }
  // Reads the label as the list shows it now, so a change in the catalogue or in ownership appears
  // here after the list has been refreshed.
  std::string Price(const std::string& key, int row) {
    return TextOf(key + "Panel.Row" + std::to_string(row) + ".Price");
  }
};

// One shop's data for the loops below. The pointers to members let the same code reach each
// family's amounts and names in the catalogue and its owned flags in the saved state.
struct FamilyCase {
  const char* key;
  std::vector<int32_t> GameSystems::*amounts;
  std::vector<std::string> GameSystems::*names;
  std::vector<bool> SavedState::*owned;
  int listPanel, buyPanel;
  int course;  // -1: none needed
  int row;
  int32_t amount;
  // In dollars, where amount is in the family's own unit: a car's 1234 is $1,234,000, a plane's
  // 150 is $1,500,000 and a camera's 15 is $1,500. It needs 64 bits because the rare item's
  // 2,500,000,000 is more than an int32_t holds.
  int64_t price;
  std::string description;
  std::string label;  // of the row while not owned
  // A tenth of the price for what costs money, with the fraction dropped: a bike at $999 costs
  // $99. The rare item earns a thousandth instead, $2,500,000 on $2,500,000,000.
  int64_t monthly;    // the family's month figure with only that item owned
  // A plain function pointer, which the lambdas in the table can become because they capture
  // nothing.
  int64_t (*term)(const GamePlay&);
  // Chosen around the points where a label changes its form. A car of 999 reads "$999k" and one of
  // 1000 "$1M"; 2999 gives "$2M", since the label cuts and does not round. Planes keep a decimal,
  // as in "$1.5M".
  std::vector<std::pair<int32_t, std::string>> boundaries;  // more amounts and their labels
};

std::vector<FamilyCase> FamilyCases() {
  return {
      {"Cars",
       &GameSystems::Cars_Amount,
       &GameSystems::Names_Cars,
       &SavedState::Cars_Owned,
       16,
       17,
       0,
       3,
       1234,
       1234000,
       "Costs  $123,400 / month to run\n\nFollowers  +12,340\n\nPurchase Value:  $1,234,000\n\nSale Value:  "
       "$617,000",
       "$1M",
       123400,
       [](const GamePlay& p) -> int64_t { return p.month.CarsExpenses; },
       {{999, "$999k"}, {1000, "$1M"}, {1500, "$1M"}, {2999, "$2M"}}},
      {"Bikes",
       &GameSystems::Bikes_Amount,
       &GameSystems::Names_Bikes,
       &SavedState::Bikes_Owned,
       19,
       20,
       0,
       5,
       999,
       999,
       "Costs  $99 / month to run\n\nFollowers  +9\n\nPurchase Value:  $999\n\nSale Value:  $499",
       "$0.999k",
       99,
       [](const GamePlay& p) -> int64_t { return p.month.BikesExpenses; },
       {{500, "$500"}, {501, "$0.501k"}, {1500, "$1.5k"}, {65000, "$65k"}}},
      {"Boats",
       &GameSystems::Boats_Amount,
       &GameSystems::Names_Boats,
       &SavedState::Boats_Owned,
       23,
       24,
       16,
       2,
       2500,
       2500000,
       "Costs  $250,000 / month to run\n\nFollowers  +25,000\n\nPurchase Value:  $2,500,000\n\nSale Value:  "
       "$1,250,000",
       "$2M",
       250000,
       [](const GamePlay& p) -> int64_t { return p.month.BoatsExpenses; },
       {{999, "$999k"}, {1000, "$1M"}}},
      {"Planes",
       &GameSystems::Planes_Amount,
       &GameSystems::Names_Planes,
       &SavedState::Planes_Owned,
       21,
       22,
       4,
       1,
       150,
       1500000,
       "Costs  $150,000 / month to run\n\nFollowers  +15,000\n\nPurchase Value:  $1,500,000\n\nSale Value:  "
       "$750,000",
       "$1.5M",
       150000,
       [](const GamePlay& p) -> int64_t { return p.month.PlanesExpenses; },
       {{99, "$990k"}, {100, "$1M"}, {150, "$1.5M"}, {4, "$40k"}}},
      {"Pets",
       &GameSystems::Pets_Amount,
       &GameSystems::Names_Pets,
       &SavedState::Pets_Owned,
       25,
       26,
       17,
       4,
       7,
       7000,
       "Costs  $700 / month to run\n\nFollowers  +70\n\nPurchase Value:  $7,000\n\nSale Value:  $3,500",
       "$7k",
       700,
       [](const GamePlay& p) -> int64_t { return p.month.PetsExpenses; },
       {{999, "$999k"}, {1000, "$1M"}}},
      {"Cameras",
       &GameSystems::Cameras_Amount,
       &GameSystems::Names_Cameras,
       &SavedState::Cameras_Owned,
       27,
       28,
       -1,
       6,
       15,
       1500,
       "Costs  $150 / month to run\n\nFollowers  +120%\n\nPurchase Value:  $1,500\n\nSale Value:  $750",
       "$1k",
       150,
       [](const GamePlay& p) -> int64_t { return p.month.CamerasExpenses; },
       {{9, "$900"}, {10, "$1k"}, {15, "$1k"}}},
      // Every figure of a rare item passes 32 bits.
      {"Rareitems",
       &GameSystems::RareItems_Amount,
       &GameSystems::Names_RareItems,
       &SavedState::RareItems_Owned,
       29,
       30,
       -1,
       13,
       2500,
       2500000000LL,
       "Income  $2,500,000 / month\n\nFollowers  25,000,000\n\nPurchase Value:  $2,500,000,000\n\nSale "
       "Value:  "
       "$1,250,000,000",
       "$2B",
       2500000,
       [](const GamePlay& p) -> int64_t { return p.month.RareItemsIncome; },
       {{500, "$500M"}, {501, "$0B"}, {1500, "$1B"}}},
  };
}

TEST_F(Shops, EveryFamilyBuysAtItsPriceAndSellsForHalf) {
  for (const FamilyCase& c : FamilyCases()) {
    SCOPED_TRACE(c.key);
    const std::string key = c.key;
    (cat().*c.amounts)[static_cast<size_t>(c.row)] = c.amount;
    // Set before the transaction, which would otherwise end in the course refusal that a later
    // test covers.
    if (c.course >= 0) s().Course_Completed[static_cast<size_t>(c.course)] = true;
    const std::string name = (cat().*c.names)[static_cast<size_t>(c.row)];
    s().Cash_in_Hand = c.price;  // exactly enough
    // Blanks the entries but keeps their number. The state carries over from one family to the
    // next, and the check below expects this purchase to be the sole entry.
    s().History_Items.assign(s().History_Items.size(), Text{});

    OpenShop(key);
    EXPECT_EQ(Price(key, c.row), c.label);
    EXPECT_EQ(play().LastPanelOn, 3);
    PressRow(key, c.row);
    EXPECT_TRUE(PanelShown(c.listPanel));
    EXPECT_TRUE(PanelShown(c.buyPanel));
    // Opening the buy panel leaves LastPanelOn at the value the list had, 3.
    EXPECT_EQ(play().LastPanelOn, 3);
    EXPECT_EQ(TextOf(key + "BuyPanel.Name"), name);
    EXPECT_EQ(TextOf(key + "BuyPanel.Description"), c.description);
    EXPECT_EQ(TextOf(key + "BuySell.ButtonText"), "Buy");
    EXPECT_EQ(Run("get " + key + "BuySell.price"), std::to_string(c.price));

    PressTransaction(key);
    // The notice writes the price without separators, "$1234000", where the description has
    // "$1,234,000".
    EXPECT_EQ(Notices(), std::vector<std::string>{"Purchased " + name + " for $" + std::to_string(c.price)});
    EXPECT_EQ(s().Cash_in_Hand, 0);
    EXPECT_TRUE((s().*c.owned)[static_cast<size_t>(c.row)]);
    EXPECT_EQ(c.term(play()), c.monthly);  // before any month advance
    EXPECT_EQ(Price(key, c.row), "Owned");
    EXPECT_FALSE(PanelShown(c.buyPanel));
    EXPECT_TRUE(PanelShown(c.listPanel));
    EXPECT_EQ(History(),
              std::vector<std::string>{"Month 0: Purchased " + name + " for $" + std::to_string(c.price)});

    // The same row again: the item is now owned, so the buy panel offers to sell it.
    PressRow(key, c.row);
    EXPECT_EQ(TextOf(key + "BuySell.ButtonText"), "Sell");
    PressTransaction(key);
    // Integer division drops the odd dollar, so the $999 bike sells for $499.
    const int64_t half = c.price / 2;
    EXPECT_EQ(Notices(), std::vector<std::string>{"Sold " + name + " for $" + std::to_string(half)});
    EXPECT_EQ(s().Cash_in_Hand, half);
    EXPECT_FALSE((s().*c.owned)[static_cast<size_t>(c.row)]);
    EXPECT_EQ(c.term(play()), 0);
    EXPECT_EQ(Price(key, c.row), c.label);
    EXPECT_FALSE(PanelShown(c.buyPanel));
    // The newest entry comes first, ahead of the purchase made just before.
    EXPECT_EQ(History().front(), "Month 0: Sold " + name + " for $" + std::to_string(half));

    for (const auto& [amount, label] : c.boundaries) {
      (cat().*c.amounts)[static_cast<size_t>(c.row)] = amount;
      // The amount was changed behind the list's back, so the labels have to be drawn again before
      // one is read.
      Call("GamePlay." + key + "PanelUI");
      EXPECT_EQ(Price(key, c.row), label) << "amount " << amount;
    }
  }
}

TEST_F(Shops, TheRequiredCourseRefusesBuyingAndSellingAlike) {
  for (const FamilyCase& c : FamilyCases()) {
    // Cameras and rare items ask for no course and have no such refusal to check.
    if (c.course < 0) continue;
    SCOPED_TRACE(c.key);
    const std::string key = c.key;
    const std::string refusal = "Requires " + cat().Names_Courses[static_cast<size_t>(c.course)];
    // Plenty of cash, so the missing course is the reason left for a refusal.
    s().Cash_in_Hand = 1000000000;
    OpenShop(key);
    // False tries to buy and true tries to sell. The flag is set before the row is pressed,
    // because the button's text depends on it.
    for (bool owned : {false, true}) {
      (s().*c.owned)[static_cast<size_t>(c.row)] = owned;
      PressRow(key, c.row);
      EXPECT_EQ(TextOf(key + "BuySell.ButtonText"), owned ? "Sell" : "Buy");
      // Taken after the row is pressed, so the comparison covers the transaction alone.
      const SavedState before = s();
      PressTransaction(key);
      EXPECT_EQ(Notices(), std::vector<std::string>{refusal});
      EXPECT_EQ(ChangedFields(before, s()), "");
      EXPECT_FALSE(PanelShown(c.buyPanel));
    }
    (s().*c.owned)[static_cast<size_t>(c.row)] = false;
  }
}

// Whatever the refusal, the transaction ends as a success does, and leaves no trace in the state.
TEST_F(Shops, ARefusalClosesTheBuyPanelAndRefreshesTheListButRecordsNothing) {
  // Both cases press row 3 of the cars. In the second the course is done and $27,999 is one dollar
  // below the price of $28,000, so cash alone decides.
  const struct {
    const char* what;
    int course;  // completed before the attempt, or -1
    int64_t cash;
    const char* notice;
  } cases[] = {
      {"no driving course", -1, 1000000, "Requires Driving License"},
      {"one dollar short", 0, 27999, "Not enough cash to buy Tamsin Estate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written in both directions, since the state of the first case is still there in the second.
    s().Course_Completed[0] = c.course == 0;
    s().Cash_in_Hand = c.cash;
    s().Cars_Owned[5] = true;  // owned behind the player's back: the refusal's refresh must show it
    OpenShop("Cars");
    PressRow("Cars", 3);
    // Changed after the list was drawn, so its label still says "Owned" until something refreshes
    // it.
    s().Cars_Owned[5] = false;
    // A planted figure that no car accounts for. It drops to 0 only if the refused transaction
    // computes the expenses again.
    play().month.CarsExpenses = 123;
    // Taken after the planted changes, so they do not count as the transaction's own.
    const SavedState before = s();
    PressTransaction("Cars");
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(ChangedFields(before, s()), "");
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(play().month.CarsExpenses, 0);  // recomputed
    EXPECT_EQ(Price("Cars", 5), "$45k");      // refreshed
    EXPECT_FALSE(PanelShown(17));
    EXPECT_TRUE(PanelShown(16));
    EXPECT_EQ(play().LastPanelOn, 3);
  }
}

// The panel's figures are read when it opens; the transaction acts on them even if the state moved since.
TEST_F(Shops, TheTransactionActsOnWhatThePanelShowedWhenItOpened) {
  s().Cash_in_Hand = 100;
  OpenShop("Cameras");
  PressRow("Cameras", 0);  // amount 3: $300
  // An amount of 1 would mean $100. The notice and the emptied cash both show that the $300 from
  // the panel's opening is charged.
  cat().Cameras_Amount[0] = 1;
  // The cash is not fixed at opening: $100 then would not have been enough, and the purchase goes
  // through on the $300 held now.
  s().Cash_in_Hand = 300;
  PressTransaction("Cameras");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Purchased Pocket Camera for $300"});
  EXPECT_EQ(s().Cash_in_Hand, 0);
}

TEST_F(Shops, NothingHappensBeforeTheBuyPanelHasShownAnItem) {
  const SavedState before = s();
  // Called on the component directly, because no buy panel is open whose button could be pressed.
  Call("CarsBuySell.CarsBuySellTransaction");
  Call("RareitemsBuySell.ItemBuySellTransaction");
  EXPECT_EQ(ChangedFields(before, s()), "");
  EXPECT_TRUE(Notices().empty());
  // An item the shop does not have is not sold either.
  OpenShop("Cameras");
  PressRow("Cameras", 0);
  // The shop has eight cameras, rows 0 to 7, so 8 is the first number past the end.
  ASSERT_EQ(Run("set CamerasBuySell.num 8"), "ok");
  Call("CamerasBuySell.CamBuySellTransaction");
  // Still compared with the state from the start of the test, so opening the shop and pressing a
  // row must not change saved state either.
  EXPECT_EQ(ChangedFields(before, s()), "");
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Shops, TheFirstCameraShowsNoFollowerGainAndEachLaterOneTwentyPercentMore) {
  OpenShop("Cameras");
  for (int row = 0; row < 8; ++row) {
    PressRow("Cameras", row);
    const std::string text = TextOf("CamerasBuyPanel.Description");
    // The gain is the row times 20: row 0 shows "+0%", row 6 "+120%" and row 7 "+140%". The line
    // breaks on both sides make sure it stands as a paragraph of its own.
    EXPECT_NE(text.find("\n\nFollowers  +" + std::to_string(row * 20) + "%\n\n"), std::string::npos) << text;
    Call("GamePlay.CamerasBuyPanelOff");
  }
}

TEST_F(Shops, AnyCameraMeetsTheCameraRequirementOfJobsAndUploads) {
  MakeReady();
  s().Current_Job = 36;  // Photographer: "equ|0"
  s().Cash_in_Hand = 5000;
  s().Course_Completed[15] = true;
  // The console answers "ok" even when the month is refused; the notice tells the two apart. Month
  // is 1 at the end after two such calls, so this one did not count.
  ASSERT_EQ(Advance(), "ok");
  EXPECT_EQ(Notices(), std::vector<std::string>{"Do not own any camera!\nBuy a camera or get another job."});
  Call("SocialMediaButtons.SelectPicsUpload", 10);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Do not own any camera.\nBuy a camera for pics and videos!"});

  OpenShop("Cameras");
  PressRow("Cameras", 2);
  PressTransaction("Cameras");
  // The camera in row 2 costs $1,000, which leaves 4000 of the 5000.
  EXPECT_EQ(s().Cash_in_Hand, 4000);
  // Takes the purchase notice away, so it does not turn up in the check for an empty list further
  // down.
  Notices();
  Call("JobSelect.ChangeJob", 35);
  EXPECT_EQ(Picture("JobsReqPanel.Row0.Icon"), cat().Icons[1]);  // met
  // The same upload that was refused above is accepted now that a camera is owned.
  Call("SocialMediaButtons.SelectPicsUpload", 10);
  EXPECT_EQ(s().Social_Pics, 10);
  Notices();
  ASSERT_EQ(Advance(), "ok");
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(s().Month, 1);
}

TEST_F(Shops, TheBestCameraOwnedSpeedsUpFollowerGrowthAtTheNextMonth) {
  MakeReady();
  s().Cash_in_Hand = 100000;
  s().Course_Completed[15] = true;
  s().Social_Pics = 10;  // $200 of pictures a month
  OpenShop("Cameras");
  // Buys the weakest camera and a better one. The best one owned should count, not the first
  // bought or the sum of both.
  for (int row : {0, 5}) {
    PressRow("Cameras", row);
    PressTransaction("Cameras");
  }
  Call("GamePlay.AllPanelsOff");
  // 50 % of the pictures' cost in followers, times 1 + a tenth of the best camera's row.
  const auto growth = [this] {
    const int32_t before = s().Followers;
    Run("frame 1 6");
    play().month.SMI_Calculated = true;  // no income draw ahead of the growth's two
    game->random.ClearQueue();
    game->random.Queue(50);
    game->random.Queue(500);
    EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "ok");
    return s().Followers - before;
  };
  // Half of $200 is 100 followers, and the best camera is row 5: 100 times 1.5 is 150.
  EXPECT_EQ(growth(), 150);
  OpenShop("Cameras");
  // This camera is already owned, so the transaction sells it and row 0 is the best one left.
  PressRow("Cameras", 5);
  PressTransaction("Cameras");
  Call("GamePlay.AllPanelsOff");
  // Row 0 adds nothing: 100 times 1.0 is 100.
  EXPECT_EQ(growth(), 100);
}

TEST_F(Shops, TheStatsPanelCountsEachCollection) {
  s().Cash_in_Hand = 10000000000LL;
  s().Course_Completed[0] = true;
  // The shop is opened again for each car because a transaction closes the buy panel.
  for (int row : {0, 1, 2}) {
    OpenShop("Cars");
    PressRow("Cars", row);
    PressTransaction("Cars");
  }
  OpenShop("Rareitems");
  PressRow("Rareitems", 13);
  PressTransaction("Rareitems");
  Call("GamePlay.StatsPanelOn");
  EXPECT_EQ(TextOf("StatsPanel.Cars"), "3 / 17");
  EXPECT_EQ(TextOf("StatsPanel.RareItems"), "1 / 14");
  EXPECT_EQ(TextOf("StatsPanel.Cameras"), "0 / 8");

  OpenShop("Cars");
  // Car 1 is owned by now, so this sells it: the count falls from 3 to 2 while the total stays 17.
  PressRow("Cars", 1);
  PressTransaction("Cars");
  // Opened again after the sale, so the text read next is drawn from the new ownership.
  Call("GamePlay.StatsPanelOn");
  EXPECT_EQ(TextOf("StatsPanel.Cars"), "2 / 17");
}

TEST_F(Shops, BackFromABuyPanelShowsTheShopAlone) {
  OpenShop("Boats");
  PressRow("Boats", 0);
  ASSERT_EQ(Run("panels"), "[23,24]");
  ASSERT_EQ(Run("back"), "ok");
  // One "back" leaves both the boats list, 23, and the buy panel, 24, rather than closing the buy
  // panel alone.
  EXPECT_EQ(Run("panels"), "[13]");
}

}  // namespace
}  // namespace vantorel::testing
