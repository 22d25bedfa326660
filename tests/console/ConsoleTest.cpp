// The console protocol, driven in process exactly as the console program drives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "TestGame.h"
#include "game/Console.h"
#include "game/Game.h"
#include "platform/Utf8Text.h"

namespace vantorel {
namespace {

// Sends command lines to the console and compares both the answer text and the game state behind
// it. Run hands over one line and returns its answer, while a few tests call Execute directly to
// see replies that have no line, or reach into the game's scene and state. Commands act on the
// same live game throughout a test, so earlier lines set up later ones, and waits pass only
// through frame commands. The last test leaves the fixture aside and builds two games of its own.
class ConsoleTest : public testing::TestGameFixture {
 protected:
  ConsoleTest() : TestGameFixture(42) {}
};

TEST_F(ConsoleTest, NewGameAsksForANameAndRejectsTheEmptyOne) {
  EXPECT_EQ(Run("shown PlayerNamePanel"), "true");
  EXPECT_EQ(Run("get Month"), "0");
  // String values are printed as JSON, so an empty name shows as a pair of quotes.
  EXPECT_EQ(Run("get Player_Name"), "\"\"");
  EXPECT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  EXPECT_EQ(Run("notices"), "[\"Write a valid name!\"]");
  EXPECT_EQ(Run("shown PlayerNamePanel"), "true");
  // A refused name must not ask for a save, and the panel stays open for another try.
  EXPECT_EQ(Run("get GameSaveLoad.SaveNow"), "false");
}

TEST_F(ConsoleTest, ANameOfOneSpaceIsAcceptedAndRecorded) {
  // The line ends in two spaces: the first separates the field from the text, the second is the
  // text typed.
  EXPECT_EQ(Run("type PlayerNamePanel.textField  "), "ok");
  EXPECT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  EXPECT_EQ(Run("get Player_Name"), "\" \"");
  // Two spaces stand before the exclamation mark, one from the message and one that is the name
  // itself.
  EXPECT_EQ(Run("notices"), "[\"Welcome to Vantorel  !\"]");
  EXPECT_EQ(Run("get History_Items 0"), "\"Month 0: Welcome to Vantorel  !\"");
  EXPECT_EQ(Run("shown PlayerNamePanel"), "false");
  // The request has to be read before the next frame, because that frame clears it.
  EXPECT_EQ(Run("get GameSaveLoad.SaveNow"), "true");
  EXPECT_EQ(Run("frame"), "ok");
  EXPECT_EQ(Run("get GameSaveLoad.SaveNow"), "false");
}

TEST_F(ConsoleTest, MonthsAdvanceOnceAJobAHomeAndClothesAreSet) {
  // Not before the first frame either: a press at frame 0 would skip the wait.
  EXPECT_EQ(Run("interactable GamePlay.NextMonthButton"), "false");
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "error: not interactable: GamePlay.NextMonthButton");
  EXPECT_EQ(Run("frame"), "ok");
  EXPECT_EQ(Run("interactable GamePlay.NextMonthButton"), "false");  // the first wait of a new game
  // Supplies what the advance requires and gets past the first wait; without it the button would
  // stay disabled.
  MakeReady();
  EXPECT_EQ(Run("interactable GamePlay.NextMonthButton"), "true");
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "ok");
  EXPECT_EQ(Run("get Month"), "1");
  EXPECT_EQ(Run("text GamePlay.Date"), "\"Month 1\"");
  EXPECT_EQ(Run("get Worked_Jobs 0"), "1");
  // A successful press starts a new wait at once, so a second press straight after it is refused.
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "error: not interactable: GamePlay.NextMonthButton");
  EXPECT_EQ(Run("frame 0.5"), "ok");
  EXPECT_EQ(Run("text GamePlay.MoveTimerText"), "\"(3s)\"");
  EXPECT_EQ(Run("frame 1 4"), "ok");  // the button comes back in the frame after the wait ran out
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "ok");
  EXPECT_EQ(Run("get Month"), "2");
}

