// Facts of the shipped content that the game relies on: row counts, course roles, the job ladder, a playable
// first month, and that every figure the game derives from a catalogue value fits its 32-bit field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "state/CatalogueLoader.h"

namespace vantorel {
namespace {

// The build must define VANTOREL_CONTENT_DIR as the directory holding the content files; without
// it this does not compile.
const std::filesystem::path kContent = VANTOREL_CONTENT_DIR;

// Loads the catalogue on the first call and shares it read-only with every later test. If loading
// throws, the static stays uninitialised, so each test that calls this tries again and fails with
// the loader's own message.
const GameSystems& Catalogue() {
  static const GameSystems gs = LoadCatalogue(kContent / "catalogue.json");
  return gs;
}

// The same load-once scheme for the starting state.
const SavedState& NewGame() {
  static const SavedState s = LoadNewGameState(kContent / "new_game.json");
  return s;
}

// Cuts at every separator and keeps empty parts, so n separators give n + 1 parts: "a||b" yields
// "a", "" and "b", and an empty text yields one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(sep, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  // The text after the last separator has no separator to end it, so the loop leaves it for this
  // line.
  parts.push_back(text.substr(start));
  return parts;
}

// One keyword of a job requirement with its argument. The keyword decides which table index refers
// to: jobs for exp, courses for edu, stats for stats, equipment for equ.
struct Req {
  std::string keyword;
  int index;
  // Stays 0 for the keywords that take a single number.
  int amount;
};

// The loader has already checked the grammar; this only reads it back.
std::vector<Req> Requirements(const std::string& text) {
  std::vector<Req> out;
  if (text.empty()) return out;
  const std::vector<std::string> tokens = Split(text, '|');
  // Steps over keyword and argument together. "exp|1,0|edu|17" gives {exp, 1, 0} and then {edu,
  // 17, 0}.
  for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
    const std::vector<std::string> f = Split(tokens[i + 1], ',');
    out.push_back({tokens[i], std::stoi(f[0]), f.size() > 1 ? std::stoi(f[1]) : 0});
  }
  return out;
}

// Adds in 64 bits, so a total too large for the game's 32-bit fields shows up as a large number
// instead of overflowing here.
int64_t SumOf(const std::vector<int32_t>& v) {
  int64_t s = 0;
  for (int32_t x : v) s += x;
  return s;
}

// The table must not be empty, since the end iterator would be dereferenced. The result is
// widened, so products built from it are computed in 64 bits.
int64_t MaxOf(const std::vector<int32_t>& v) { return *std::max_element(v.begin(), v.end()); }

TEST(ContentCatalogue, LoadsAndHasTheRowCountsTheGameReliesOn) {
  const GameSystems& gs = Catalogue();
  // Sizes are gathered by table name, because the tables hold different element types and cannot
  // share one container.
  std::map<std::string, size_t> rows;
  GameSystems::VisitTables(
      gs, [&](const TableInfo& info, const auto& t) { rows[std::string(info.name)] = t.size(); });
  // Equal bounds demand an exact count; the others leave room for content to grow.
  const struct {
    const char* table;
    size_t least, most;
  } expected[] = {
      {"Names_Jobs", 40, 45},    {"Names_Courses", 18, 18}, {"Names_Food", 5, 100},
      {"Names_Clothes", 5, 100}, {"Names_Home", 13, 13},    {"Names_Cars", 17, 17},
      {"Names_Bikes", 12, 12},   {"Names_Boats", 16, 16},   {"Names_Planes", 13, 13},
      {"Names_Pets", 20, 20},    {"Names_Cameras", 8, 8},   {"Names_RareItems", 14, 14},
      {"Names_Stats", 2, 2},     {"Names_Equ", 2, 2},       {"Num_Assets", 8, 100},
      {"Names_Assets", 8, 100},  {"Stocks", 18, 18},        {"Names_Cities", 21, 21},
      {"Icons", 2, 2},
  };
  for (const auto& e : expected) {
    // Stops before the lookups below, where operator[] would quietly insert a size of 0 for a
    // misspelt table name.
    ASSERT_TRUE(rows.count(e.table)) << e.table;
    EXPECT_GE(rows[e.table], e.least) << e.table;
    EXPECT_LE(rows[e.table], e.most) << e.table;
  }
  // The loader only requires that names are not fewer than counts. The shipped content must match
  // exactly, and other tests here index names by asset row.
  EXPECT_EQ(gs.Names_Assets.size(), gs.Num_Assets.size());
  EXPECT_EQ(gs.Req_Assets.size(), gs.Num_Assets.size());
  // Order matters: row 0 is the icon for an unmet requirement and row 1 for a met one.
  EXPECT_EQ(gs.Icons, (std::vector<std::string>{"req_not_met", "req_met"}));
}

