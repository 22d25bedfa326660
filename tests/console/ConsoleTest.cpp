// The console protocol, driven in process exactly as the console program drives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "TestGame.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel {
namespace {

class ConsoleTest : public testing::TestGameFixture {
 protected:
  ConsoleTest() : TestGameFixture(42) {}

  // Sets up a month that can be paid, then waits out the timer.
  void ReadyToAdvance() {
    ASSERT_EQ(Run("set Current_Job 1"), "ok");
    ASSERT_EQ(Run("set Current_Home 1"), "ok");
    ASSERT_EQ(Run("set Current_Clothes 1"), "ok");
    ASSERT_EQ(Run("frame 1 6"), "ok");
  }
};

TEST_F(ConsoleTest, NewGameAsksForANameAndRejectsTheEmptyOne) {
  EXPECT_EQ(Run("shown PlayerNamePanel"), "true");
  EXPECT_EQ(Run("get Month"), "0");
  EXPECT_EQ(Run("get Player_Name"), "\"\"");
  EXPECT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  EXPECT_EQ(Run("notices"), "[\"Write a valid name!\"]");
  EXPECT_EQ(Run("shown PlayerNamePanel"), "true");
  EXPECT_EQ(Run("get GameSaveLoad.SaveNow"), "false");
}

TEST_F(ConsoleTest, ANameOfOneSpaceIsAcceptedAndRecorded) {
  EXPECT_EQ(Run("type PlayerNamePanel.textField  "), "ok");
  EXPECT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  EXPECT_EQ(Run("get Player_Name"), "\" \"");
  EXPECT_EQ(Run("notices"), "[\"Welcome to Vantorel  !\"]");
  EXPECT_EQ(Run("get History_Items 0"), "\"Month 0: Welcome to Vantorel  !\"");
  EXPECT_EQ(Run("shown PlayerNamePanel"), "false");
  EXPECT_EQ(Run("get GameSaveLoad.SaveNow"), "true");
  EXPECT_EQ(Run("frame"), "ok");
  EXPECT_EQ(Run("get GameSaveLoad.SaveNow"), "false");
}

TEST_F(ConsoleTest, MonthsAdvanceOnceAJobAHomeAndClothesAreSet) {
  EXPECT_EQ(Run("interactable GamePlay.NextMonthButton"), "true");  // no frame has run yet
  EXPECT_EQ(Run("frame"), "ok");
  EXPECT_EQ(Run("interactable GamePlay.NextMonthButton"), "false");  // the first wait of a new game
  ReadyToAdvance();
  EXPECT_EQ(Run("interactable GamePlay.NextMonthButton"), "true");
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "ok");
  EXPECT_EQ(Run("get Month"), "1");
  EXPECT_EQ(Run("text GamePlay.Date"), "\"Month 1\"");
  EXPECT_EQ(Run("get Worked_Jobs 0"), "1");
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "error: not interactable: GamePlay.NextMonthButton");
  EXPECT_EQ(Run("frame 0.5"), "ok");
  EXPECT_EQ(Run("text GamePlay.MoveTimerText"), "\"(3s)\"");
  EXPECT_EQ(Run("frame 1 4"), "ok");  // the button comes back in the frame after the wait ran out
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "ok");
  EXPECT_EQ(Run("get Month"), "2");
}

TEST_F(ConsoleTest, TheMonthAdvanceRefusesInOrder) {
  EXPECT_EQ(Run("frame 1 4"), "ok");
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"", "[\"Find a job to earn money!\"]"},
      {"set Current_Job 1", "[\"Find somewhere to stay!\"]"},
      {"set Current_Home 1", "[\"Get Food and Clothes from Shop.\"]"},
      {"set Current_Clothes 1", "[]"},
  };
  for (const auto& [setUp, notices] : steps) {
    if (!setUp.empty()) {
      ASSERT_EQ(Run(setUp), "ok");
    }
    EXPECT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
    EXPECT_EQ(Run("notices"), notices) << setUp;
  }
  EXPECT_EQ(Run("get Month"), "1");
}

TEST_F(ConsoleTest, GetAndSetReachStateFiguresComponentsAndTheCatalogue) {
  EXPECT_EQ(Run("set Cars_Owned 3 true"), "ok");
  EXPECT_EQ(Run("get Cars_Owned 3"), "true");
  EXPECT_EQ(Run("set Assets [\"1|500|0.01|no\"]"), "ok");
  EXPECT_EQ(Run("get Assets"), "[\"1|500|0.01|no\"]");
  EXPECT_EQ(Run("call GamePlay.CalculateAssetsIncome"), "ok");
  EXPECT_EQ(Run("get GamePlay.AssetsIncome"), "5");
  EXPECT_EQ(Run("set Player_Name \"Ann Lee\""), "ok");
  EXPECT_EQ(Run("get Player_Name"), "\"Ann Lee\"");
  EXPECT_EQ(Run("set Bank_Interest_Rate 0.0125"), "ok");
  EXPECT_EQ(Run("get Bank_Interest_Rate"), "0.0125");
  EXPECT_EQ(Run("get AdController.AdMonthNumber"), "30");
  EXPECT_EQ(Run("get GameSystems.Names_Courses 8"), nlohmann::json(game->catalogue.Names_Courses[8]).dump());
  EXPECT_EQ(Run("get Cars_Owned"),
            "[false,false,false,true,false,false,false,false,false,false,false,false,false,false,false,false,"
            "false]");
}