// Each step adds one thing and keeps the earlier ones. The refusal names only the first thing
// lacking, in the order job, home, clothes, and the last step has nothing left to complain about.
TEST_F(ConsoleTest, TheMonthAdvanceRefusesInOrder) {
  // Runs four frames of one second each, the form being SECONDS and then COUNT.
  EXPECT_EQ(Run("frame 1 4"), "ok");
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"", "[\"Find a job to earn money!\"]"},
      {"set Current_Job 1", "[\"Find somewhere to stay!\"]"},
      {"set Current_Home 1", "[\"Get Food and Clothes from Shop.\"]"},
      {"set Current_Clothes 1", "[]"},
  };
  for (const auto& [setUp, notices] : steps) {
    // The first step has no setup line, since it tests the new game as it stands.
    if (!setUp.empty()) {
      ASSERT_EQ(Run(setUp), "ok");
    }
    EXPECT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
    EXPECT_EQ(Run("notices"), notices) << setUp;
  }
  // Of the four calls only the last went through; a refused one must not move the month.
  EXPECT_EQ(Run("get Month"), "1");
}

TEST_F(ConsoleTest, GetAndSetReachStateFiguresComponentsAndTheCatalogue) {
  EXPECT_EQ(Run("set Cars_Owned 3 true"), "ok");
  EXPECT_EQ(Run("get Cars_Owned 3"), "true");
  EXPECT_EQ(Run("set Assets [\"1|500|0.01|no\"]"), "ok");
  EXPECT_EQ(Run("get Assets"), "[\"1|500|0.01|no\"]");
  // The income is a computed figure that setting Assets does not update here, so the calculation
  // is called before reading it: 500 at 0.01 gives 5.
  EXPECT_EQ(Run("call GamePlay.CalculateAssetsIncome"), "ok");
  EXPECT_EQ(Run("get GamePlay.AssetsIncome"), "5");
  EXPECT_EQ(Run("set Player_Name \"Ann Lee\""), "ok");
  EXPECT_EQ(Run("get Player_Name"), "\"Ann Lee\"");
  EXPECT_EQ(Run("set Bank_Interest_Rate 0.0125"), "ok");
  EXPECT_EQ(Run("get Bank_Interest_Rate"), "0.0125");
  EXPECT_EQ(Run("get AdController.AdMonthNumber"), "30");
  // The expected text goes through the same JSON form as the answer, so quotes or special
  // characters in the name would still match.
  EXPECT_EQ(Run("get GameSystems.Names_Courses 8"), nlohmann::json(game->catalogue.Names_Courses[8]).dump());
  // Without an index the whole array is printed. It has 17 elements, and only the one at index 3,
  // set above, is true.
  EXPECT_EQ(Run("get Cars_Owned"),
            "[false,false,false,true,false,false,false,false,false,false,false,false,false,false,false,false,"
            "false]");
}

TEST_F(ConsoleTest, BadLinesAnswerWithAnErrorAndNeverEndTheConsole) {
  // Bounds are tested right at their edge. Index 17 is refused because the range shown, 0..17,
  // leaves out its upper end, while a frame of 86400 seconds is still accepted and 86401 is not.
  // 3000000000 is a valid JSON integer but does not fit the 32-bit field, whose largest value is
  // 2147483647.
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
      {"frame -1", "error: SECONDS must be a number from 0 to 86400 (a day): -1"},
      // Beyond a day: once the banner clock took such a frame, and an out-of-range conversion with it.
      {"frame 86401", "error: SECONDS must be a number from 0 to 86400 (a day): 86401"},
      {"frame 3e20", "error: SECONDS must be a number from 0 to 86400 (a day): 3e20"},
      {"frame 3e38 2", "error: SECONDS must be a number from 0 to 86400 (a day): 3e38"},
      {"frame 86400", "ok"},
      {"frame 1 x", "error: COUNT must be a whole number from 0 to 100000000"},
      {"random 1 two", "error: not a number: two"},
      {"text Nowhere", "error: no such element: Nowhere"},
  };
  // All the lines go to one game, so each also shows that the console still answers after the
  // errors before it.
  for (const auto& [line, answer] : cases) EXPECT_EQ(Run(line), answer) << line;
  // None of the refused set lines may have written anything, even in part.
  EXPECT_EQ(Run("get Month"), "0");
}