TEST(ContentCatalogue, NamesAreGivenAndDistinctWithinEachTable) {
  GameSystems::VisitTables(Catalogue(), [](const TableInfo& info, const auto& t) {
    // The visitor is instantiated for integer tables too, and their elements could not bind to a
    // string; if constexpr drops the body for them.
    if constexpr (std::is_same_v<std::decay_t<decltype(t)>, std::vector<std::string>>) {
      // Leaves the visitor for this table only, passing over text tables such as Stocks and Icons
      // that are not name lists.
      if (!info.name.starts_with("Names_")) return;
      std::set<std::string> seen;
      for (const std::string& name : t) {
        EXPECT_FALSE(name.empty()) << info.name;
        EXPECT_TRUE(seen.insert(name).second) << info.name << " repeats " << name;
      }
    }
  });
}

TEST(ContentCatalogue, CoursesThatOpenFeaturesSitAtTheirFixedRows) {
  const GameSystems& gs = Catalogue();
  // Pairs a fixed row with a word its course name must contain, so names can be reworded but
  // courses cannot be reordered freely.
  const struct {
    size_t row;
    const char* nameHas;
  } roles[] = {
      {0, "Driving"},   {4, "Pilot"},         {8, "Real Estate"}, {9, "Stock"},
      {12, "Business"}, {15, "Social Media"}, {16, "Boat"},       {17, "Pet"},
  };
  for (const auto& r : roles)
    EXPECT_NE(gs.Names_Courses[r.row].find(r.nameHas), std::string::npos)
        << "course row " << r.row << " is " << gs.Names_Courses[r.row];
  for (size_t c = 0; c < gs.Names_Courses.size(); ++c) {
    EXPECT_GT(gs.Course_Amount[c], 0) << gs.Names_Courses[c];
    EXPECT_GT(gs.Course_Time[c], 0) << gs.Names_Courses[c];
  }
}

TEST(ContentCatalogue, JobRequirementsUseEveryKeywordAndBothStatsAndBothEquipments) {
  std::set<std::string> used;
  for (const std::string& text : Catalogue().Main_Req_Jobs)
    for (const Req& r : Requirements(text)) {
      used.insert(r.keyword);
      // Adds a second entry with the index attached, such as "stats1", so the set shows both that
      // a keyword is used and which rows it is used with.
      if (r.keyword == "stats" || r.keyword == "equ") used.insert(r.keyword + std::to_string(r.index));
    }
  for (const char* k : {"exp", "edu", "stats", "equ", "stats0", "stats1", "equ0", "equ1"})
    EXPECT_TRUE(used.count(k)) << k << " is used by no job";
}

TEST(ContentCatalogue, JobsFormLaddersFromEntryLevelToExecutive) {
  const GameSystems& gs = Catalogue();
  for (size_t j = 0; j < gs.Names_Jobs.size(); ++j) {
    EXPECT_GT(gs.Salary_Jobs[j], 0) << gs.Names_Jobs[j];
    for (const Req& r : Requirements(gs.Main_Req_Jobs[j])) {
      if (r.keyword != "exp") continue;
      // Experience is asked in an earlier, lower-paid job, so every ladder can be climbed from its foot.
      EXPECT_LT(static_cast<size_t>(r.index), j) << gs.Names_Jobs[j];
      // Together with the index check this rules out cycles: each exp step leads to a lower row
      // and a lower salary, so following the steps must end at a job that asks for no experience.
      EXPECT_LT(gs.Salary_Jobs[r.index], gs.Salary_Jobs[j]) << gs.Names_Jobs[j];
      EXPECT_GE(r.amount, 1) << gs.Names_Jobs[j];
    }
  }
  EXPECT_LE(*std::min_element(gs.Salary_Jobs.begin(), gs.Salary_Jobs.end()), 1500);
  EXPECT_GE(MaxOf(gs.Salary_Jobs), 100000);
}

TEST(ContentCatalogue, EntryJobPaysForTheCheapestLifeWithMoneyToSpare) {
  const GameSystems& gs = Catalogue();
  EXPECT_EQ(gs.Food_Amount[0], 0);  // row 0 is never charged; the panel must not show a cost
  int64_t cheapestHome = std::numeric_limits<int64_t>::max();
  // A home is counted at one and a half times its rent in integer arithmetic, so a rent of 401
  // counts as 401 + 200 = 601.
  for (int32_t r : gs.Home_Rent_Amount) cheapestHome = std::min<int64_t>(cheapestHome, r + r / 2);
  const int64_t cheapestClothes = *std::min_element(gs.Clothes_Amount.begin(), gs.Clothes_Amount.end());
  // Food is left out because row 0 costs nothing. If living came to 600, a salary of 800 would
  // leave 200, exactly its quarter, and pass; 700 would leave 100 against 175 and fail.
  const int64_t living = cheapestHome + cheapestClothes;

  int entryJobs = 0;
  for (size_t j = 0; j < gs.Names_Jobs.size(); ++j) {
    if (!gs.Main_Req_Jobs[j].empty()) continue;
    ++entryJobs;
    // A quarter of the pay left over lets a new player save for the first course.
    EXPECT_GE(gs.Salary_Jobs[j] - living, gs.Salary_Jobs[j] / 4) << gs.Names_Jobs[j];
  }
  // Without this the loop could skip every job and the test would pass having checked nothing.
  EXPECT_GE(entryJobs, 1);
}

