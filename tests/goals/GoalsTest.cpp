// Goals, trends and the undo ring: the goal conditions, what the side files keep across a restart, the ring's
// bounds, and side files that are missing, damaged or not files at all.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScratchDir.h"
#include "SpecialFiles.h"
#include "TestGame.h"
#include "goals/GoalBook.h"
#include "goals/GoalRules.h"
#include "goals/SideFile.h"
#include "goals/Trends.h"
#include "goals/UndoRing.h"
#include "state/CatalogueLoader.h"

namespace vantorel::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// ------------------------------------------------------------------------------------------ goal conditions

class GoalConditions : public ::testing::Test {
 protected:
  // Both files come from the shipped content, so the expected numbers in these tests follow that
  // content. gtest builds a new fixture for each test, so both are read again every time.
  GoalConditions()
      : cat(LoadCatalogue(fs::path(VANTOREL_CONTENT_DIR) / "catalogue.json")),
        fresh(LoadNewGameState(fs::path(VANTOREL_CONTENT_DIR) / "new_game.json")) {}
  GameSystems cat;
  // Kept as a template: the tests copy it and change the copy.
  SavedState fresh;
};

// Each row changes a new game in one way, turns the measured value into progress, then asks an
// empty book whether the goal is reached. The two answers must agree: one goal reported at full
// progress and none below it.
TEST_F(GoalConditions, EachMeasureReadsTheStateAndMeetsItsTarget) {
  using goals::Measure;
  const struct Case {
    const char* what;
    Measure measure;
    int64_t target;
    std::function<void(SavedState&)> setUp;
    // The share of the target reached, held between 0 and 1: 1,200 of pay against 5,000 is 0.24,
    // and cash of -5,000 counts as 0. A negative entry marks the row whose value the loop works
    // out from the catalogue.
    double progress;
  } cases[] = {
      {"no job", Measure::HasJob, 1, [](SavedState&) {}, 0},
      {"a job", Measure::HasJob, 1, [](SavedState& s) { s.Current_Job = 1; }, 1},
      {"a Dishwasher's pay against 5,000", Measure::Salary, 5000, [](SavedState& s) { s.Current_Job = 1; }, 0.24},
      {"the top job", Measure::Salary, 250000, [](SavedState& s) { s.Current_Job = 45; }, 1},
      {"9 of 18 courses", Measure::CoursesCompleted, 18,
       [](SavedState& s) { for (int i = 0; i < 9; ++i) s.Course_Completed[i] = true; }, 0.5},
      {"every home", Measure::HomesOwned, 13, [](SavedState& s) { s.Home_Owned.assign(13, true); }, 1},
      {"one family of seven", Measure::ShopFamilies, 7, [](SavedState& s) { s.Pets_Owned[4] = true; }, 1.0 / 7},
      {"all seven families", Measure::ShopFamilies, 7,
       [](SavedState& s) {
         // One item in every family. The row before owns a single pet and scores 1 of 7, so it is
         // families that count here.
         s.Cars_Owned[0] = s.Bikes_Owned[0] = s.Boats_Owned[0] = s.Planes_Owned[0] = true;
         s.Pets_Owned[0] = s.Cameras_Owned[0] = s.RareItems_Owned[0] = true;
       },
       1},
      {"21 offices", Measure::TaxiOffices, 21, [](SavedState& s) { s.Taxi_Cab_Office_Owned.assign(21, true); }, 1},
      {"cabs over two cities", Measure::TaxiCabs, 1000,
       [](SavedState& s) { s.Taxi_Cab_Cars[0] = 250, s.Taxi_Cab_Cars[7] = 250; }, 0.5},
      {"an auction asset", Measure::AuctionAssets, 1, [](SavedState& s) { s.Assets = {"3|800|0.0125|no"}; }, 1},
      {"shares in 6 of 18", Measure::CompaniesHeld, 18,
       [](SavedState& s) { for (int i = 0; i < 6; ++i) s.Stocks_Owned[i] = 1; }, 1.0 / 3},
      {"the bank", Measure::BankBalance, 1000000, [](SavedState& s) { s.Cash_in_Bank = 250000; }, 0.25},
      {"an overdrawn life", Measure::NetWorth, 1000000, [](SavedState& s) { s.Cash_in_Hand = -5000; }, 0},
      {"cash and the bank", Measure::NetWorth, 1000000,
       [](SavedState& s) { s.Cash_in_Hand = 400000, s.Cash_in_Bank = 600000; }, 1},
      {"a home less its mortgage", Measure::NetWorth, 1000000,
       [](SavedState& s) {
         // The home adds 500 times its monthly rent to the net worth, and the debt of 1,000 comes
         // off.
         s.Home_Owned[0] = s.Home_Mortgage[0] = true;
         s.Home_Liability[0] = 1000;
       },
       -1},  // worked out below
      {"months", Measure::Months, 120, [](SavedState& s) { s.Month = 30; }, 0.25},
  };
  for (const Case& c : cases) {
    SavedState s = fresh;
    // Cash that a new game starts with would count towards the net worth rows, so it is cleared
    // before the row sets its own.
    s.Cash_in_Hand = 0;
    c.setUp(s);
    const int64_t value = goals::MeasureValue(c.measure, s, cat, {});
    double expected = c.progress;
    // Taken from the catalogue so that a changed rent does not break the row. A rent of 300 gives
    // 300 * 500 - 1000 = 149,000, which is 0.149 of the million.
    if (expected < 0) expected = goals::Progress(int64_t{cat.Home_Rent_Amount[0]} * 500 - 1000, c.target);
    EXPECT_NEAR(goals::Progress(value, c.target), expected, 1e-9) << c.what;
    // All rows use the goal id "g", and a book reports a goal only once, so a book shared between
    // rows would hide later successes.
    goals::GoalBook book;
    bool changed = false;
    const std::vector<goals::Goal> goal{{"g", "G", c.measure, c.target}};
    EXPECT_EQ(book.Check(goal, s, cat, {}, &changed).size(), expected >= 1 ? 1u : 0u) << c.what;
  }
}