TEST_F(ConsoleTest, BlankLinesAndCommentsPrintNothingAndQuitEnds) {
  // The reply carries no line at all, which is different from an empty line that would still be
  // printed.
  EXPECT_FALSE(console->Execute("").line.has_value());
  EXPECT_FALSE(console->Execute("   ").line.has_value());
  EXPECT_FALSE(console->Execute("# a comment").line.has_value());
  const Console::Reply quit = console->Execute("quit");
  // Quit is reported through its own flag, as it has no answer line to recognise it by.
  EXPECT_TRUE(quit.quit);
  EXPECT_FALSE(quit.line.has_value());
}

TEST_F(ConsoleTest, QueuedRandomValuesAreTakenByTheNextDraws) {
  // Values leave the queue in the order given: the interest rate draws 0.02, then the two taxi
  // salaries draw 401 and 402. Swapping the calls would hand each the wrong number.
  EXPECT_EQ(Run("random 0.02 401 402"), "ok");
  EXPECT_EQ(Run("call GamePlay.BankInterestRate"), "ok");
  EXPECT_EQ(Run("get Bank_Interest_Rate"), "0.02");
  EXPECT_EQ(Run("call GamePlay.TaxiCabValuesChange"), "ok");
  EXPECT_EQ(Run("get Taxi_Cab_Driver_Salary 0"), "401");
  EXPECT_EQ(Run("get Taxi_Cab_Driver_Salary 1"), "402");
}

// A draw takes a queued value as a float: one beyond float range would be infinite there, and reach the save.
TEST_F(ConsoleTest, RandomRefusesValuesBeyondTheDrawsRange) {
  // Every line begins with the acceptable 0.5, so that a refusal can be seen to drop the whole
  // line. 3.5e38 lies just past the float limit of about 3.4028235e38, while 1e999 is too large
  // even for a double.
  for (const char* value : {"1e300", "-1e300", "3.5e38", "1e39", "inf", "-inf", "nan", "1e999"})
    EXPECT_EQ(Run(std::string("random 0.5 ") + value).rfind("error: ", 0), 0u) << value;
  EXPECT_EQ(game->random.QueuedCount(), 0u) << "a refused line queued some of its values";
  EXPECT_EQ(Run("random 1e300"),
            "error: out of the draws' range (a float, at most 3.4028235e38 either way): 1e300");
  // Values just inside the limit pass in both directions. 1e-50 is too small for a float, but only
  // size beyond the range is refused, not loss of precision near zero.
  EXPECT_EQ(Run("random 3.4e38 -3.4e38 1e-50"), "ok");
  EXPECT_EQ(Run("call GamePlay.BankInterestRate"), "ok");
  EXPECT_EQ(Run("get Bank_Interest_Rate"), "3.4e+38");
}

// Error lines quote what was typed; a terminal must not take any of it as a control sequence.
TEST_F(ConsoleTest, ErrorLinesEscapeWhatTheyQuote) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fly\x1b[2J", "error: unknown console command: fly\\x1b[2J"},
      {std::string("fly\0x", 5), "error: unknown console command: fly\\x00x"},
      {"fly\xff\xc3", "error: unknown console command: fly\\xff\\xc3"},
      {"fly\xc2\x9b" "31m", "error: unknown console command: fly\\u009b31m"},
      {"fly\x7f\t", "error: unknown console command: fly\\x7f\\x09"},
      {"fly\\x41", "error: unknown console command: fly\\\\x41"},
      {"get Caf\xc3\xa9", "error: unknown field: Caf\xc3\xa9"},  // well-formed text stays as it is
      {"press \x1b]0;title\x07", "error: no such element: \\x1b]0;title\\x07"},
  };
  for (const auto& [line, answer] : cases) EXPECT_EQ(Run(line), answer);
}

