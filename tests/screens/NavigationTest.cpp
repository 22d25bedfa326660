// Opening and closing panels and the back key, on the real layout, through the commands the buttons run.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/PanelTable.h"
#include "platform/NumberFormat.h"

namespace vantorel::testing {
namespace {

// Opens and closes panels through the console and checks which are visible, what LastPanelOn holds
// and whether the main screen was redrawn. One table of openers feeds two tests, and a list of
// walks follows the back key step by step. LastPanelOn ties them together: openers write it, and
// the back key reads it to choose where to go. Cases that run one after another in a test share
// its game, so each sets the visible panels anew.
class ScreensNavigation : public ScreensFixture {};

// Gives the same text as the console's panels command, which lists indexes in ascending order. The
// copy is sorted because the opened panel is appended last: 37, 38 and then 31 becomes [31,37,38].
// An empty list gives [].
std::string PanelsJson(std::vector<int> panels) {
  std::sort(panels.begin(), panels.end());
  std::string out = "[";
  for (size_t i = 0; i < panels.size(); ++i) out += (i ? "," : "") + std::to_string(panels[i]);
  return out + "]";
}

// The LastPanelOn values in the table are destinations for the next back press: 1 is the main
// screen, 2 the business hub and 3 the shop. A detail panel stores its own index instead.
struct OpenerCase {
  const char* command;
  int panel;
  bool hidesOthers;
  int32_t lastPanelOn;
};

// Every opener of the panel table: what it shows, whether it hides the rest first, what the back key does next.
const std::vector<OpenerCase> kOpeners = {
    {"IncomePanelOn", panel::kIncome, true, 1},       {"ExpensesPanelOn", panel::kExpenses, true, 1},
    {"AssetsPanelOn", panel::kAssets, true, 1},       {"LiabilitiesPanelOn", panel::kLiabilities, true, 1},
    {"JobsPanelOn", panel::kJobs, true, 1},           {"EducationPanelOn", panel::kEducation, true, 1},
    {"FoodPanelOn", panel::kFood, true, 3},           {"ClothesPanelOn", panel::kClothes, true, 3},
    {"HomePanelOn", panel::kHome, true, 1},           {"BusinessPanelOn", panel::kBusiness, true, 1},
    {"ShopPanelOn", panel::kShop, true, 1},           {"StatsPanelOn", panel::kStats, true, 1},
    {"BankPanelOn", panel::kBank, true, 1},           {"CarsPanelOn", panel::kCars, true, 3},
    {"BikesPanelOn", panel::kBikes, true, 3},         {"PlanesPanelOn", panel::kPlanes, true, 3},
    {"BoatsPanelOn", panel::kBoats, true, 3},         {"PetsPanelOn", panel::kPets, true, 3},
    {"CamerasPanelOn", panel::kCameras, true, 3},     {"RareitemsPanelOn", panel::kRareitems, true, 3},
    {"HealthPanelOn", panel::kHealth, false, 3},      {"CharityPanelOn", panel::kCharity, false, 3},
    {"SocialMediaPanelOn", panel::kSocialMedia, false, 2}, {"MarketPanelOn", panel::kMarket, true, 1},
    {"StocksPanelOn", panel::kStocks, true, 1},       {"HistoryPanelOn", panel::kHistory, true, 1},
    {"TaxiCabPanelOn", panel::kTaxiCab, false, 2},
};

TEST_F(ScreensNavigation, EveryOpenerShowsItsPanelAndLeavesLastPanelOnAsTheTableSays) {
  // Neither panel belongs to an opener that keeps the rest visible, so appending the opened one
  // never makes a duplicate.
  const std::vector<int> before = {panel::kStocks, panel::kStocksDetails};
  for (const OpenerCase& c : kOpeners) {
    SCOPED_TRACE(c.command);
    ShowOnly(before);
    // The openers leave 1, 2 or 3, so one that fails to write LastPanelOn is caught by the 38
    // still in it.
    play().LastPanelOn = panel::kStocksDetails;
    s().Month = 4;
    // A refresh would replace this word with the month, so finding it afterwards shows that the
    // main screen was left alone.
    scene().SetText(play().Date, "stale");
    ASSERT_EQ(Run(std::string("call GamePlay.") + c.command), "ok");
    std::vector<int> expected = c.hidesOthers ? std::vector<int>{} : before;
    expected.push_back(c.panel);
    EXPECT_EQ(Run("panels"), PanelsJson(expected));
    EXPECT_EQ(play().LastPanelOn, c.lastPanelOn);
    // Hiding everything also refreshes the main screen; an opener that keeps the screen beneath does not.
    EXPECT_EQ(TextOf("GamePlay.Date"), c.hidesOthers ? "Month 4" : "stale");
  }
}

TEST_F(ScreensNavigation, EveryOpenerOfTheTableHasACommandAndAButton) {
  std::vector<bool> opened(panel::kCount, false);
  for (const OpenerCase& c : kOpeners) {
    const std::string name = std::string("GamePlay.") + c.command;
    EXPECT_TRUE(game->commands.Has(name)) << name;
    bool bound = false;
    // One element of any kind that carries the full command name is enough.
    for (size_t i = 0; i < scene().Size(); ++i) bound |= scene().Get(static_cast<Scene::Handle>(i)).command == name;
    EXPECT_TRUE(bound) << "no button runs " << name;
    opened[static_cast<size_t>(c.panel)] = true;
  }
  // The rest are opened by their features' own commands.
  for (int detail : {8, 11, 12, 17, 18, 20, 22, 24, 26, 28, 30, 35, 36, 38, 40, 42})
    EXPECT_FALSE(opened[static_cast<size_t>(detail)]) << detail;
}

// The refresh fills the panel from the figures as they stand; hiding every panel recomputes them afterwards.
TEST_F(ScreensNavigation, TopLevelOpenersFillThePanelBeforeTheMonthIsRecomputed) {
  s().Cash_in_Hand = 5000;
  // 777 is planted to show the order: the label can read $777 only if the fill ran before the
  // recomputation, and the 0 in TotalIncome shows that the recomputation did follow.
  play().month.TotalIncome = 777;
  ASSERT_EQ(Run("call GamePlay.IncomePanelOn"), "ok");
  EXPECT_EQ(TextOf("GamePlay.TotalIncomeUI"), "$777");
  EXPECT_EQ(play().month.TotalIncome, 0);  // a new game earns nothing yet
  EXPECT_EQ(TextOf("GamePlay.Profit"), "Profit $" + fmt::N0(-play().month.TotalExpenses) + " / month");
  EXPECT_EQ(Run("panels"), "[0]");

  // The expenses alone are taken afresh before the fill, so that the total adds up the rows beside it.
  play().month.TotalExpenses = 555;
  ASSERT_EQ(Run("call GamePlay.ExpensesPanelOn"), "ok");
  EXPECT_NE(play().month.TotalExpenses, 555);
  EXPECT_EQ(TextOf("GamePlay.TotalExpenseUI"), "$" + fmt::N0(play().month.TotalExpenses));
  EXPECT_EQ(Run("panels"), "[1]");

  s().History_Items[0] = "Month 3: Bought a kettle";
  ASSERT_EQ(Run("call GamePlay.HistoryPanelOn"), "ok");
  EXPECT_EQ(TextOf("HistoryPanel.Row0"), "Month 3: Bought a kettle");
  EXPECT_EQ(Run("panels"), "[39]");
}

// A closer leaves LastPanelOn at the panel it has just hidden. The next back press is therefore
// spent on that hidden panel, as the home buy walk below shows.
TEST_F(ScreensNavigation, ClosersHideTheirOnePanelAndLeaveLastPanelOn) {
  const struct {
    const char* command;
    int panel;
  } closers[] = {
      {"JobsReqPanelOff", 8},        {"EducationNoticePanelOff", 11}, {"HomeBuyPanelOff", 12},
      {"CarsBuyPanelOff", 17},       {"HomeMortgagePanelOff", 18},    {"BikesBuyPanelOff", 20},
      {"PlanesBuyPanelOff", 22},     {"BoatsBuyPanelOff", 24},        {"PetsBuyPanelOff", 26},
      {"CamerasBuyPanelOff", 28},    {"RareitemsBuyPanelOff", 30},    {"HealthPanelOff", 31},
      {"CharityPanelOff", 32},       {"AssetDetailsPanelOff", 35},    {"LiabilityDebtPanelOff", 36},
      {"StocksDetailsPanelOff", 38},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.command);
    ShowOnly({panel::kShop, c.panel});
    play().LastPanelOn = c.panel;
    scene().SetText(play().Date, "stale");
    ASSERT_EQ(Run(std::string("call GamePlay.") + c.command), "ok");
    EXPECT_EQ(Run("panels"), "[13]");
    EXPECT_EQ(play().LastPanelOn, c.panel);
    EXPECT_EQ(TextOf("GamePlay.Date"), "stale");
  }
}

TEST_F(ScreensNavigation, CharityPanelOpensWithNoAmountChosen) {
  if (!game->fields.Find("CharityPanel.price")) GTEST_SKIP() << "the charity controller is not built";
  ASSERT_EQ(Run("call CharityPanel.Donate50"), "ok");
  // Guards the check below: if the donation button left the price at 0, the reset on opening would
  // prove nothing.
  ASSERT_NE(Run("get CharityPanel.price"), "0");
  ASSERT_EQ(Run("call GamePlay.CharityPanelOn"), "ok");
  EXPECT_EQ(Run("get CharityPanel.price"), "0");
  EXPECT_EQ(Run("panels"), "[32]");
}

// The closing button and the back key differ here. The button leaves 2, so the next back press
// returns to the business hub; the back key leaves 1, and the press after it clears the screen, as
// the taxi walk shows.
TEST_F(ScreensNavigation, TaxiDetailsCloserReturnsToTheTaxiPanelFromTheBusinessHub) {
  ShowOnly({panel::kBusiness, panel::kTaxiCab, panel::kTaxiCabDetails});
  play().LastPanelOn = panel::kTaxiCabDetails;
  ASSERT_EQ(Run("call GamePlay.TaxiCabDetailsPanelOff"), "ok");
  EXPECT_EQ(Run("panels"), "[10,41]");
  EXPECT_EQ(play().LastPanelOn, 2);
  EXPECT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("panels"), "[10]");
}