TEST(ContentCatalogue, OnlyCompaniesFromRowSevenPayDividends) {
  const GameSystems& gs = Catalogue();
  ASSERT_EQ(gs.StockRecords.size(), 18u);
  for (size_t k = 0; k < gs.StockRecords.size(); ++k) {
    if (k < 7)
      EXPECT_EQ(gs.StockRecords[k].dividend, 0) << gs.StockRecords[k].name;
    else
      EXPECT_GT(gs.StockRecords[k].dividend, 0) << gs.StockRecords[k].name;
  }
}

TEST(ContentCatalogue, EveryFigureTheGameDerivesFitsItsThirtyTwoBitField) {
  const GameSystems& gs = Catalogue();
  // The largest holdings the figures below assume. Raising a limit in the game without raising it
  // here would leave the larger totals unchecked.
  const int64_t kMaxShares = 10000000, kMaxGarages = 50, kMaxCabs = 250;
  std::vector<std::pair<std::string, int64_t>> figures;
  // Records amount x factor for each row under a readable label and requires the amount to be
  // positive. The amount is widened before multiplying, so an excessive product is recorded at its
  // true size.
  auto each = [&](const std::string& what, const std::vector<int32_t>& amounts, int64_t factor) {
    for (size_t i = 0; i < amounts.size(); ++i) {
      EXPECT_GT(amounts[i], 0) << what << " row " << i;
      figures.push_back({what + " row " + std::to_string(i), int64_t{amounts[i]} * factor});
    }
  };
  // Row by row: shop prices, running costs, followers and asset values; home, office, salary and fee figures.
  for (const auto& [name, amounts, factors] :
       std::vector<std::tuple<std::string, std::vector<int32_t>, std::vector<int64_t>>>{
           {"car", gs.Cars_Amount, {1000, 100, 10, 500}},
           {"bike", gs.Bikes_Amount, {1}},
           {"boat", gs.Boats_Amount, {1000, 100, 10, 500}},
           {"plane", gs.Planes_Amount, {10000, 1000, 100, 5000}},
           {"pet", gs.Pets_Amount, {1000, 100, 10, 500}},
           {"camera", gs.Cameras_Amount, {100, 10, 50}},
           {"rare item", gs.RareItems_Amount, {1000000, 1000, 10000, 500000}},
           {"home", gs.Home_Rent_Amount, {500, 400, 2000, 2}},
           {"office", gs.City_Office_Amount, {1000}},
           {"salary", gs.Salary_Jobs, {1}},
           {"course fee", gs.Course_Amount, {1}},
       })
    for (int64_t f : factors) each(name + " x" + std::to_string(f), amounts, f);

  // Owning everything at once: the subtotals the game keeps in 32 bits.
  figures.push_back({"car costs", SumOf(gs.Cars_Amount) * 100});
  // Sums are tested apart from single rows, because each row can fit while the total for owning
  // them all does not.
  figures.push_back({"car values", SumOf(gs.Cars_Amount) * 500});
  figures.push_back({"boat values", SumOf(gs.Boats_Amount) * 500});
  figures.push_back({"plane values", SumOf(gs.Planes_Amount) * 5000});
  figures.push_back({"pet values", SumOf(gs.Pets_Amount) * 500});
  figures.push_back({"rare item income", SumOf(gs.RareItems_Amount) * 1000});
  figures.push_back({"home rent income", SumOf(gs.Home_Rent_Amount) * 2});
  figures.push_back({"homes value", SumOf(gs.Home_Rent_Amount) * 500});
  figures.push_back({"asset units", SumOf(gs.Num_Assets)});
  // The first expense terms are added in 32 bits before the rest joins in 64.
  figures.push_back({"first expense sum", MaxOf(gs.Food_Amount) + MaxOf(gs.Clothes_Amount) +
                                              MaxOf(gs.Course_Amount) + MaxOf(gs.Home_Rent_Amount) * 3 / 2 +
                                              MaxOf(gs.Home_Rent_Amount) * 2000 / 1200 +
                                              SumOf(gs.Cars_Amount) * 100 + SumOf(gs.Bikes_Amount) / 10 +
                                              SumOf(gs.Boats_Amount) * 100});
  // Followers are capped for growth just below 200 million; everything owned adds on top of that.
  figures.push_back({"follower total", int64_t{200000000} + MaxOf(gs.Food_Followers) +
                                           MaxOf(gs.Clothes_Followers) + MaxOf(gs.Home_Followers) +
                                           SumOf(gs.Cars_Amount) * 10 + SumOf(gs.Boats_Amount) * 10 +
                                           SumOf(gs.Bikes_Amount) / 100 + SumOf(gs.Planes_Amount) * 100 +
                                           SumOf(gs.Pets_Amount) * 10 + SumOf(gs.RareItems_Amount) * 10000});
  // A full taxi business in the dearest city.
  const int64_t office = MaxOf(gs.City_Office_Amount) * 1000;
  // Divisions come first and truncate. For an office figure of 100000, income is 500 x 250 =
  // 125000.
  figures.push_back({"taxi income", office / 200 * kMaxCabs});
  // For the same office: 2500 + 50 x 200 + 2 x 250 x 250 = 137500.
  figures.push_back(
      {"taxi costs", office / 40 + kMaxGarages * (office / 500) + 2 * (office / 400) * kMaxCabs});
  // Again for 100000: 50000 + 50 x 2500 + 250 x 1250 = 487500, the largest of the three taxi
  // figures.
  figures.push_back(
      {"taxi business value", office / 2 + kMaxGarages * (office / 40) + kMaxCabs * (office / 80)});
  for (size_t k = 0; k < gs.StockRecords.size(); ++k) {
    const StockRecord& s = gs.StockRecords[k];
    figures.push_back({s.name + " price in cents", int64_t{s.high} * 100});
    // With ten million shares, a dividend of 214 is the highest that fits 32 bits.
    figures.push_back({s.name + " dividend on the most shares", int64_t{s.dividend} * kMaxShares});
  }
  for (size_t a = 0; a < gs.AssetRanges.size(); ++a) {
    // The top of the range gives the dearest possible asset. The factor 22 below is the tightest
    // of its three checks: 22 x 100 x high fits only up to a high of 976128.
    const int64_t cost = int64_t{gs.AssetRanges[a].high} * 100;
    figures.push_back({gs.Names_Assets[a] + " cost", cost});
    figures.push_back({gs.Names_Assets[a] + " mortgage x4", cost * 4});
    // Annual return: the monthly income (at most 0.22 / 12 of the cost) times 1200.
    figures.push_back({gs.Names_Assets[a] + " annual return numerator", cost * 22});
  }
  // Checks everything in one place after collecting it, so a single run lists each figure that
  // does not fit, by label.
  for (const auto& [what, value] : figures) {
    EXPECT_LE(value, std::numeric_limits<int32_t>::max()) << what;
    EXPECT_GE(value, 0) << what;
  }
}