// A cleared mortgage looks the same in the state as one never taken, so the book itself has to
// remember having seen the debt. The test walks through no debt, debt, a restart, repayment and a
// second debt.
TEST_F(GoalConditions, APaidOffGoalNeedsADebtSeenEarlierAndStaysReached) {
  const std::vector<goals::Goal> goal{{"paid", "Pay it off", goals::Measure::HomeMortgageCleared, 1}};
  goals::GoalBook book;
  bool changed = false;
  SavedState s = fresh;
  EXPECT_TRUE(book.Check(goal, s, cat, {}, &changed).empty()) << "never in debt is not paid off";
  s.Home_Owned[2] = s.Home_Mortgage[2] = true;
  s.Home_Liability[2] = 90000;
  EXPECT_TRUE(book.Check(goal, s, cat, {}, &changed).empty());
  // The flag is set although no goal was reached: what the book remembers has changed, and that
  // has to be stored as well.
  EXPECT_TRUE(changed) << "the debt is remembered";
  // The memory crosses a restart through the side file's contents.
  goals::GoalBook reread = goals::GoalBook::FromJson(book.ToJson());
  s.Home_Mortgage[2] = false;
  s.Home_Liability[2] = 0;
  // A month unlike any other number here, so that the month read back below can only come from
  // this check.
  s.Month = 40;
  EXPECT_EQ(reread.Check(goal, s, cat, {}, &changed).size(), 1u);
  EXPECT_EQ(reread.ReachedMonth("paid"), 40);
  // Reached stays reached, whatever the state does next.
  s.Home_Mortgage[2] = true;
  s.Home_Liability[2] = 5;
  // Check returns only goals newly reached in that call, while Reached also answers for earlier
  // ones. The new debt neither reports the goal again nor takes it back.
  EXPECT_TRUE(reread.Check(goal, s, cat, {}, &changed).empty());
  EXPECT_TRUE(reread.Reached("paid"));
}