TEST_F(ConsoleTest, BadLinesAnswerWithAnErrorAndNeverEndTheConsole) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fly away", "error: unknown console command: fly"},
      {"call GamePlay.Fly", "error: unknown command: GamePlay.Fly"},
      {"call", "error: usage: call NAME [NUM]"},
      {"call JobSelect.ChangeJob 999", "error: no such component: JobSelect with num 999"},
      {"call JobSelect.ChangeJob x", "error: NUM must be an integer: x"},
      {"get Nothing", "error: unknown field: Nothing"},
      {"get Cars_Owned 17", "error: index 17 out of range 0..17 of Cars_Owned"},
      {"get Month 2", "error: Month has no elements"},
      {"set Month", "error: usage: set NAME [INDEX] VALUE"},
      {"set Month five", "error: VALUE is not JSON: five"},
      {"set Month true", "error: Month: expected an integer"},
      {"set Month 3000000000", "error: Month: integer out of range"},
      {"set Cars_Owned [true]", "error: Cars_Owned: expected 17 elements, got 1"},
      {"set GameSystems.Names_Jobs []", "error: GameSystems.Names_Jobs is read-only"},
      {"press Nowhere", "error: no such element: Nowhere"},
      {"press GamePlay.Date", "error: not a button: GamePlay.Date"},
      {"type GamePlay.Date x", "error: not an input field: GamePlay.Date"},
      {"frame -1", "error: SECONDS must be a number of 0 or more: -1"},
      {"frame 1 x", "error: COUNT must be a whole number from 0 to 100000000"},
      {"random 1 two", "error: not a number: two"},
      {"text Nowhere", "error: no such element: Nowhere"},
  };
  for (const auto& [line, answer] : cases) EXPECT_EQ(Run(line), answer) << line;
  EXPECT_EQ(Run("get Month"), "0");
}

TEST_F(ConsoleTest, BlankLinesAndCommentsPrintNothingAndQuitEnds) {
  EXPECT_FALSE(console->Execute("").line.has_value());
  EXPECT_FALSE(console->Execute("   ").line.has_value());
  EXPECT_FALSE(console->Execute("# a comment").line.has_value());
  const Console::Reply quit = console->Execute("quit");
  EXPECT_TRUE(quit.quit);
  EXPECT_FALSE(quit.line.has_value());
}

TEST_F(ConsoleTest, QueuedRandomValuesAreTakenByTheNextDraws) {
  EXPECT_EQ(Run("random 0.02 401 402"), "ok");
  EXPECT_EQ(Run("call GamePlay.BankInterestRate"), "ok");
  EXPECT_EQ(Run("get Bank_Interest_Rate"), "0.02");
  EXPECT_EQ(Run("call GamePlay.TaxiCabValuesChange"), "ok");
  EXPECT_EQ(Run("get Taxi_Cab_Driver_Salary 0"), "401");
  EXPECT_EQ(Run("get Taxi_Cab_Driver_Salary 1"), "402");
}

TEST_F(ConsoleTest, PressRefusesHiddenButtons) {
  const Scene::Handle main = game->scene.Find("MainScreen");
  ASSERT_NE(main, Scene::kNone);
  game->scene.SetShown(main, false);
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "error: hidden: GamePlay.NextMonthButton");
  EXPECT_EQ(Run("shown GamePlay.NextMonthButton"), "false");
}

TEST(ConsoleGames, TwoGamesInOneProcessShareNothing) {
  testing::ScratchDir dirA, dirB;
  GameOptions a, b;
  a.dataDir = dirA / "data";
  a.configDir = dirA / "config";
  a.seed = 1;
  b.dataDir = dirB / "data";
  b.configDir = dirB / "config";
  b.seed = 1;
  Game first(a), second(b);
  first.Start();
  second.Start();
  EXPECT_EQ(first.store.state.Stocks_Owned_Price, second.store.state.Stocks_Owned_Price);  // same seed
  first.store.state.Cash_in_Hand = 123;
  first.play.LastPanelOn = 7;
  first.play.Ads().AdMonthNumber = 2;
  EXPECT_NE(second.store.state.Cash_in_Hand, 123);
  EXPECT_EQ(second.play.LastPanelOn, 1);
  EXPECT_EQ(second.play.Ads().AdMonthNumber, 30);
}

}  // namespace
}  // namespace vantorel
