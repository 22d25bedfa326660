#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "helpers/SaveStates.h"
#include "state/CatalogueLoader.h"
#include "state/SaveRepair.h"

namespace vantorel {
namespace {

using testing::RichState;

// Hands f the one field with this index, as a reference of the field's own type. The visitor is
// compiled for each field type, so f must compile for them all even though it runs for one;
// callers use "if constexpr" where an operation suits some types only. An index that no field has
// does nothing.
template <class F>
void WithField(SavedState& s, int index, F f) {
  VisitSavedFields(s, [&](const FieldInfo& info, auto& v) {
    if (info.index == index) f(info, v);
  });
}

void CopyField(SavedState& to, const SavedState& from, int index) {
  // WithField takes a state it may change, so the constant source is copied first.
  SavedState copy = from;
  VisitSavedFields(to, [&](const FieldInfo& info, auto& v) {
    if (info.index != index) return;
    WithField(copy, index, [&](const FieldInfo&, auto& w) {
      // The nested visits pair each field type with each other one at compile time, and most pairs
      // cannot be assigned. At run time both sides have the same index and so the same type: the
      // guard drops pairs that are never met.
      if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::decay_t<decltype(w)>>) v = w;
    });
  });
}

void Resize(SavedState& s, int index, size_t n) {
  WithField(s, index, [&](const FieldInfo&, auto& v) {
    // A field with no resize, such as a number, is left as it is. Growing adds zero or null
    // elements: Taxi_Cab_Fuel at 22 gets one more zero.
    if constexpr (requires { v.resize(n); }) v.resize(n);
  });
}

void Blank(SavedState& s, int index) {
  WithField(s, index, [](const FieldInfo& f, auto& v) {
    using T = std::decay_t<decltype(v)>;
    // True for the vector types, which can be made from a size. A fixed array becomes f.length
    // default elements (Cars_Owned: 17 times false), a list of free length becomes empty, and a
    // number or a text takes its default.
    if constexpr (requires { T(size_t{1}).size(); })
      v = f.IsArray() ? T(static_cast<size_t>(f.length)) : T{};
    else
      v = T{};
  });
}

// A record in which each field counts as present, whatever its value: a zero or an empty array
// here is a loaded value, not an absent one.
PlayerData Record(const SavedState& values) {
  PlayerData d;
  d.values = values;
  d.present.fill(true);
  return d;
}

// Clears the value as well as the flag. An array is then empty, and since the tests expect the
// report to say "absent" and not "length 0, expected ...", they also show that the flag decides
// first.
PlayerData Without(SavedState values, int index) {
  WithField(values, index, [](const FieldInfo&, auto& v) { v = std::decay_t<decltype(v)>{}; });
  PlayerData d = Record(values);
  d.present[static_cast<size_t>(index)] = false;
  return d;
}

// The name must be one of the saved fields, since the result is used without a check.
int IndexOf(std::string_view name) { return FindSavedField(name)->index; }

struct Loaded {
  SavedState state;
  SavedState mirror = RichState(5);  // the new-game values the store was created with
  RepairReport report;
};
// Both ways in: the record copied, and the record moved into the mirror as the game's own load does, which
// must come to the same state, mirror and report.
Loaded Apply(const PlayerData& record) {
  Loaded l;
  l.report = ApplyLoadedRecord(record, l.state, l.mirror);
  Loaded moved;
  PlayerData given = record;
  moved.report = ApplyLoadedRecord(std::move(given), moved.state, moved.mirror);
  EXPECT_EQ(moved.state, l.state);
  EXPECT_EQ(moved.mirror, l.mirror);
  EXPECT_EQ(moved.report.Lines(), l.report.Lines());
  EXPECT_EQ(moved.report.told, l.report.told);
  EXPECT_EQ(moved.report.needFreshStockPrices, l.report.needFreshStockPrices);
  return l;
}

// Keeps the report's order, so comparing with a list checks the order of the repairs too.
std::vector<std::pair<std::string, std::string>> Items(const RepairReport& r) {
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& i : r.repaired) items.emplace_back(i.field, i.what);
  return items;
}

// Items on a city's taxi business ("city 3: ...") left out: those on the arrays themselves.
std::vector<std::pair<std::string, std::string>> ArrayItems(const RepairReport& r) {
  auto items = Items(r);
  std::erase_if(items, [](const auto& item) { return item.second.starts_with("city "); });
  return items;
}