// At least twenty goals must load, and each of the fourteen measures listed must be used by one of
// them. TaxiCabs and Months are not in the list, so the content may do without them.
TEST(GoalContent, TheShippedGoalsLoadAndCoverEveryFeature) {
  const std::vector<goals::Goal> all = goals::LoadGoals(fs::path(VANTOREL_CONTENT_DIR) / "goals.json");
  EXPECT_GE(all.size(), 20u);
  std::set<goals::Measure> measures;
  for (const goals::Goal& g : all) measures.insert(g.measure);
  using M = goals::Measure;
  for (M m : {M::HasJob, M::Salary, M::CoursesCompleted, M::HomesOwned, M::HomeMortgageCleared, M::NetWorth,
              M::Followers, M::ShopFamilies, M::TaxiOffices, M::AuctionAssets, M::LoanCleared, M::CompaniesHeld,
              M::BankBalance, M::Charity})
    EXPECT_TRUE(measures.count(m)) << static_cast<int>(m);
}

// Each text breaks one rule: the outer shape, a known measure, a target above 0, unique ids, and
// an id that is not blank. The error has to be a ContentError whose message contains the given
// words.
TEST(GoalContent, AFaultyGoalsFileNamesTheGoalAndTheFault) {
  ScratchDir dir;
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"[]", "expected {\"goals\""},
      {R"({"goals":[{"id":"a","title":"A","measure":"wealth","target":1}]})", "goal \"a\": unknown measure"},
      {R"({"goals":[{"id":"a","title":"A","measure":"months","target":0}]})", "\"target\""},
      {R"({"goals":[{"id":"a","title":"A","measure":"months","target":1},{"id":"a","title":"B","measure":"months","target":2}]})",
       "used twice"},
      {R"({"goals":[{"id":"","title":"A","measure":"months","target":1}]})", "\"id\""},
  };
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before LoadGoals opens the file.
    std::ofstream(dir / "goals.json") << c.text;
    try {
      goals::LoadGoals(dir / "goals.json");
      // Reached only when the faulty file loads without an exception.
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// ---------------------------------------------------------------------------------------------------- trends

TEST(TrendsSeries, EveryMonthUpToTheLimitThenTheOlderHalfThinned) {
  goals::Trends t;
  // Exactly 1,200 months fit without any thinning, which the size check below confirms; the next
  // one makes the series thin itself.
  for (int32_t m = 1; m <= 1200; ++m) t.Append({m, m, 2 * m, 3, 4});
  ASSERT_EQ(t.Points().size(), 1200u);
  t.Append({1201, 0, 0, 0, 0});
  const auto& p = t.Points();
  EXPECT_LE(p.size(), goals::Trends::kMaxPoints);
  EXPECT_EQ(p.front().month, 1) << "the first month stays";
  EXPECT_EQ(p.back().month, 1201);
  // The newest months are still one apart; the oldest two apart.
  EXPECT_EQ(p[p.size() - 2].month, 1200);
  // Month 2 is gone and month 3 follows month 1: every second point of the older part was dropped,
  // while 1200 and 1201 at the end are still neighbours.
  EXPECT_EQ(p[1].month, 3);
  // Thinning must not disturb the order, since a series whose months do not rise is refused when
  // it is read from a file.
  for (size_t i = 1; i < p.size(); ++i) ASSERT_LT(p[i - 1].month, p[i].month);
  // A long life stays bounded.
  for (int32_t m = 1202; m <= 6000; ++m) t.Append({m, 0, 0, 0, 0});
  // Another 4,799 months make the series thin itself again and again, and the first month has to
  // survive every round.
  EXPECT_LE(t.Points().size(), goals::Trends::kMaxPoints);
  EXPECT_EQ(t.Points().front().month, 1);
  // A thinned series has gaps between its months, and the check applied to files must still accept
  // it.
  EXPECT_EQ(goals::Trends::Validate(t.ToJson()), "");
}

// Appending a month at or before the last one drops the points from that month on and then adds
// the new one: 1 to 5 followed by 3 leaves 1, 2 and the new 3.
TEST(TrendsSeries, AMonthTakenBackReplacesWhatCameAfter) {
  goals::Trends t;
  for (int32_t m = 1; m <= 5; ++m) t.Append({m, 10 * m, 0, 0, 0});
  t.Append({3, 999, 0, 0, 0});
  ASSERT_EQ(t.Points().size(), 3u);
  EXPECT_EQ(t.Points().back().cash, 999);
}

TEST(TrendsSeries, AFileThatIsNotATrendsFileIsRefused) {
  // In turn: lists of unequal length, months that go backwards, text in place of a number, no
  // expenses list, an array in place of an object, and a number too large for a signed 64-bit
  // integer.
  for (const char* text : {R"({"month":[1,2],"cash":[1],"netWorth":[1,2],"income":[1,2],"expenses":[1,2]})",
                           R"({"month":[2,1],"cash":[1,2],"netWorth":[1,2],"income":[1,2],"expenses":[1,2]})",
                           R"({"month":[1],"cash":["1"],"netWorth":[1],"income":[1],"expenses":[1]})",
                           R"({"month":[1],"cash":[1],"netWorth":[1],"income":[1]})", "[1,2]",
                           R"({"month":[1],"cash":[18446744073709551615],"netWorth":[1],"income":[1],"expenses":[1]})"})
    EXPECT_NE(goals::Trends::Validate(json::parse(text)), "") << text;
}

// ------------------------------------------------------------------------------------------ the whole game

// Games started one after another on one data folder, as a player restarts.
class GoalsGame : public ::testing::Test {
 protected:
  // Closes the running game, if there is one, and opens a new one on the same folders, so whatever
  // the new game knows came from disk. The fixed seed keeps runs repeatable.
  void Start(uint64_t seed = 11) {
    // The console refers to the game, so it goes first. The old game is gone before the new one
    // opens the same data folder.
    console.reset();
    game.reset();
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = seed;
    game = std::make_unique<Game>(options);
    game->Start();
    console = std::make_unique<Console>(*game);
  }
  // A command that gives no line comes back as empty text, so a test comparing with "ok" fails
  // there instead of throwing.
  std::string Run(const std::string& line) { return console->Execute(line).line.value_or(""); }
  // Looked up through the current game at each call. A reference kept from before Start would
  // point into a game that no longer exists.
  SavedState& s() { return game->store.state; }
  // A named player with a job, a home and clothes, ready to advance.
  void Ready() {
    ASSERT_EQ(Run("type PlayerNamePanel.textField Ann"), "ok");
    ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
    // Written straight into the state, past the panels and their conditions. These selectors count
    // from 1, and 0 means none chosen.
    s().Current_Job = 1;
    s().Current_Home = 1;
    s().Current_Clothes = 1;
  }
  void Advance() {
    const int32_t before = s().Month;
    ASSERT_EQ(Run("frame 1 11"), "ok");
    ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
    // When the month is refused, the game's notices say why, so they are printed with the failure.
    ASSERT_EQ(s().Month, before + 1) << ::testing::PrintToString(game->play.TakeNotices());
    // Tests that restart right after Advance rely on this frame, because the month is written to
    // disk in it.
    ASSERT_EQ(Run("frame"), "ok");  // the save
  }
  json Goals() { return json::parse(Run("goals")); }
  json Trends() { return json::parse(Run("trends")); }
  // An unknown id gives a null value, which equals neither true nor false, so a misspelt id cannot
  // pass a check by accident.
  json GoalById(const std::string& id) {
    for (const json& g : Goals())
      if (g["id"] == id) return g;
    return nullptr;
  }
  fs::path Data(const std::string& name) { return dir / "data" / name; }

  // Members are destroyed in reverse order, so the console and the game are closed before the
  // folder they work in is removed.
  ScratchDir dir;
  std::unique_ptr<Game> game;
  std::unique_ptr<Console> console;
};

TEST_F(GoalsGame, APurchaseReachesAGoalAtOnceAndAToastTellsIt) {
  Start();
  Ready();
  s().Cash_in_Hand = 10'000'000;
  s().Course_Completed[0] = true;  // the driving licence
  EXPECT_EQ(GoalById("first-car")["done"], false);
  // A purchase takes three steps: open the panel, choose the car, then confirm the trade.
  ASSERT_EQ(Run("call GamePlay.CarsPanelOn"), "ok");
  ASSERT_EQ(Run("call CarsSelect.PurchaseCar 0"), "ok");
  ASSERT_EQ(Run("call CarsBuySell.CarsBuySellTransaction"), "ok");
  ASSERT_TRUE(s().Cars_Owned[0]);
  const json car = GoalById("first-car");
  EXPECT_EQ(car["done"], true);
  // No month has been advanced, so the goal was noticed at the purchase itself and not at a
  // month's end.
  EXPECT_EQ(car["month"], 0);
  EXPECT_EQ(Run("shown GoalsToast"), "true");
  EXPECT_NE(Run("text GoalsToast.Text").find("Buy a car"), std::string::npos);
  // The toast is not one of the game's notices: those stay the rules' own.
  for (const std::string& n : game->play.TakeNotices()) EXPECT_EQ(n.find("Goal"), std::string::npos) << n;
  // The toast takes itself away as frames pass; nothing is pressed to close it.
  ASSERT_EQ(Run("frame 1 5"), "ok");
  EXPECT_EQ(Run("shown GoalsToast"), "false");
}

TEST_F(GoalsGame, GoalsAndTrendsAreKeptAcrossARestart) {
  Start();
  Ready();
  for (int i = 0; i < 4; ++i) Advance();
  // The raw text is kept because the comparison after the restart is byte for byte. Parsed values
  // would not show a change in key order, as nlohmann::json sorts its keys.
  const std::string trendsText = Run("trends");
  const json trends = json::parse(trendsText);
  ASSERT_EQ(trends["month"], json({1, 2, 3, 4}));
  EXPECT_EQ(trends["cash"].back(), s().Cash_in_Hand);
  EXPECT_EQ(trends["income"].back(), game->play.TotalIncome);
  EXPECT_EQ(GoalById("first-job")["done"], true);
  const std::string goals = Run("goals");
  Start();
  EXPECT_EQ(Run("trends"), trendsText);
  EXPECT_EQ(Run("goals"), goals);
  // The restored series has to be continued, not begun again: month 5 joins the four from before
  // the restart.
  Advance();
  EXPECT_EQ(Trends()["month"], json({1, 2, 3, 4, 5}));
  // The key order the console promises.
  EXPECT_EQ(Run("trends").rfind("{\"month\":[", 0), 0u);
  EXPECT_EQ(Run("goals").rfind("[{\"id\":\"first-job\",\"title\":", 0), 0u);
}

// Before each advance the month being left is kept, up to three of them. After five advances those
// are months 4, 3 and 2, and each undo uses up the newest.
TEST_F(GoalsGame, TheUndoRingKeepsThreeMonthsAndAnUndoOutlivesARestart) {
  Start();
  Ready();
  EXPECT_EQ(Run("undo"), "error: no month is kept to undo");
  const int64_t cashAtStart = s().Cash_in_Hand;
  for (int i = 0; i < 5; ++i) Advance();
  // A second ring opened on the same folder counts what is on disk, not what the running game
  // holds in memory.
  EXPECT_EQ(goals::UndoRing(dir / "data").Count(), 3u);
  // The copies lie in folders numbered from 1, the newest first, so three copies leave no folder
  // 4.
  EXPECT_FALSE(fs::exists(Data("undo/4")));
  // A purchase made in month 4 before the last advance is part of what undo goes back to.
  EXPECT_EQ(Run("undo"), "ok");
  EXPECT_EQ(s().Month, 4);
  EXPECT_EQ(Run("get Month"), "4");
  EXPECT_EQ(Run("text GamePlay.Date"), "\"Month 4\"") << "the main screen shows it";
  EXPECT_EQ(Trends()["month"].back(), 4);
  // On disk too: a restart comes back in month 4.
  Start();
  EXPECT_EQ(s().Month, 4);
  EXPECT_EQ(Trends()["month"].back(), 4);
  EXPECT_EQ(Run("undo"), "ok");
  EXPECT_EQ(s().Month, 3);
  EXPECT_EQ(Run("undo"), "ok");
  EXPECT_EQ(s().Month, 2);
  EXPECT_EQ(Run("undo"), "error: no month is kept to undo");
  EXPECT_EQ(s().Month, 2);
  // Two months of pay and costs lie between the start and month 2, so equal cash would mean that
  // the wrong copy was restored.
  EXPECT_NE(s().Cash_in_Hand, cashAtStart);
  // And the game plays on from there, keeping months again.
  Advance();
  EXPECT_EQ(goals::UndoRing(dir / "data").Count(), 1u);
}

// From month 2 the menu offers month 1. The first pass leaves the question with the back key, and
// the second confirms it.
TEST_F(GoalsGame, TheMenuAsksBeforeUndoingAndTheBackKeyClosesIt) {
  Start();
  Ready();
  Advance();
  Advance();
  ASSERT_EQ(Run("press GoalsBar.MenuButton"), "ok");
  ASSERT_EQ(Run("press GoalsMenu.UndoButton"), "ok");
  EXPECT_NE(Run("text UndoConfirm.Text").find("month 1"), std::string::npos);
  EXPECT_EQ(s().Month, 2) << "nothing undone before the confirmation";
  ASSERT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("shown UndoConfirm"), "false");
  ASSERT_EQ(Run("press GoalsBar.MenuButton"), "ok");
  ASSERT_EQ(Run("press GoalsMenu.UndoButton"), "ok");
  ASSERT_EQ(Run("press UndoConfirm.YesButton"), "ok");
  EXPECT_EQ(s().Month, 1);
  EXPECT_EQ(Run("shown UndoConfirm"), "false");
}