// One step of a walk: a console line, or "open N" (a feature shows detail panel N and sets LastPanelOn to N),
// "over N" (a shop's buy panel N over its list, LastPanelOn untouched) or "notice".
struct Step {
  // The prefix picks the branch in the walk test. Text with neither prefix, apart from notice, is
  // run as a console line and has to answer ok.
  std::string action;
  std::string panels;
  int32_t lastPanelOn;
};

// Steps run on one game with no reset between them, so each expectation depends on the steps
// before it.
struct Walk {
  const char* name;
  std::vector<Step> steps;
};

// Each press follows LastPanelOn: 1 hides everything and leaves 0, at which further presses do
// nothing; 2 returns to the business hub and 3 to the shop, both leaving 1; a detail index hides
// that panel alone and leaves 1. For the cars, 3 with [16,17] becomes 1 with [13].
TEST_F(ScreensNavigation, BackKeyWalksBackOneLevelPerPress) {
  const std::vector<Walk> walks = {
      {"food: the shop, then the main screen, then nothing",
       {{"call GamePlay.FoodPanelOn", "[6]", 3}, {"back", "[13]", 1}, {"back", "[]", 0}, {"back", "[]", 0}}},
      {"cars buy panel: the shop, hiding the buy panel and the list",
       {{"call GamePlay.CarsPanelOn", "[16]", 3}, {"over 17", "[16,17]", 3}, {"back", "[13]", 1}}},
      {"social media: back to the business hub",
       {{"call GamePlay.BusinessPanelOn", "[10]", 1},
        {"call GamePlay.SocialMediaPanelOn", "[10,33]", 2},
        {"back", "[10]", 1},
        {"back", "[]", 0}}},
      {"taxi details by back: the taxi panel stays, then the main screen",
       {{"call GamePlay.BusinessPanelOn", "[10]", 1},
        {"call GamePlay.TaxiCabPanelOn", "[10,41]", 2},
        {"open 42", "[10,41,42]", 42},
        {"back", "[10,41]", 1},
        {"back", "[]", 0}}},
      {"jobs requirement: only it closes",
       {{"call GamePlay.JobsPanelOn", "[4]", 1}, {"open 8", "[4,8]", 8}, {"back", "[4]", 1}, {"back", "[]", 0}}},
      {"home buy closed itself: one quiet press, then the main screen",
       {{"call GamePlay.HomePanelOn", "[9]", 1},
        {"open 12", "[9,12]", 12},
        {"call GamePlay.HomeBuyPanelOff", "[9]", 12},
        {"back", "[9]", 1},
        {"back", "[]", 0}}},
      {"stocks details closed by its button",
       {{"call GamePlay.StocksPanelOn", "[37]", 1},
        {"open 38", "[37,38]", 38},
        {"call GamePlay.StocksDetailsPanelOff", "[37]", 38},
        {"back", "[37]", 1}}},
      {"health over the cars: back shows the shop",
       {{"call GamePlay.CarsPanelOn", "[16]", 3}, {"call GamePlay.HealthPanelOn", "[16,31]", 3}, {"back", "[13]", 1}}},
      {"charity over the main screen: back shows the shop",
       {{"call GamePlay.CharityPanelOn", "[32]", 3}, {"back", "[13]", 1}}},
      {"a notice changes nothing",
       {{"call GamePlay.IncomePanelOn", "[0]", 1}, {"notice", "[0]", 1}, {"back", "[]", 0}}},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    // Clears what the previous walk left visible. LastPanelOn needs no reset, since every walk
    // begins with an opener that writes it.
    ASSERT_EQ(Run("call GamePlay.AllPanelsOff"), "ok");
    for (const Step& step : walk.steps) {
      SCOPED_TRACE(step.action);
      // rfind from position 0 matches only at the start of the text. Both prefixes are five
      // characters long, so substr(5) leaves the number: "open 42" gives 42.
      if (step.action.rfind("open ", 0) == 0) {
        const int index = std::stoi(step.action.substr(5));
        play().ShowPanel(index);
        // Without this the back key would still follow the value left by the panel beneath, as it
        // does after an "over" step.
        play().LastPanelOn = index;
      } else if (step.action.rfind("over ", 0) == 0) {
        play().ShowPanel(std::stoi(step.action.substr(5)));
      } else if (step.action == "notice") {
        play().ShowNotice("Not enough Cash!");
      } else {
        ASSERT_EQ(Run(step.action), "ok");
      }
      EXPECT_EQ(Run("panels"), step.panels);
      EXPECT_EQ(Run("get GamePlay.LastPanelOn"), std::to_string(step.lastPanelOn));
    }
  }
}