// The name field takes 64 code points, cut between two, however much is typed.
TEST_F(ConsoleTest, TypingIntoAFieldStopsAtItsLimit) {
  const std::string nine = std::string(9 * 1024 * 1024, 'a');
  EXPECT_EQ(Run("type PlayerNamePanel.textField " + nine), "ok");
  // Nine megabytes go in and only 64 letters stay.
  EXPECT_EQ(game->scene.Get(game->namePanel.textField).text, std::string(kMaxInputFieldCodePoints, 'a'));
  std::string accents;
  // Each of these takes two bytes, so 70 typed characters are cut to 64, which is 128 bytes. A
  // limit counted in bytes would keep only 32 of them.
  for (int i = 0; i < 70; ++i) accents += "\xc3\xa9";  // é
  EXPECT_EQ(Run("type PlayerNamePanel.textField " + accents), "ok");
  // Typing replaces the field's text: nothing is left of the letters typed before.
  EXPECT_EQ(game->scene.Get(game->namePanel.textField).text, accents.substr(0, 2 * kMaxInputFieldCodePoints));
  EXPECT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  EXPECT_EQ(Run("frame"), "ok");
  EXPECT_EQ(game->store.state.Player_Name, accents.substr(0, 2 * kMaxInputFieldCodePoints));
  // Each of the two characters is four bytes long, so a cut to one place keeps the first four
  // bytes.
  EXPECT_EQ(CutToCodePoints("\xf0\x9f\x9a\x95\xf0\x9f\x9a\x95", 1), "\xf0\x9f\x9a\x95");  // never inside one
  // Bytes that form no character still have to be bounded: 64 places of at most 4 bytes give 256
  // of the 300.
  EXPECT_EQ(CutToCodePoints(std::string(300, '\x80'), 64).size(), 256u);  // stray bytes: at most 4 a place
}

// The desktop game never takes the notices: they must not gather without end (100k refused months once grew
// the game by 8 MB). The newest are kept.
TEST_F(ConsoleTest, PendingNoticesAreBoundedAndTheNewestKept) {
  for (int i = 0; i < 1000; ++i) game->play.ShowNotice("notice " + std::to_string(i));
  const std::vector<std::string> kept = game->play.TakeNotices();
  ASSERT_EQ(kept.size(), GamePlay::kMaxPendingNotices);
  // The oldest are dropped first. With a cap of 100, for example, notices 900 to 999 would remain.
  EXPECT_EQ(kept.front(), "notice " + std::to_string(1000 - GamePlay::kMaxPendingNotices));
  EXPECT_EQ(kept.back(), "notice 999");
  // Taking the notices emptied the list, so the refusal stands alone in the answer.
  EXPECT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");  // refused: no job
  EXPECT_EQ(Run("notices"), "[\"Find a job to earn money!\"]");
}

TEST_F(ConsoleTest, PressRefusesHiddenButtons) {
  const Scene::Handle main = game->scene.Find("MainScreen");
  ASSERT_NE(main, Scene::kNone);
  // Hides the main screen and not the button itself; the button must count as hidden along with
  // it.
  game->scene.SetShown(main, false);
  // In a new game this button is not interactable either, so the answer also shows that being
  // hidden is reported first.
  EXPECT_EQ(Run("press GamePlay.NextMonthButton"), "error: hidden: GamePlay.NextMonthButton");
  EXPECT_EQ(Run("shown GamePlay.NextMonthButton"), "false");
}

TEST(ConsoleGames, TwoGamesInOneProcessShareNothing) {
  // Declared before the games, so the directories are destroyed after them.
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
  // Equal prices need a separate random sequence for each game. With a shared one, the second
  // Start would go on from where the first stopped.
  EXPECT_EQ(first.store.state.Stocks_Owned_Price, second.store.state.Stocks_Owned_Price);  // same seed
  first.store.state.Cash_in_Hand = 123;
  first.play.LastPanelOn = 7;
  first.play.Ads().AdMonthNumber = 2;
  // The changes made to the first game touch saved state, a panel number and the ads counter; the
  // second must still hold its own values in all three.
  EXPECT_NE(second.store.state.Cash_in_Hand, 123);
  EXPECT_EQ(second.play.LastPanelOn, 1);
  EXPECT_EQ(second.play.Ads().AdMonthNumber, 30);
}

}  // namespace
}  // namespace vantorel