TEST_F(GoalsGame, TheGoalsAndTrendsPanelsShowProgressAndTheChosenSeries) {
  Start();
  Ready();
  for (int i = 0; i < 3; ++i) Advance();
  ASSERT_EQ(Run("press GoalsBar.GoalsButton"), "ok");
  EXPECT_EQ(Run("text GoalsPanel.Row.Title"), "\"Get your first job\"");
  EXPECT_EQ(Run("text GoalsPanel.Row.Percent"), "\"Done\"");
  EXPECT_EQ(Run("shown GoalsPanel.Row.Done"), "true");
  // "#1" picks the second row with that name, counting from 0.
  EXPECT_EQ(Run("text GoalsPanel.Row.Percent#1"), "\"24%\"");  // a Dishwasher's $1,200 of $5,000
  EXPECT_EQ(Run("shown GoalsPanel.Row.Done#1"), "false");
  ASSERT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("shown GoalsPanel"), "false");
  ASSERT_EQ(Run("press GoalsBar.TrendsButton"), "ok");
  ASSERT_EQ(Run("press TrendsPanel.Tab0"), "ok");
  EXPECT_EQ(Run("text TrendsPanel.Latest"), "\"Cash at month 3:  $" + fmt::N0(s().Cash_in_Hand) + "\"");
  // Three months give dots 0, 1 and 2. A fourth dot would belong to a month not yet played.
  EXPECT_EQ(Run("shown TrendsPanel.Dots.2"), "true");
  EXPECT_EQ(Run("shown TrendsPanel.Dots.3"), "false");
}