// The 1 at the start makes the first press act as if a top-level panel were open: it redraws the
// main screen and leaves 0. At 0 a press redraws nothing, so the date still reads Month 5 although
// the state already holds 6.
TEST_F(ScreensNavigation, AfterTheStartTheFirstBackRefreshesTheMainScreenAndLaterOnesDoNothing) {
  EXPECT_EQ(Run("get GamePlay.LastPanelOn"), "1");
  ASSERT_EQ(Run("set Month 5"), "ok");
  ASSERT_EQ(Run("set Cash_in_Hand 1234567"), "ok");
  EXPECT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("get GamePlay.LastPanelOn"), "0");
  EXPECT_EQ(Run("text GamePlay.Date"), "\"Month 5\"");
  EXPECT_EQ(Run("text GamePlay.TotalCash"), "\"Cash $1,234,567\"");
  ASSERT_EQ(Run("set Month 6"), "ok");
  EXPECT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("text GamePlay.Date"), "\"Month 5\"");
  EXPECT_EQ(Run("panels"), "[]");
}

TEST_F(ScreensNavigation, ConsoleSeesPanelsTextsAndShownStateAfterCallAndBack) {
  ASSERT_EQ(Run("set Worked_Jobs 2 30"), "ok");
  EXPECT_EQ(Run("call GamePlay.StatsPanelOn"), "ok");
  EXPECT_EQ(Run("panels"), "[14]");
  EXPECT_EQ(Run("shown StatsPanel"), "true");
  EXPECT_EQ(Run("shown StatsPanel.Jobs.Row2"), "true");
  EXPECT_EQ(Run("shown StatsPanel.Jobs.Row3"), "false");
  EXPECT_EQ(Run("text StatsPanel.Jobs.Total"), "\"Total work experience: 2 years and 6 months\"");
  EXPECT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("panels"), "[]");
  EXPECT_EQ(Run("shown StatsPanel.Jobs.Row2"), "false");  // its panel is hidden
  EXPECT_EQ(Run("press MainScreen.ShopButton"), "ok");
  EXPECT_EQ(Run("press ShopPanel.CarsButton"), "ok");
  EXPECT_EQ(Run("panels"), "[16]");
  EXPECT_EQ(Run("press CarsPanel.CloseButton"), "ok");
  EXPECT_EQ(Run("panels"), "[13]");
  EXPECT_EQ(Run("press ShopPanel.CloseButton"), "ok");
  EXPECT_EQ(Run("panels"), "[]");
  // Closing the shop by its button leaves 1, whereas the back key would leave 0.
  EXPECT_EQ(Run("get GamePlay.LastPanelOn"), "1");
}

}  // namespace
}  // namespace vantorel::testing