TEST(ContentNewGame, StartsAFreshGameThatTheCatalogueCanServe) {
  const SavedState& s = NewGame();
  const GameSystems& gs = Catalogue();
  EXPECT_EQ(s.Month, 0);
  EXPECT_TRUE(s.Assets.empty());
  EXPECT_TRUE(s.Liabilities.empty());
  EXPECT_EQ(s.Current_Job, 0);
  EXPECT_EQ(s.Current_Home, 0);
  EXPECT_EQ(s.Current_Clothes, 0);
  EXPECT_EQ(s.Current_Course, 0);
  // Must come before the cast on the next line, which would turn a negative row into a huge
  // unsigned number and hide the real cause.
  EXPECT_GE(s.Current_Food, 0);
  EXPECT_LT(static_cast<size_t>(s.Current_Food), gs.Names_Food.size());
  // The name starts as an empty text and not as null, a difference the optional type preserves.
  EXPECT_EQ(s.Player_Name, std::optional<std::string>(""));
  for (const Text& t : s.History_Items) EXPECT_FALSE(t.has_value());
  for (const Text& t : s.Stocks_Owned_Price) EXPECT_FALSE(t.has_value());
  for (int32_t v : s.Taxi_Cab_Income) EXPECT_LT(v, 150);  // so the start draws the taxi values
  EXPECT_GT(s.Cash_in_Hand, 0);
  EXPECT_GE(s.Bank_Interest_Rate, 0.0066666664f);
  EXPECT_LE(s.Bank_Interest_Rate, 0.025f);
  VisitSavedFields(s, [](const FieldInfo& f, const auto& v) {
    // Chooses at compile time the fields that have a size, since plain numbers and flags have
    // none. The run-time IsArray test then leaves out the string lists, which have a size but no
    // fixed length.
    if constexpr (requires { v.size(); }) {
      if (f.IsArray()) {
        EXPECT_EQ(v.size(), static_cast<size_t>(f.length)) << f.stateName;
      }
    }
  });
}

}  // namespace
}  // namespace vantorel