// ------------------------------------------------------------------------------------------ damaged side files

TEST_F(GoalsGame, DamagedSideFilesAreSetAsideToldAndRebuilt) {
  Start();
  Ready();
  Advance();
  // The game is closed before its files are replaced, and the console first because it refers to
  // the game.
  console.reset();
  game.reset();
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
  } faults[] = {
      {"not JSON", [](const fs::path& p) { std::ofstream(p) << "{\"reached\": "; }},
      {"the wrong shape", [](const fs::path& p) { std::ofstream(p) << "{\"reached\": {\"a\": \"soon\"}}"; }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", NonRegularFiles()[0].make},
      {"a link to /dev/zero", NonRegularFiles()[1].make},
  };
  for (const auto& f : faults) {
    for (const char* name : {"goals.json", "trends.json"}) {
      std::error_code ec;
      // The round before may have left a folder or a link here. For a link, remove_all takes the
      // link itself and leaves its target alone. Copies set aside earlier go too, or they would
      // satisfy the search below.
      fs::remove_all(Data(name), ec);
      for (const auto& e : fs::directory_iterator(dir / "data"))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) fs::remove_all(e.path());
      f.make(Data(name));
      // A plain read of these could stall the whole run: opening a FIFO waits for a writer, and
      // /dev/zero never ends.
      WithoutHanging(Data(name), [&] { Start(); });
      // Empties the list first, so that what is read after the frame was told in that frame.
      const std::vector<std::string> notices = game->play.TakeNotices();
      // Told at the first frame, which the desktop game runs before any press.
      ASSERT_EQ(Run("frame"), "ok");
      const std::vector<std::string> told = game->play.TakeNotices();
      // Exactly one, because only one of the two files is damaged in each round and the other must
      // load without a word.
      ASSERT_EQ(told.size(), 1u) << f.what << " " << name;
      EXPECT_NE(told[0].find("could not be read"), std::string::npos) << told[0];
      bool kept = false;
      for (const auto& e : fs::directory_iterator(dir / "data"))
        kept |= e.path().filename().string().rfind(std::string(name) + ".damaged-", 0) == 0;
      EXPECT_TRUE(kept) << f.what << " " << name;
      // is_regular_file follows links, so a link to /dev/zero left in place would fail here as
      // surely as a folder or a FIFO.
      EXPECT_TRUE(fs::is_regular_file(Data(name))) << "rebuilt: " << f.what << " " << name;
      EXPECT_EQ(Run("goals").front(), '[');
      Advance();
      EXPECT_EQ(Trends()["month"].back(), s().Month);
      (void)notices;
    }
  }
}

