// The Assets panel: each kind of row with its text, which rows show, and the total the bank weighs loans against.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "finance/FinanceFixture.h"

namespace vantorel::testing {
namespace {

using AssetsPanelRows = FinanceTest;

// Each case edits the state, refreshes the panel once and is then checked three ways: exact texts
// by element id, rows shown or hidden, and the number behind the total. An id missing from these
// lists is simply not checked, so a new row needs an entry of its own to be covered.
struct AssetsCase {
  const char* name;
  std::function<void(SavedState&, GameSystems&)> setup;
  std::map<std::string, std::string> texts;
  std::vector<std::string> shown, hidden;
  // Compared with play().TotalAssetsValue as a number, separately from the text of the total row,
  // so a formatting mistake and a sum mistake fail in different places.
  int64_t total;
};

// Twelve prices, the last one current.
std::string PricesEndingAt(const char* price) { return std::string("1|1|1|1|1|1|1|1|1|1|1|") + price; }

const std::vector<std::string> kPossessionRows = {"AssetsPanel.Cars",   "AssetsPanel.Bikes", "AssetsPanel.Boats",
                                                  "AssetsPanel.Planes", "AssetsPanel.Pets",  "AssetsPanel.Cameras"};

// The first list is taken by value, so appending to it leaves the shared kPossessionRows unchanged
// for the other cases.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The cases share one fixture, so the loop at the end puts the state and the catalogue back after
// each. A setup therefore has to set only what differs from the fixture's start, which is why most
// of them zero the cash first.
TEST_F(AssetsPanelRows, EachKindOfRowShowsItsValueAndAddsItToTheTotal) {
  const std::vector<AssetsCase> cases = {
      {"cash only",
       [](SavedState& s, GameSystems&) {
         // 1,234 + 5,000 gives the total of 6,234. The bank's income is 0.15 % of 5,000, which is
         // 7.5 and shows as 7. The taxi row is expected to stay visible at $0, while the
         // possession rows with nothing owned hide.
         s.Cash_in_Hand = 1234;
         s.Cash_in_Bank = 5000;
       },
       {{"AssetsPanel.Cash.Value", "$1,234"},
        {"AssetsPanel.Taxi.Value", "$0"},
        {"AssetsPanel.Bank.Value", "Value: $5,000"},
        {"AssetsPanel.Bank.Income", "Income: $7 / month"},
        {"AssetsPanel.Total.Value", "Value: $6,234"},
        {"AssetsPanel.Total.Income", "Income: $7 / month"}},
       {"AssetsPanel.Cash", "AssetsPanel.Taxi", "AssetsPanel.Bank"},
       Plus(kPossessionRows,
            {"AssetsPanel.Shares", "AssetsPanel.RareItems", "AssetsPanel.Homes", "AssetsPanel.Auction"}),
       6234},
      {"possessions at half their price, a bike worth 0 still counted",
       [](SavedState& s, GameSystems& cat) {
         s.Cash_in_Hand = 0;
         // The two cars come to 12,500 on the row, which is 500 for each of the 22 + 3 units set
         // here. The prices are written into the catalogue, so the expected sums do not depend on
         // its usual contents.
         cat.Cars_Amount[2] = 22;  // price 44,000
         cat.Cars_Amount[5] = 3;
         s.Cars_Owned[2] = s.Cars_Owned[5] = true;
         cat.Bikes_Amount[0] = 1;  // worth 1 / 2 = 0
         // Each bike is halved before the sum: 1 / 2 = 0 and 7 / 2 = 3 make $3. Halving the sum
         // instead would give 8 / 2 = 4. The worthless bike still counts in the name, "Bikes x2".
         cat.Bikes_Amount[1] = 7;
         s.Bikes_Owned[0] = s.Bikes_Owned[1] = true;
         cat.Boats_Amount[3] = 4;
         s.Boats_Owned[3] = true;
         cat.Planes_Amount[0] = 2;
         s.Planes_Owned[0] = true;
         cat.Pets_Amount[1] = 1;
         s.Pets_Owned[1] = true;
         cat.Cameras_Amount[0] = 9;
         s.Cameras_Owned[0] = true;
         cat.RareItems_Amount[2] = 3;
         s.RareItems_Owned[2] = true;
         // The office counts at half its price, 50,000, and the garages and cars set below for the
         // same index add 5,000 and 3,750.
         cat.City_Office_Amount[4] = 100;  // office price 100,000
         s.Taxi_Cab_Office_Owned[4] = true;
         s.Taxi_Cab_Garages[4] = 2;
         s.Taxi_Cab_Cars[4] = 3;
       },
       {{"AssetsPanel.Cars.Name", "Cars x2"},
        {"AssetsPanel.Cars.Value", "$12,500"},
        {"AssetsPanel.Bikes.Name", "Bikes x2"},
        {"AssetsPanel.Bikes.Value", "$3"},
        {"AssetsPanel.Boats.Name", "Boats x1"},
        {"AssetsPanel.Boats.Value", "$2,000"},
        {"AssetsPanel.Planes.Value", "$10,000"},
        {"AssetsPanel.Pets.Value", "$500"},
        {"AssetsPanel.Cameras.Name", "Cameras x1"},
        {"AssetsPanel.Cameras.Value", "$450"},
        {"AssetsPanel.RareItems.Value", "Value: $1,500,000"},
        {"AssetsPanel.RareItems.Income", "Income: $3,000 / month"},
        // 50,000 + 2 × 2,500 + 3 × 1,250
        {"AssetsPanel.Taxi.Value", "$58,750"},
        {"AssetsPanel.Total.Value", "Value: $1,584,203"}},
       Plus(kPossessionRows, {"AssetsPanel.RareItems"}),
       {"AssetsPanel.Shares", "AssetsPanel.Homes", "AssetsPanel.Auction"},
       12500 + 3 + 2000 + 10000 + 500 + 450 + 1500000 + 58750},
      {"shares rounded on the row, truncated in the total",
       [](SavedState& s, GameSystems&) {
         s.Cash_in_Hand = 0;
         s.Stocks_Owned[1] = 10;
         // 10 × 78.29 = 782.9 shows as $783 on the row but adds 782 to the total, so the total is
         // 782 + 12,957 = 13,739. Adding up the rounded rows would give 13,740.
         s.Stocks_Owned_Price[1] = PricesEndingAt("78.29");  // 782.9
         s.Stocks_Owned[4] = 1234;
         s.Stocks_Owned_Price[4] = PricesEndingAt("10.50");  // 12,957
       },
       {{"AssetsPanel.Shares.Row1.Name", "Pyranth Biotech (x10)"},
        {"AssetsPanel.Shares.Row1.Value", "$783"},
        {"AssetsPanel.Shares.Row4.Name", "Voltmere Motors (x1,234)"},
        {"AssetsPanel.Shares.Row4.Value", "$12,957"},
        {"AssetsPanel.Total.Value", "Value: $13,739"}},
       {"AssetsPanel.Shares", "AssetsPanel.Shares.Row1", "AssetsPanel.Shares.Row4"},
       {"AssetsPanel.Shares.Row0", "AssetsPanel.Shares.Row2"},
       782 + 12957},
      {"a mortgaged home lived in and one rented out add nothing",
       [](SavedState& s, GameSystems&) {
         // Three homes separate value from income. A mortgaged home still shows its value on its
         // row but adds nothing to the total, so only the 600,000 of home 3 counts. Rent does not
         // depend on the mortgage: homes 3 and 5 bring in 2,400 + 5,200 = 7,600, while the home
         // lived in earns 0.
         s.Cash_in_Hand = 0;
         s.Home_Owned[2] = s.Home_Owned[3] = s.Home_Owned[5] = true;
         s.Home_Mortgage[2] = true;  // lived in
         s.Home_Mortgage[5] = true;  // rented out, which no real game has beside a second mortgage
         // Current_Home is one higher than the index in the Home_ arrays, so 3 means the home at
         // index 2. The next case pairs Current_Home 1 with index 0 in the same way.
         s.Current_Home = 3;
       },
       {{"AssetsPanel.Homes.Row2.Value", "Value: $400,000 - Mortgaged"},
        {"AssetsPanel.Homes.Row2.Income", "Income: $0 / month"},
        {"AssetsPanel.Homes.Row3.Value", "Value: $600,000"},
        {"AssetsPanel.Homes.Row3.Income", "Income: $2,400 / month"},
        {"AssetsPanel.Homes.Row5.Value", "Value: $1,300,000 - Mortgaged"},
        {"AssetsPanel.Homes.Row5.Income", "Income: $5,200 / month"},
        {"AssetsPanel.Total.Income", "Income: $7,600 / month"},
        {"AssetsPanel.Total.Value", "Value: $600,000"}},
       {"AssetsPanel.Homes", "AssetsPanel.Homes.Row2", "AssetsPanel.Homes.Row3", "AssetsPanel.Homes.Row5"},
       {"AssetsPanel.Homes.Row0", "AssetsPanel.Homes.Row4"},
       600000},
      {"the home lived in, owned outright, counts its sale value",
       [](SavedState& s, GameSystems&) {
         s.Cash_in_Hand = 0;
         s.Home_Owned[0] = true;
         s.Current_Home = 1;
       },
       {{"AssetsPanel.Homes.Row0.Value", "Value: $150,000"},
        {"AssetsPanel.Homes.Row0.Income", "Income: $0 / month"},
        {"AssetsPanel.Total.Value", "Value: $150,000"}},
       {"AssetsPanel.Homes.Row0"},
       {"AssetsPanel.Homes.Row1"},
       150000},
      {"auction assets, free and mortgaged",
       [](SavedState& s, GameSystems&) {
         s.Cash_in_Hand = 0;
         // The fields used here are the kind of asset, its amount, its monthly rate and its
         // mortgage flag. 800 × 0.0125 = 10 and 1001 × 0.01 = 10.01, cut to 10, make an income of
         // 20. The mortgaged entry earns but adds no value, which leaves 1,001. The first entry
         // fills the plain Row ids and the second the copies ending in #1.
         s.Assets = {"3|800|0.0125|yes", "1|1001|0.01|no"};
       },
       {{"AssetsPanel.Auction.Row.Name", "Neighbourhood Cafe"},
        {"AssetsPanel.Auction.Row.Value", "Value: $800 - Mortgaged"},
        {"AssetsPanel.Auction.Row.Income", "Income: $10 / month"},
        {"AssetsPanel.Auction.Row.Name#1", "Coin Laundry"},
        {"AssetsPanel.Auction.Row.Value#1", "Value: $1,001"},
        {"AssetsPanel.Auction.Row.Income#1", "Income: $10 / month"},
        {"AssetsPanel.Total.Income", "Income: $20 / month"},
        {"AssetsPanel.Total.Value", "Value: $1,001"}},
       {"AssetsPanel.Auction", "AssetsPanel.Auction.Row", "AssetsPanel.Auction.Row#1"},
       {},
       1001},
  };
  for (const AssetsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both copies must be taken before the setup runs, because s() and cat() hand out the live
    // objects that the setup changes.
    const SavedState start = s();
    const GameSystems catalogue = cat();
    c.setup(s(), cat());
    RefreshAssets();
    // The texts are compared as one map, so a single failure prints the expected and actual texts
    // of the whole case.
    EXPECT_EQ(TextsOf(c.texts), c.texts);
    for (const std::string& id : c.shown) EXPECT_TRUE(SelfShown(id)) << id << " hidden";
    for (const std::string& id : c.hidden) EXPECT_FALSE(SelfShown(id)) << id << " shown";
    EXPECT_EQ(play().TotalAssetsValue, c.total);
    // The checks above are all EXPECT and not ASSERT, so a failed case still reaches these two
    // lines and does not leak its state into the next one.
    s() = start;
    cat() = catalogue;
  }
}

// Row positions follow the order of the rows shown, not their index, so the owned entries are
// picked with gaps between them.
TEST_F(AssetsPanelRows, ListsAreAsTallAsTheirRowsAndTheBodyStacksWhatIsShown) {
  s().Stocks_Owned[0] = s().Stocks_Owned[3] = s().Stocks_Owned[9] = 1;
  s().Home_Owned[1] = s().Home_Owned[7] = true;
  // Three identical entries are still three rows: the list does not merge duplicates.
  s().Assets = {"0|100|0.01|no", "0|100|0.01|no", "0|100|0.01|no"};
  RefreshAssets();
  // Both helpers look the element up again at each call and return copies, so they give the layout
  // after the latest refresh.
  const auto rect = [&](const std::string& id) { return scene().Get(Id(id)).rect; };
  const auto content = [&](const std::string& id) {
    const Element& e = scene().Get(Id(id));
    return std::pair(e.contentWidth, e.contentHeight);
  };
  // Rows start 85 apart and the gap of 20 after the last one is left off: 3 × 85 - 20 = 235. Homes
  // and auction rows use the same rule with a step of 180.
  EXPECT_EQ(content("AssetsPanel.Shares"), std::pair(750.0f, 85.0f * 3 - 20));
  EXPECT_EQ(content("AssetsPanel.Homes"), std::pair(750.0f, 180.0f * 2 - 20));
  EXPECT_EQ(content("AssetsPanel.Auction"), std::pair(750.0f, 180.0f * 3 - 20));
  // Share 9 is the third one shown, so it sits at 2 × 85 = 170. Home 7 is the second shown, at
  // 180, and the third auction row is at 2 × 180 = 360.
  EXPECT_EQ(rect("AssetsPanel.Shares.Row9").y, 170);
  EXPECT_EQ(rect("AssetsPanel.Homes.Row7").y, 180);
  EXPECT_EQ(rect("AssetsPanel.Auction.Row#2").y, 360);
  // Cash, taxi, shares, bank, homes, auction: each section below the one before it.
  float bottom = -1;
  for (const char* id : {"AssetsPanel.Cash", "AssetsPanel.Taxi", "AssetsPanel.Shares", "AssetsPanel.Bank",
                         "AssetsPanel.Homes", "AssetsPanel.Auction"}) {
    // The comparison is strict, so there must be space between sections. Starting bottom at -1
    // lets the first section sit at 0.
    EXPECT_GT(rect(id).y, bottom) << id;
    bottom = rect(id).y + rect(id).h;
  }
  // Fewer entries later: the surplus rows hide and the list shrinks.
  s().Assets.resize(1);
  RefreshAssets();
  EXPECT_FALSE(SelfShown("AssetsPanel.Auction.Row#1"));
  EXPECT_EQ(content("AssetsPanel.Auction"), std::pair(750.0f, 160.0f));
  // With no entries the whole section hides, so the height rule is not tested on zero rows, where
  // it would give -20.
  s().Assets.clear();
  RefreshAssets();
  EXPECT_FALSE(SelfShown("AssetsPanel.Auction"));
}

TEST_F(AssetsPanelRows, CopiedRowsOpenTheirOwnEntry) {
  // The first fields 0, 2 and 4 differ from the positions 0, 1 and 2, so a row that opened the
  // wrong entry, or mixed up kind and position, would show.
  s().Assets = {"0|100|0.01|no", "2|300|0.02|yes", "4|500|0.01|no"};
  Call("GamePlay.AssetsPanelOn");
  // An ASSERT, because without the details panel open the checks below would say nothing useful.
  ASSERT_EQ(Run("press AssetsPanel.Auction.Row#2"), "ok");
  EXPECT_TRUE(PanelShown(panel::kAssetDetails));
  // The details open on top of the list and leave it on, which is what lets "back" close the
  // details alone.
  EXPECT_TRUE(PanelShown(panel::kAssets));
  EXPECT_EQ(play().LastPanelOn, panel::kAssetDetails);
  EXPECT_EQ(TextOf("AssetDetailsPanel.Name"), "Self-Storage Depot");
  // The number kept by the panel is the position in Assets, 2, and not the first field of that
  // entry, which is 4.
  EXPECT_EQ(Run("get AssetDetailsPanel.num"), "2");
  Run("back");
  EXPECT_FALSE(PanelShown(panel::kAssetDetails));
  EXPECT_TRUE(PanelShown(panel::kAssets));
}

}  // namespace
}  // namespace vantorel::testing
