// The front-end session both front ends run: a tap goes through the same checks as the console's press, and
// the session's rest (SecondsUntilNextFrame) is never shorter than the screen stays the same, nor longer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HalfEm.h"
#include "ScratchDir.h"
#include "Session.h"
#include "platform/Utf8Text.h"

namespace vantorel::desktop::testing {
namespace {

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
  return a.op == b.op && same(a.box, b.box) && same(a.colour, b.colour) && a.radius == b.radius &&
         a.corners == b.corners && a.thickness == b.thickness && a.rotation == b.rotation &&
         a.pointCount == b.pointCount && same(a.points, b.points) && a.px == b.px && a.fontPx == b.fontPx &&
         a.bold == b.bold && a.text == b.text;
}

// The first command that differs, or "" when the two lists paint the same picture.
std::string Difference(const DrawList& a, const DrawList& b) {
  if (a.commands.size() != b.commands.size()) {
    return std::to_string(a.commands.size()) + " commands, then " + std::to_string(b.commands.size());
  }
  for (size_t i = 0; i < a.commands.size(); ++i) {
    if (!SameCommand(a.commands[i], b.commands[i])) {
      const DrawCommand& x = a.commands[i];
      const DrawCommand& y = b.commands[i];
      return "command " + std::to_string(i) + " (op " + std::to_string(static_cast<int>(x.op)) + " at " +
             std::to_string(x.box.x0) + "," + std::to_string(x.box.y0) + ": \"" + x.text + "\" alpha " +
             std::to_string(x.colour.a) + ", then op " + std::to_string(static_cast<int>(y.op)) + " at " +
             std::to_string(y.box.x0) + "," + std::to_string(y.box.y0) + ": \"" + y.text + "\" alpha " +
             std::to_string(y.colour.a) + ")";
    }
  }
  return "";
}

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions options;
    options.dataDir = dir_ / "data";
    options.configDir = dir_ / "config";
    options.seed = 11;
    session_ = std::make_unique<ui::Session>(options);
    session_->SetOutput(800, 1522, 1);
    session_->Frame(0, measure_);
  }

  std::string Run(const std::string& line) { return session_->Console(line).line.value_or(""); }
  void EnterName() {
    ASSERT_EQ(Run("type PlayerNamePanel.textField Ann Lee"), "ok");
    ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
    Run("notices");
  }
  Scene::Handle Id(const std::string& id) { return session_->TheGame().scene.Find(id); }
  std::optional<PressResult> TapOn(const std::string& id) {
    const ui::Box b = session_->BoxOf(Id(id));
    EXPECT_FALSE(b.Empty()) << id << " is not on the screen";
    const float x = (b.x0 + b.x1) / 2, y = (b.y0 + b.y1) / 2;
    session_->PointerDown(x, y, 0);
    return session_->PointerUp(x, y, 0.05);
  }
  const DrawList& Frame(double seconds) { return session_->Frame(seconds, measure_); }

  vantorel::testing::ScratchDir dir_;
  HalfEm measure_;
  std::unique_ptr<ui::Session> session_;
};

TEST_F(SessionTest, ATapPressesAsTheConsoleDoes) {
  EXPECT_EQ(TapOn("PlayerNamePanel.ConfirmButton"), PressResult::Pressed);
  EXPECT_EQ(Run("notices"), "[\"Write a valid name!\"]");
  // A tap on a field focuses it and presses nothing.
  EXPECT_EQ(TapOn("PlayerNamePanel.textField"), std::nullopt);
  EXPECT_EQ(session_->Focused(), Id("PlayerNamePanel.textField"));
  session_->Type("Zo\xc3\xab");
  EXPECT_EQ(TapOn("PlayerNamePanel.ConfirmButton"), PressResult::Pressed);
  EXPECT_EQ(session_->Focused(), Scene::kNone);
  EXPECT_EQ(Run("get Player_Name"), "\"Zo\xc3\xab\"");
}