TEST_F(GoalsGame, AMissingSideFileStartsAfreshWithoutAWord) {
  Start();
  Ready();
  Advance();
  Start();
  fs::remove(Data("goals.json"));
  fs::remove(Data("trends.json"));
  Start();
  ASSERT_EQ(Run("frame"), "ok");
  EXPECT_TRUE(game->play.TakeNotices().empty());
  // Past months cannot be worked out from the save, so the series starts empty. Goals can be
  // checked against the present state, which is why the first job is done again at once.
  EXPECT_EQ(Trends()["month"], json::array());
  EXPECT_EQ(GoalById("first-job")["done"], true) << "checked again at once";
}

TEST_F(GoalsGame, ADamagedUndoCopyIsSetAsideAndTheNextOneUsed) {
  Start();
  Ready();
  for (int i = 0; i < 3; ++i) Advance();
  // After three advances folder 1 holds month 2 and folder 2 holds month 1. With the newest
  // spoiled, the first undo only sets it aside and the second lands on month 1.
  std::ofstream(Data("undo/1/p_d.dat"), std::ios::trunc) << "not a save";
  EXPECT_NE(Run("undo").find("could not be read"), std::string::npos);
  EXPECT_EQ(s().Month, 3) << "nothing changed";
  EXPECT_EQ(Run("undo"), "ok");
  EXPECT_EQ(s().Month, 1);
  fs::remove_all(Data("undo"));
  std::ofstream(Data("undo")) << "a file where the ring's folder goes";
  EXPECT_EQ(Run("undo"), "error: no month is kept to undo");
  Advance();  // the ring cannot be kept, and the game goes on
  EXPECT_EQ(s().Month, 2);
}

