// Hiding every panel and the back key, over a table of 43 panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

namespace vantorel::testing {
namespace {

// Sets up the open panels and the level in LastPanelOn, makes one navigation call or a few in a
// row, and checks the panels, the level and, in some tests, the recomputed money. The level
// decides what a back press does: 0 does nothing, 1 clears the screen, 2 and 3 return to hub
// panels 10 and 13, and the higher levels tried hide the panel of that number.
class EngineNavigation : public EngineFixture {};

TEST_F(EngineNavigation, AllPanelsOffHidesEverythingRecomputesAndRefreshesTheMainScreen) {
  for (int32_t start : {0, 1, 2, 3, 12, 42}) {
    SCOPED_TRACE(start);
    ShowOnly({0, 10, 13, 16, 17, 42});
    play.LastPanelOn = start;
    MakeReady();
    s().Month = 7;
    s().Cash_in_Hand = 1500;
    // Zeroed so that the totals checked below have to come from the recomputation inside
    // AllPanelsOff.
    play.month.TotalExpenses = 0;
    play.month.TotalIncome = 0;
    play.AllPanelsOff();
    EXPECT_EQ(ShownPanels(), std::vector<int>{});
    EXPECT_EQ(play.LastPanelOn, 1);
    EXPECT_EQ(play.month.TotalExpenses, kReadyExpenses);
    EXPECT_EQ(play.month.TotalIncome, kReadyIncome);
    EXPECT_EQ(TextOf(play.Date), "Month 7");
    EXPECT_EQ(TextOf(play.TotalCash), "Cash $1,500");
    EXPECT_EQ(TextOf(play.Profit), "Profit $600 / month");
  }
}

TEST_F(EngineNavigation, MainScreenShowsALossWithItsSignAfterTheDollar) {
  MakeReady();
  // Without the cook's salary the ready state's profit of 600 falls by 1,000 to -400.
  cat.Salary_Jobs[kCook] = 0;
  s().Cash_in_Hand = -2500;
  play.AllPanelsOff();
  EXPECT_EQ(TextOf(play.Profit), "Profit $-400 / month");
  EXPECT_EQ(TextOf(play.TotalCash), "Cash $-2,500");
}

struct BackCase {
  const char* name;
  int32_t last;
  std::vector<int> shownBefore;
  int32_t lastAfter;
  std::vector<int> shownAfter;
  bool refreshed;  // the money and the main screen were recomputed
};

TEST_F(EngineNavigation, BackKeyWalksBackOneLevel) {
  const std::vector<BackCase> cases = {
      {"main screen: nothing", 0, {5}, 0, {5}, false},
      {"top-level panel: to the main screen", 1, {4, 8}, 0, {}, true},
      {"panel of the Business hub: back to the hub", 2, {33}, 1, {10}, true},
      {"taxi cab panel: back to the Business hub", 2, {41}, 1, {10}, true},
      {"panel of the Shop hub: back to the hub", 3, {6}, 1, {13}, true},
      {"cars buy panel: the Shop hub, hiding both", 3, {16, 17}, 1, {13}, true},
      {"jobs requirement panel: only it is hidden", 8, {4, 8}, 1, {4}, false},
      {"home buy panel already closed: no visible change", 12, {9}, 1, {9}, false},
      {"taxi cab details: the taxi cab panel stays", 42, {41, 42}, 1, {41}, false},
      {"stocks details", 38, {37, 38}, 1, {37}, false},
  };
  for (const BackCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeReady();
    ShowOnly(c.shownBefore);
    play.LastPanelOn = c.last;
    // The stale date and the -1 are marks that a refresh overwrites. Both must survive in the rows
    // where refreshed is false.
    scene.SetText(play.Date, "stale");
    play.month.TotalExpenses = -1;
    play.ApplyBackKey();
    EXPECT_EQ(play.LastPanelOn, c.lastAfter);
    EXPECT_EQ(ShownPanels(), c.shownAfter);
    EXPECT_EQ(TextOf(play.Date) != "stale", c.refreshed);
    EXPECT_EQ(play.month.TotalExpenses != -1, c.refreshed);
  }
}

TEST_F(EngineNavigation, RepeatedBackPressesEndAtTheMainScreen) {
  // From the cars buy panel: the Shop hub, then the main screen, then nothing.
  ShowOnly({16, 17});
  play.LastPanelOn = 3;
  // The press enters through FrameStep's second argument, not a direct ApplyBackKey. The level
  // goes 3, 1, 0 and then stays.
  play.FrameStep(0.016f, true);
  EXPECT_EQ(ShownPanels(), std::vector<int>{13});
  EXPECT_EQ(play.LastPanelOn, 1);
  play.FrameStep(0.016f, true);
  EXPECT_EQ(ShownPanels(), std::vector<int>{});
  EXPECT_EQ(play.LastPanelOn, 0);
  play.FrameStep(0.016f, true);
  EXPECT_EQ(ShownPanels(), std::vector<int>{});
  EXPECT_EQ(play.LastPanelOn, 0);
}

TEST_F(EngineNavigation, HubsShowTheirPanelOverAnEmptyScreen) {
  ShowOnly({4, 8, 31});
  play.LastPanelOn = 0;
  play.BusinessPanelOn();
  EXPECT_EQ(ShownPanels(), std::vector<int>{10});
  EXPECT_EQ(play.LastPanelOn, 1);
  // Panel 10 is still open and the level is 3, so the swap to panel 13 and the return to level 1
  // must both be ShopPanelOn's work.
  play.LastPanelOn = 3;
  play.ShopPanelOn();
  EXPECT_EQ(ShownPanels(), std::vector<int>{13});
  EXPECT_EQ(play.LastPanelOn, 1);
}

TEST_F(EngineNavigation, AfterTheGameStartsTheFirstBackGoesToTheMainScreen) {
  // A started game stands at level 1, not 0, so the first press is used up going to 0 and the
  // second finds nothing to do.
  play.StartGameNow();
  EXPECT_EQ(play.LastPanelOn, 1);
  play.ApplyBackKey();
  EXPECT_EQ(play.LastPanelOn, 0);
  play.ApplyBackKey();
  EXPECT_EQ(play.LastPanelOn, 0);
}

}  // namespace
}  // namespace vantorel::testing
