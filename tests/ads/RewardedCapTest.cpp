// The cap on rewarded videos: at most rewardedPerHour of them fill in any rolling hour of play; past it a
// rewarded placement is not ready (the game says "No Ad Available"), the Get cash panel says when the next one
// will be, and the console's `ad ready` still forces one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestGame.h"
#include "platform/DelayedCalls.h"
#include "platform/Errors.h"
#include "platform/HouseAdService.h"

namespace vantorel::testing {
namespace {

// The service on its own, on a clock the test moves: loads take a second.
class CapWindow : public ::testing::Test {
 protected:
  CapWindow() : service(Config(), delayed, 1) {
    service.Initialize("g", false);
    Pass(2);
  }
  static HouseAdConfig Config() {
    HouseAdConfig c;
    c.rewardedPlacements = {"r1", "r2"};
    c.interstitialPlacements = {"i1"};
    c.loadSeconds = 1;
    c.rewardedPerHour = 3;
    c.tips = {"tip"};
    return c;
  }
  void Pass(double seconds) {
    for (double t = 0; t < seconds; t += 0.5) {
      service.Advance(0.5f);
      delayed.Advance(0.5f);
    }
  }
  // Shows r1 when it is ready and ends the showing; false when it was not ready.
  bool Watch() {
    if (!service.IsReady("r1")) return false;
    service.Show("r1");
    service.EndShowing(AdResult::Completed);
    Pass(2);  // the next one loads
    return true;
  }
  DelayedCalls delayed;
  HouseAdService service;
};

TEST_F(CapWindow, AtMostNInAnyHourOfPlayThenOneFreesAnHourAfterEachShowing) {
  ASSERT_TRUE(Watch());  // at 2 s
  Pass(600);
  ASSERT_TRUE(Watch());  // at about 604 s
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(service.IsReady("r1")) << "the fourth within the hour";
  EXPECT_FALSE(service.IsReady("r2")) << "the cap is over every rewarded placement";
  EXPECT_TRUE(service.IsReady("i1")) << "interstitials are not capped";
  // The first showing frees its place an hour after it.
  const double wait = service.RewardedWaitSeconds();
  EXPECT_GT(wait, 2900);
  EXPECT_LT(wait, 3000);
  Pass(wait - 1);
  EXPECT_FALSE(service.IsReady("r1"));
  Pass(1.5);
  EXPECT_EQ(service.RewardedWaitSeconds(), 0);
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(service.IsReady("r1")) << "full again: the two of the last hour and this one";
}

TEST_F(CapWindow, AForcedFillShowsPastTheCapOnce) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Watch());
  ASSERT_FALSE(service.IsReady("r1"));
  ASSERT_TRUE(service.ForceReady("r1"));
  ASSERT_TRUE(Watch());
  EXPECT_FALSE(service.IsReady("r1")) << "the next one is capped again";
}

TEST(RewardedCapContent, TheCapIsReadFromTheAdsFileAndChecked) {
  const HouseAdConfig shipped = LoadHouseAdConfig(std::filesystem::path(VANTOREL_CONTENT_DIR) / "ads.json");
  EXPECT_EQ(shipped.rewardedPerHour, 6);
  ScratchDir dir;
  for (const char* text : {R"({"tips":["t"],"rewardedPerHour":-1})", R"({"tips":["t"],"rewardedPerHour":"6"})"}) {
    std::ofstream(dir / "ads.json") << text;
    EXPECT_THROW(LoadHouseAdConfig(dir / "ads.json"), ContentError) << text;
  }
  std::ofstream(dir / "ads.json") << R"({"tips":["t"]})";
  EXPECT_EQ(LoadHouseAdConfig(dir / "ads.json").rewardedPerHour, 6) << "the default";
}

// The whole game: the seventh video of an hour is refused with the game's notice, and the panel says when.
class RewardedCap : public TestGameFixture {
 protected:
  RewardedCap() : TestGameFixture(3) { Notices(); }
};

TEST_F(RewardedCap, TheSeventhVideoOfAnHourIsNotAvailableAndThePanelSaysWhen) {
  ASSERT_EQ(Run("frame 1 2"), "ok");
  for (int i = 0; i < 6; ++i) {
    ASSERT_EQ(Run("call AdController.RewardedAdLow"), "ok");
    ASSERT_EQ(Run("ad showing"), "\"rewardedVideo03\"") << i;
    ASSERT_EQ(Run("ad end completed"), "ok");
    ASSERT_EQ(Run("frame 1 60"), "ok");
  }
  Notices();
  ASSERT_EQ(Run("call AdController.RewardedAdHigh"), "ok");
  EXPECT_EQ(Run("ad showing"), "null");
  EXPECT_EQ(Notices(),
            std::vector<std::string>{"No Ad Available. Check your internet connection or Try again later"});
  ASSERT_EQ(Run("call GamePlay.GetCashPanelOn"), "ok");
  ASSERT_EQ(Run("frame"), "ok");
  // The first of the six was shown at about 2 s; the clock is now at about 362 s.
  EXPECT_EQ(TextOf("GetCashPanel.NextVideo"),
            "You have watched this hour's videos.\nThe next one is ready in 54 minutes.");
  // The console still forces one, for tests.
  ASSERT_EQ(Run("ad ready rewardedVideo01"), "ok");
  ASSERT_EQ(Run("call AdController.RewardedAdHigh"), "ok");
  EXPECT_EQ(Run("ad showing"), "\"rewardedVideo01\"");
  ASSERT_EQ(Run("ad end completed"), "ok");
  // A forced fill counts too: the hour holds seven now, so one frees when the second of them is an hour old.
  ASSERT_EQ(Run("frame 60 54"), "ok");
  EXPECT_EQ(TextOf("GetCashPanel.NextVideo"),
            "You have watched this hour's videos.\nThe next one is ready in 1 minute.");
  ASSERT_EQ(Run("frame 60 4"), "ok");
  EXPECT_EQ(TextOf("GetCashPanel.NextVideo"), "");
  ASSERT_EQ(Run("call AdController.RewardedAdHigh"), "ok");
  EXPECT_EQ(Run("ad showing"), "\"rewardedVideo01\"");
}

}  // namespace
}  // namespace vantorel::testing