// vantorel-save check judges the side files beside the save as the game's start does.
TEST_F(GoalsGame, TheSaveToolsCheckTellsTheSideFilesTheGameWouldRebuild) {
  Start();
  Ready();
  Advance();
  Advance();
  console.reset();
  game.reset();
  // Runs the tool through the shell, hands back its standard output and returns its exit code. The
  // time limit keeps a stuck tool from holding up the tests.
  auto check = [&](std::string* out) {
    // The paths stand in single quotes so that spaces in the scratch folder's name do not split
    // them. Error output is dropped, so only standard output is compared.
    const std::string cmd = "timeout 20 '" VANTOREL_SAVE_TOOL_BIN "' check '" + Data("p_d.dat").string() + "' >'" +
                            (dir / "out").string() + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir / "out");
    std::stringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    // std::system returns a wait status, not the exit code itself; -1 stands for a shell that did
    // not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string out;
  EXPECT_EQ(check(&out), 0);
  EXPECT_EQ(out, "ok: loads as it is\n");
  std::ofstream(Data("trends.json"), std::ios::trunc) << "{\"month\": [1]}";
  // Each copy in the ring carries its own side files, and one bad file in it condemns the whole
  // copy.
  std::ofstream(Data("undo/2/goals.json"), std::ios::trunc) << "[";
  // The save itself still loads, as the first line of output says, yet a damaged side file is
  // enough for exit code 1.
  EXPECT_EQ(check(&out), 1);
  EXPECT_EQ(out, "ok: loads as it is\n"
                 "trends.json: set aside: no \"cash\" list; the game sets it aside and starts it afresh\n"
                 "undo/2: set aside: goals.json: not JSON; the game sets it aside at its undo\n");
  EXPECT_TRUE(fs::exists(Data("trends.json"))) << "the check changes nothing";
}

}  // namespace
}  // namespace vantorel::testing