// Game::Press is the one place a press is checked; the console words its answers from it.
TEST_F(SessionTest, ThePressChecksAreTheConsoles) {
  struct Case {
    const char* name;
    const char* setup;  // a console line, or null
    const char* id;
    PressResult result;
    const char* reply;
  };
  const Case cases[] = {
      {"Pressed", nullptr, "PlayerNamePanel.ConfirmButton", PressResult::Pressed, "ok"},
      {"NotAButton", nullptr, "PlayerNamePanel.textField", PressResult::NotAButton,
       "error: not a button: PlayerNamePanel.textField"},
      {"HiddenByAParent", nullptr, "GamePlay.NextMonthButton", PressResult::NotInteractable,
       "error: not interactable: GamePlay.NextMonthButton"},
      {"Hidden", "call PlayerNamePanel.ChangeName", "IncomePanel.CloseButton", PressResult::Hidden,
       "error: hidden: IncomePanel.CloseButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setup) Run(c.setup);
    const Scene::Handle h = Id(c.id);
    ASSERT_NE(h, Scene::kNone) << c.id;
    EXPECT_EQ(Run(std::string("press ") + c.id), c.reply);
    EXPECT_EQ(session_->TheGame().Press(h), c.result);
  }
  EXPECT_EQ(session_->TheGame().Press(Scene::kNone), PressResult::NoSuchElement);
}

TEST_F(SessionTest, InputAsksForAFrameAtOnce) {
  Frame(1.0 / 60);
  ASSERT_GT(session_->SecondsUntilNextFrame(), 0);
  session_->PointerMove(10, 10, 1);
  EXPECT_EQ(session_->SecondsUntilNextFrame(), 0);
  Frame(1.0 / 60);
  ASSERT_GT(session_->SecondsUntilNextFrame(), 0);
  Run("get Month");
  EXPECT_EQ(session_->SecondsUntilNextFrame(), 0);
}

// Played as a resting front end plays: sleep for the rest, then one frame. Halfway through every rest the
// picture is still the last one; and the timed texts still turn (the wait, the status line, the notice).
TEST_F(SessionTest, TheScreenRestsExactlyAsLongAsItStaysTheSame) {
  EnterName();
  ASSERT_EQ(Run("set Current_Job 1"), "ok");
  ASSERT_EQ(Run("set Current_Home 1"), "ok");
  ASSERT_EQ(Run("set Current_Clothes 1"), "ok");
  DrawList last = Frame(1.0 / 60);
  const std::string status = Run("text GamePlay.MainText");
  bool advanced = false;
  int frames = 0;
  double played = 0;
  while (played < 40) {
    const double rest = session_->SecondsUntilNextFrame();
    ASSERT_TRUE(std::isfinite(rest)) << "the status line turns, so the screen never rests for good";
    if (rest > 0.02) {
      const DrawList& half = Frame(rest / 2);
      ASSERT_EQ(Difference(last, half), "") << "at " << played << " s, halfway through a rest of " << rest << " s";
      Frame(rest / 2 + 0.001);
    } else {
      Frame(1.0 / 60);
    }
    played += std::max(rest, 1.0 / 60);
    last = session_->LastDrawList();
    ++frames;
    // Read from the scene: a console line would count as input.
    if (!advanced && session_->TheGame().scene.Get(Id("GamePlay.NextMonthButton")).interactable) {
      ASSERT_EQ(Run("press GamePlay.NextMonthButton"), "ok");  // a month passes: the wait starts again
      ASSERT_EQ(Run("get Month"), "1");
      advanced = true;
      last = Frame(1.0 / 60);
    }
  }
  EXPECT_TRUE(advanced);
  EXPECT_NE(Run("text GamePlay.MainText"), status);
  EXPECT_EQ(Run("text GamePlay.MoveTimerText"), "\"\"");
  // Rests of whole seconds, not a frame every sixtieth: the game got the full time of each.
  EXPECT_LT(frames, 200);
}

TEST_F(SessionTest, ANoticeMovesWhileItFadesAndRestsWhileItHolds) {
  EnterName();
  for (int i = 0; i < 60; ++i) Frame(0.1);  // the wait and the welcome are over
  ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");  // no job: a notice
  Frame(1.0 / 60);
  EXPECT_EQ(session_->SecondsUntilNextFrame(), 0);  // fading in
  Frame(NoticeAnimation::kFadeIn);
  const double hold = session_->SecondsUntilNextFrame();
  EXPECT_GT(hold, 0.5);
  EXPECT_LE(hold, NoticeAnimation::kHold);
  Frame(hold + 0.001);
  EXPECT_EQ(session_->SecondsUntilNextFrame(), 0);  // fading out
}

TEST_F(SessionTest, AnAdsCountdownRestsASecondAtATime) {
  EnterName();
  for (int i = 0; i < 60; ++i) Frame(0.1);
  ASSERT_EQ(Run("ad ready rewardedVideo01"), "ok");
  ASSERT_EQ(Run("call AdController.RewardedAdHigh"), "ok");
  DrawList last = Frame(1.0 / 60);
  const Scene::Handle countdown = Id("HouseAdCard.Countdown");
  std::vector<std::string> texts{session_->TheGame().scene.Get(countdown).text};
  for (int i = 0; i < 12 && texts.back() != "Reward ready"; ++i) {
    const double rest = session_->SecondsUntilNextFrame();
    ASSERT_GT(rest, 0) << texts.back();
    ASSERT_LE(rest, 1.0) << texts.back();
    if (rest > 0.02) {
      ASSERT_EQ(Difference(last, Frame(rest / 2)), "") << texts.back();
    }
    last = Frame(rest / 2 + 0.001);
    const std::string& now = session_->TheGame().scene.Get(countdown).text;
    if (now != texts.back()) texts.push_back(now);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Reward in 5 s", "Reward in 4 s", "Reward in 3 s", "Reward in 2 s",
                                             "Reward in 1 s", "Reward ready"}));
}

TEST_F(SessionTest, TheCaretBlinksInAFocusedField) {
  EXPECT_EQ(TapOn("PlayerNamePanel.textField"), std::nullopt);
  Frame(1.0 / 60);
  const double rest = session_->SecondsUntilNextFrame();
  EXPECT_GT(rest, 0);
  EXPECT_LE(rest, 0.55);
}

}  // namespace
}  // namespace vantorel::desktop::testing