// Blank offices leave garages and cabs without an office, blank garages leave cabs with no room: the load
// cuts such a business back too (the TaxiBusiness tests below show how).
void CutBusinessBack(SavedState& s, std::string_view blanked) {
  // Assigning over the present size keeps the array's length and zeroes each city. Blank offices
  // empty both arrays, blank garages the cabs alone, and any other field name changes nothing.
  if (blanked == "Taxi_Cab_Office_Owned") s.Taxi_Cab_Garages.assign(s.Taxi_Cab_Garages.size(), 0);
  if (blanked == "Taxi_Cab_Office_Owned" || blanked == "Taxi_Cab_Garages")
    s.Taxi_Cab_Cars.assign(s.Taxi_Cab_Cars.size(), 0);
}

TEST(SaveRepair, AWholeRecordLoadsAsItIsIntoStateAndMirror) {
  const Loaded l = Apply(Record(RichState()));
  EXPECT_EQ(l.state, RichState());
  EXPECT_EQ(l.mirror, RichState());
  EXPECT_TRUE(l.report.repaired.empty());
  EXPECT_FALSE(l.report.needFreshStockPrices);
}

TEST(SaveRepair, AnArrayOfAnotherLengthIsReplacedInTheState) {
  struct Case {
    const char* field;
    size_t length;
  };
  // Arrays before the taxi ones: the mirror keeps the loaded array. Taxi arrays: the mirror keeps its own.
  const Case cases[] = {
      {"Cars_Owned", 15},       {"Worked_Jobs", 46},     {"History_Items", 0},  {"Equ", 3},
      {"Stocks_Avg_Price", 17}, {"Taxi_Cab_Income", 20}, {"Taxi_Cab_Fuel", 22}, {"Taxi_Cab_Office_Owned", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const FieldInfo& f = *FindSavedField(c.field);
    const bool taxi = f.index >= IndexOf("Taxi_Cab_Office_Owned");
    SavedState loaded = RichState();
    Resize(loaded, f.index, c.length);
    const Loaded l = Apply(Record(loaded));

    SavedState state = RichState();
    Blank(state, f.index);
    CutBusinessBack(state, c.field);
    EXPECT_EQ(l.state, state);
    SavedState mirror = loaded;
    if (taxi) CopyField(mirror, RichState(5), f.index);
    EXPECT_EQ(l.mirror, mirror);
    EXPECT_EQ(
        ArrayItems(l.report),
        (std::vector<std::pair<std::string, std::string>>{
            {c.field, "length " + std::to_string(c.length) + ", expected " + std::to_string(f.length) +
                          ": reset"}}));
  }
}

// The fifteen owned cars are not padded to seventeen: an array of the wrong length is dropped
// whole.
TEST(SaveRepair, FifteenCarsLoadAsSeventeenUnowned) {
  SavedState loaded = RichState();
  loaded.Cars_Owned.assign(15, true);
  const Loaded l = Apply(Record(loaded));
  EXPECT_EQ(l.state.Cars_Owned, std::vector<bool>(17, false));
}

TEST(SaveRepair, TwentyTaxiIncomesLoadAsTwentyOneZeros) {
  SavedState loaded = RichState();
  loaded.Taxi_Cab_Income.assign(20, 900);
  const Loaded l = Apply(Record(loaded));
  EXPECT_EQ(l.state.Taxi_Cab_Income, std::vector<int32_t>(21, 0));
  EXPECT_EQ(l.mirror.Taxi_Cab_Income, RichState(5).Taxi_Cab_Income);
}

TEST(SaveRepair, EveryAbsentArrayGetsABlankOneInTheStateWhileTheMirrorKeepsItsOwn) {
  for (const FieldInfo& f : kSavedFields) {
    if (!f.IsArray()) continue;
    SCOPED_TRACE(std::string(f.stateName));
    const Loaded l = Apply(Without(RichState(), f.index));
    SavedState state = RichState();
    Blank(state, f.index);
    CutBusinessBack(state, f.stateName);
    EXPECT_EQ(l.state, state);
    SavedState mirror = RichState();
    CopyField(mirror, RichState(5), f.index);
    EXPECT_EQ(l.mirror, mirror);
    EXPECT_EQ(ArrayItems(l.report),
              (std::vector<std::pair<std::string, std::string>>{{std::string(f.stateName), "absent: reset"}}));
    EXPECT_EQ(l.report.needFreshStockPrices, f.stateName == "Stocks_Owned_Price");
  }
}

TEST(SaveRepair, AbsentListsKeepTheirValuesAndAbsentSingleValuesBecomeZero) {
  PlayerData record = Without(RichState(), IndexOf("Assets"));
  record.present[static_cast<size_t>(IndexOf("Month"))] = false;
  record.values.Month = 0;
  record.present[static_cast<size_t>(IndexOf("Player_Name"))] = false;
  record.values.Player_Name.reset();
  Loaded l;
  l.state.Assets = {"3|800|0.0125|yes"};  // what the store held: a game's entry, which the loan links to
  l.report = ApplyLoadedRecord(record, l.state, l.mirror);
  EXPECT_EQ(l.state.Assets, std::vector<std::string>{"3|800|0.0125|yes"});
  EXPECT_EQ(l.mirror.Assets, RichState(5).Assets);
  EXPECT_EQ(l.state.Month, 0);
  EXPECT_EQ(l.mirror.Month, 0);
  EXPECT_FALSE(l.state.Player_Name.has_value());
  EXPECT_EQ(l.state.Liabilities, RichState().Liabilities);
  EXPECT_EQ(Items(l.report), (std::vector<std::pair<std::string, std::string>>{
                                 {"Assets", "absent: reset"}, {"Month", "absent: reset"}, {"Player_Name", "absent: reset"}}));
}

TEST(SaveRepair, StockPricesAreDrawnAfreshWhenAnyHistoryIsUnusable) {
  struct Case {
    const char* name;
    std::function<void(SavedState&)> change;
    bool fresh;
    std::string what;  // the report's item for Stocks_Owned_Price; empty for none
  };
  const Case cases[] = {
      {"all twelve-price texts", [](SavedState&) {}, false, ""},
      {"one null text", [](SavedState& s) { s.Stocks_Owned_Price[4].reset(); }, true,
       "1 of 18 texts are not price histories (first: element 4): drawn afresh"},
      {"every text empty, as in a new game", [](SavedState& s) { s.Stocks_Owned_Price.assign(18, ""); }, true,
       "18 of 18 texts are not price histories (first: element 0): drawn afresh"},
      {"eleven prices", [](SavedState& s) { s.Stocks_Owned_Price[17] = "1|2|3|4|5|6|7|8|9|10|11"; }, true,
       "1 of 18 texts are not price histories (first: element 17): drawn afresh"},
      {"a wrong length", [](SavedState& s) { s.Stocks_Owned_Price.resize(12); }, true,
       "length 12, expected 18: reset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedState s = RichState();
    c.change(s);
    const Loaded l = Apply(Record(s));
    EXPECT_EQ(l.report.needFreshStockPrices, c.fresh);
    const auto items = Items(l.report);
    if (c.what.empty())
      EXPECT_TRUE(items.empty());
    else
      EXPECT_EQ(items, (std::vector<std::pair<std::string, std::string>>{{"Stocks_Owned_Price", c.what}}));
  }
}

// A save can bring a taxi business the game cannot make; the load cuts it back to one it can, and says so.
TEST(SaveRepair, TaxiBusinessIsCutBackToWhatTheGameCanMake) {
  using ItemList = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* name;
    bool office;
    int32_t garages, cabs;
    int32_t keptGarages, keptCabs;
    ItemList items;
  };
  // A garage holds five cabs, so 3 garages keep 15 of 16, and a city may have at most 50 garages
  // and 250 cabs. Garages are cut first and the cabs then measured against what was kept: -2
  // garages become 0, which leaves no room for 4 cabs. Above 250 cabs the text names the limit,
  // not the room. Without an office, one item on Taxi_Cab_Garages covers both arrays.
  const Case cases[] = {
      {"full garages", true, 3, 15, 3, 15, {}},
      {"the limits", true, 50, 250, 50, 250, {}},
      {"an empty office", true, 0, 0, 0, 0, {}},
      {"no office, nothing in it", false, 0, 0, 0, 0, {}},
      {"one cab too many", true, 3, 16, 3, 15, {{"Taxi_Cab_Cars", "city 3: 16 cabs in 3 garages, kept 15"}}},
      {"cabs and no garage", true, 0, 1, 0, 0, {{"Taxi_Cab_Cars", "city 3: 1 cabs in 0 garages, kept 0"}}},
      {"51 garages", true, 51, 0, 50, 0, {{"Taxi_Cab_Garages", "city 3: 51 garages, kept 50"}}},
      {"251 cabs", true, 50, 251, 50, 250, {{"Taxi_Cab_Cars", "city 3: 251 cabs, kept 250"}}},
      {"both beyond the limits",
       true,
       60,
       400,
       50,
       250,
       {{"Taxi_Cab_Garages", "city 3: 60 garages, kept 50"},
        {"Taxi_Cab_Cars", "city 3: 400 cabs, kept 250"}}},
      {"negative garages leave no room",
       true,
       -2,
       4,
       0,
       0,
       {{"Taxi_Cab_Garages", "city 3: -2 garages, kept 0"},
        {"Taxi_Cab_Cars", "city 3: 4 cabs in 0 garages, kept 0"}}},
      {"negative cabs", true, 2, -1, 2, 0, {{"Taxi_Cab_Cars", "city 3: -1 cabs, kept 0"}}},
      {"garages and cabs without an office",
       false,
       2,
       7,
       0,
       0,
       {{"Taxi_Cab_Garages", "city 3: 2 garages and 7 cabs without an office, removed"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedState loaded = RichState();
    // Index 3 is the "city 3" of the report's texts. The other cities keep RichState's values and
    // must be ones the game can make, or they would add items of their own.
    loaded.Taxi_Cab_Office_Owned[3] = c.office;
    loaded.Taxi_Cab_Garages[3] = c.garages;
    loaded.Taxi_Cab_Cars[3] = c.cabs;
    const Loaded l = Apply(Record(loaded));
    EXPECT_EQ(l.state.Taxi_Cab_Garages[3], c.keptGarages);
    EXPECT_EQ(l.state.Taxi_Cab_Cars[3], c.keptCabs);
    EXPECT_EQ(l.state.Taxi_Cab_Office_Owned[3], c.office);  // an office is never added or taken away
    EXPECT_EQ(Items(l.report), c.items);
    // Only city 3 changes; the mirror holds the record as it was until the next frame copies the state.
    SavedState expected = loaded;
    expected.Taxi_Cab_Garages[3] = c.keptGarages;
    expected.Taxi_Cab_Cars[3] = c.keptCabs;
    EXPECT_EQ(l.state, expected);
    EXPECT_EQ(l.mirror, loaded);
  }
}

// The first start writes a new game before its prices are drawn: nothing in that file needs repair.
TEST(SaveRepair, ANewGamesNullPriceHistoriesAreNotARepair) {
  SavedState s = RichState();
  s.Month = 0;
  s.Stocks_Owned_Price.assign(18, std::nullopt);
  const Loaded fresh = Apply(Record(s));
  EXPECT_TRUE(Items(fresh.report).empty());
  EXPECT_FALSE(fresh.report.needFreshStockPrices);
  s.Month = 1;  // a game in progress without them needs them drawn
  const Loaded later = Apply(Record(s));
  EXPECT_TRUE(later.report.needFreshStockPrices);
  EXPECT_EQ(Items(later.report), (std::vector<std::pair<std::string, std::string>>{
                                     {"Stocks_Owned_Price", "18 of 18 texts are not price histories (first: element 0): drawn afresh"}}));
}

TEST(SaveRepair, PriceHistoryIsTwelveNumbersJoinedByBars) {
  struct Case {
    Text text;
    bool ok;
  };
  // Twelve numbers need exactly eleven bars, with none at either end. A number may have a minus
  // sign and needs digits on both sides of a point if it has one, so "1." and ".5" fail.
  // Exponents, commas, spaces and empty places fail too. "|1|2|...|11" does have twelve places,
  // but its first is empty.
  const Case cases[] = {
      {"10.00|10.25|10.50|10.75|11.00|11.25|11.50|11.75|12.00|12.25|12.50|12.75", true},
      {"1|2|3|4|5|6|7|8|9|10|11|12", true},
      {"-1.5|0|0.01|4|5|6|7|8|9|10|11|1234567.89", true},
      {"1|2|3|4|5|6|7|8|9|10|11", false},
      {"1|2|3|4|5|6|7|8|9|10|11|12|13", false},
      {"1|2|3|4|5|6|7|8|9|10|11|12|", false},
      {"|1|2|3|4|5|6|7|8|9|10|11", false},
      {"1||3|4|5|6|7|8|9|10|11|12", false},
      {"1.|2|3|4|5|6|7|8|9|10|11|12", false},
      {".5|2|3|4|5|6|7|8|9|10|11|12", false},
      {"1e5|2|3|4|5|6|7|8|9|10|11|12", false},
      {"1,5|2|3|4|5|6|7|8|9|10|11|12", false},
      {" 1|2|3|4|5|6|7|8|9|10|11|12", false},
      {"", false},
      {std::nullopt, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPriceHistory(c.text), c.ok) << c.text.value_or("(null)");
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

// Values the game never writes loaded "as they are" and were saved again. Each is put back in range now, with an
// item naming the member; what the game may hold (cash in hand below 0, the last row of a table) stays.
TEST(SaveRepair, ValuesOutsideTheGamesRangesArePutBackInRange) {
  const GameSystems catalogue = LoadCatalogue(std::filesystem::path(VANTOREL_CONTENT_DIR) / "catalogue.json");
  struct Case {
    const char* name;
    std::function<void(SavedState&)> damage;
    std::function<bool(const SavedState&)> repaired;
    std::string item;  // "member: what"; empty for none
    bool withCatalogue = false;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"a negative month", [](SavedState& s) { s.Month = -1; }, [](const SavedState& s) { return s.Month == 0; },
       "month: -1 is below 0: now 0"},
      {"a negative bank balance", [](SavedState& s) { s.Cash_in_Bank = -5; },
       [](const SavedState& s) { return s.Cash_in_Bank == 0; }, "cash_in_bank: -5 is below 0: now 0"},
      {"cash in hand below 0 is the game's own", [](SavedState& s) { s.Cash_in_Hand = -500; },
       [](const SavedState& s) { return s.Cash_in_Hand == -500; }, ""},
      {"negative months worked", [](SavedState& s) { s.Worked_Jobs[3] = -2; },
       [](const SavedState& s) { return s.Worked_Jobs[3] == 0; },
       "worked_jobs: 1 of 45 below 0 (first: element 3): now 0"},
      {"a negative home debt", [](SavedState& s) { s.Home_Liability[0] = -100; },
       [](const SavedState& s) { return s.Home_Liability[0] == 0; },
       "home_liability: 1 of 13 below 0 (first: element 0): now 0"},
      {"the bank's rate not a number: the new game's",
       [nan](SavedState& s) { s.Bank_Interest_Rate = nan; },
       [](const SavedState& s) { return s.Bank_Interest_Rate == RichState(5).Bank_Interest_Rate; },
       "bank_interest_rate: NaN: now the new game's"},
      {"an infinite auction income", [inf](SavedState& s) { s.Auction_Asset_Income = inf; },
       [](const SavedState& s) { return s.Auction_Asset_Income == 0; }, "auction_asset_income: infinite: now 0"},
      {"job 46 of 45", [](SavedState& s) { s.Current_Job = 46; },
       [](const SavedState& s) { return s.Current_Job == 0; }, "current_job: 46 is not a row (0 to 45): now 0"},
      {"job 45, the last", [](SavedState& s) { s.Current_Job = 45; },
       [](const SavedState& s) { return s.Current_Job == 45; }, ""},
      {"a course of -1", [](SavedState& s) { s.Current_Course = -1; },
       [](const SavedState& s) { return s.Current_Course == 0; }, "current_course: -1 is not a row (0 to 18): now 0"},
      {"food 7 of 7 rows", [](SavedState& s) { s.Current_Food = 7; },
       [](const SavedState& s) { return s.Current_Food == 0; }, "current_food: 7 is not a row (0 to 6): now 0",
       true},
      {"food 6, the last row", [](SavedState& s) { s.Current_Food = 6; },
       [](const SavedState& s) { return s.Current_Food == 6; }, "", true},
      {"clothes 8 of 7", [](SavedState& s) { s.Current_Clothes = 8; },
       [](const SavedState& s) { return s.Current_Clothes == 0; }, "current_clothes: 8 is not a row (0 to 7): now 0",
       true},
      {"auction asset 10 of 10", [](SavedState& s) { s.Auction_Asset_Num = 10; },
       [](const SavedState& s) { return s.Auction_Asset_Num == 0; },
       "auction_asset_num: 10 is not a row (0 to 9): now 0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavedState s = RichState();
    c.damage(s);
    Loaded l;
    l.report = ApplyLoadedRecord(Record(s), l.state, l.mirror, c.withCatalogue ? &catalogue : nullptr);
    EXPECT_TRUE(c.repaired(l.state));
    EXPECT_EQ(l.report.Lines(), c.item.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.item});
    EXPECT_EQ(l.report.told.size(), c.item.empty() ? 0u : 1u);
  }
}

}  // namespace
}  // namespace vantorel
