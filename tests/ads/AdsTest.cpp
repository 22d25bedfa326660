// Rewarded advertising: the reward sizes, the Get cash panel, the videos and the interstitial, through the
// game's own ad service driven by the console.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "TestGame.h"
#include "ads/AdController.h"
#include "ads/AdRewards.h"
#include "platform/AdService.h"
#include "platform/HouseAdService.h"

namespace vantorel::testing {
namespace {

// Drives a whole game, built from a fixed seed, by console commands and then reads the saved
// state, the notices and the element texts. Taking the notices empties them, so the constructor's
// call drops those of the start-up and a test can compare the full list of what its own commands
// caused.
class Ads : public TestGameFixture {
 protected:
  Ads() : TestGameFixture(3) { Notices(); }
  // Setting the two totals does not resize the rewards; the CashAds call at the end does, so it
  // must come last. An ASSERT that fails here ends this helper but not the test that called it.
  void Net(int64_t income, int64_t expenses) {
    ASSERT_EQ(Run("set GamePlay.TotalIncome " + std::to_string(income)), "ok");
    ASSERT_EQ(Run("set GamePlay.TotalExpenses " + std::to_string(expenses)), "ok");
    ASSERT_EQ(Run("call GamePlay.CashAds"), "ok");
  }
  std::vector<int64_t> Rewards() { return {play().AdsCashLow, play().AdsCashMedium, play().AdsCashHigh}; }
};

// The sizes follow income minus expenses, with a different share for a profit than for a loss. A
// profit of 1,000,000 gives 33,333 (a thirtieth, rounded down) and 100,000 (a tenth); a loss of
// 120,000 gives 4,000, 10,000 and 30,000. The bounds are 200 to 5,000 for low, 500 to 50,000 for
// medium and 1,000 to 500,000 for high, so a result of 149 lands on the three lower ones.
TEST_F(Ads, RewardsAreAShareOfTheMonthsResultWithinBounds) {
  const struct {
    int64_t income, expenses;
    std::vector<int64_t> rewards;  // low, medium, high
  } cases[] = {
      {1'000'000, 0, {5'000, 33'333, 100'000}},  // 6,666 clamped
      {0, 0, {200, 500, 1'000}},
      {0, 120'000, {4'000, 10'000, 30'000}},
      {0, 2'000'000, {5'000, 50'000, 500'000}},
      {0, 9'000'000'000, {5'000, 50'000, 500'000}},
      {INT64_MIN, 0, {5'000, 50'000, 500'000}},  // no negation overflow
      {149, 0, {200, 500, 1'000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.income) + " - " + std::to_string(c.expenses));
    Net(c.income, c.expenses);
    EXPECT_EQ(Rewards(), c.rewards);
  }
}

TEST_F(Ads, TheGetCashPanelShowsTheRewardsOverTheShop) {
  Net(1'000'000, 0);
  ASSERT_EQ(Run("press MainScreen.ShopButton"), "ok");
  ASSERT_EQ(Run("press ShopPanel.GetCashButton"), "ok");
  // Panel 40 stands alone in the list although the shop was open before it; the way back to 13 has
  // to be remembered elsewhere, which the last two checks prove.
  EXPECT_EQ(Run("panels"), "[40]");
  EXPECT_EQ(play().LastPanelOn, 3);
  // The tiles are filled first, from the sizes last computed.
  EXPECT_EQ(TextOf("GetCashPanel.Low.Amount"), "$5,000");
  EXPECT_EQ(TextOf("GetCashPanel.Medium.Amount"), "$33,333");
  EXPECT_EQ(TextOf("GetCashPanel.High.Amount"), "$100,000");
  EXPECT_EQ(Run("back"), "ok");
  EXPECT_EQ(Run("panels"), "[13]") << "back returns to the shop";
}

TEST_F(Ads, AVideoWatchedToTheEndPaysItsRewardAndASkippedOneNothing) {
  Net(1'000'000, 0);
  ASSERT_EQ(Run("frame 1 2"), "ok");  // the placements load
  // Taken after the totals are set and before the showing, so the later comparisons measure the
  // reward alone.
  const int64_t cash = s().Cash_in_Hand;

  ASSERT_EQ(Run("call AdController.RewardedAdHigh"), "ok");
  EXPECT_EQ(Run("ad showing"), "\"rewardedVideo01\"");
  ASSERT_EQ(Run("frame"), "ok");  // the card follows the service from the next frame on
  EXPECT_EQ(Run("shown HouseAdCard"), "true");
  EXPECT_EQ(Run("interactable HouseAdCard.CloseButton"), "false") << "not before the countdown ends";
  EXPECT_EQ(Run("press HouseAdCard.CloseButton"), "error: not interactable: HouseAdCard.CloseButton");
  // Six seconds outlast the countdown. The close button refuses a press until then, so a video
  // cannot be closed early for its reward.
  ASSERT_EQ(Run("frame 1 6"), "ok");
  EXPECT_EQ(TextOf("HouseAdCard.Countdown"), "Reward ready");
  ASSERT_EQ(Run("press HouseAdCard.CloseButton"), "ok");
  EXPECT_EQ(s().Cash_in_Hand, cash + 100'000);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Cash increased by 100,000"});
  // Entry 0 is the newest one in the history.
  EXPECT_EQ(*s().History_Items[0], "Month 0: Cash increased by 100,000");
  EXPECT_EQ(Run("shown HouseAdCard"), "false");
  EXPECT_EQ(Run("ad showing"), "null");

  // Skipped and failed showings pay nothing; the placement loads again after either.
  for (const char* end : {"skipped", "failed"}) {
    // A pass shows the low video twice: the console ends the first showing, the card's own Skip
    // button the second. On the second pass the cash and notice checks also cover the Skip press
    // of the first.
    SCOPED_TRACE(end);
    ASSERT_EQ(Run("frame 1 2"), "ok");
    ASSERT_EQ(Run("call AdController.RewardedAdLow"), "ok");
    EXPECT_EQ(Run("ad showing"), "\"rewardedVideo03\"");
    ASSERT_EQ(Run(std::string("ad end ") + end), "ok");
    EXPECT_EQ(s().Cash_in_Hand, cash + 100'000);
    EXPECT_EQ(Notices(), std::vector<std::string>{});
    // A showing uses up what the placement had loaded, so two more seconds must pass before it can
    // show again.
    ASSERT_EQ(Run("frame 1 2"), "ok");
    ASSERT_EQ(Run("call AdController.RewardedAdLow"), "ok");
    EXPECT_EQ(Run("ad showing"), "\"rewardedVideo03\"") << "loaded again";
    // Without this frame the card would not yet be up, and its Skip button could not be pressed.
    ASSERT_EQ(Run("frame"), "ok");
    ASSERT_EQ(Run("press HouseAdCard.SkipButton"), "ok");
    EXPECT_EQ(Run("shown HouseAdCard"), "false");
  }
}

TEST_F(Ads, AVideoThatIsNotReadySaysSo) {
  // The placements load first, so the failure below takes away a video that was there.
  ASSERT_EQ(Run("frame 1 2"), "ok");
  ASSERT_EQ(Run("ad fail rewardedVideo02"), "ok");
  ASSERT_EQ(Run("call AdController.RewardedAdMedium"), "ok");
  EXPECT_EQ(Notices(),
            std::vector<std::string>{"No Ad Available. Check your internet connection or Try again later"});
  EXPECT_EQ(Run("ad showing"), "null");
  EXPECT_EQ(Run("ad ready nowhere"), "error: no such placement: nowhere");
  EXPECT_EQ(Run("ad end completed"), "error: no ad is showing");
}

TEST_F(Ads, TheInterstitialShowsWhenItsCountdownRunsOutOrTriesAgainNextMonth) {
  MakeReady();
  s().Cash_in_Hand = 1'000'000;
  // With the four menu placements failed, the advance finds nothing to show even though the
  // countdown is due.
  for (const char* p : {"Menu_ad01", "Menu_ad02", "Menu_ad03", "Menu_ad04"}) ASSERT_EQ(Run(std::string("ad fail ") + p), "ok");
  ASSERT_EQ(Run("set AdController.AdMonthNumber 1"), "ok");
  ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
  EXPECT_EQ(Run("ad showing"), "null");
  EXPECT_EQ(Run("get AdController.AdMonthNumber"), "1") << "none ready: the next advance tries again";

  ASSERT_EQ(Run("ad ready Menu_ad03"), "ok");
  // The wait before the next advance has to pass again, as after MakeReady.
  ASSERT_EQ(Run("frame 1 6"), "ok");
  ASSERT_EQ(Run("call GamePlay.MoveToNextMonth"), "ok");
  EXPECT_EQ(Run("ad showing"), "\"Menu_ad03\"");
  EXPECT_EQ(Run("get AdController.AdMonthNumber"), "18") << "set when it starts";
  EXPECT_EQ(TextOf("HouseAdCard.Kind"), "Advertisement");
  // Four seconds are enough for the interstitial's close button to accept a press.
  ASSERT_EQ(Run("frame 1 4"), "ok");
  ASSERT_EQ(Run("press HouseAdCard.CloseButton"), "ok");
  EXPECT_EQ(Run("get AdController.AdMonthNumber"), "18");
  EXPECT_EQ(Notices(), std::vector<std::string>{}) << "an interstitial pays nothing";
}

TEST_F(Ads, TheBannerShowsTheGamesTipsOnceItHasLoaded) {
  EXPECT_EQ(scene().bannerText, "");
  ASSERT_EQ(Run("frame 1 6"), "ok");  // loaded after 1.5 s; the controller asks again every 4 s
  ASSERT_FALSE(scene().bannerText.empty());
  // Searching backwards from position 0 can match at the very start and nowhere else, so this is a
  // test for the prefix.
  EXPECT_EQ(scene().bannerText.rfind("Tip: ", 0), 0u) << scene().bannerText;
}

// Frames of any length, a game's worth of them too, keep the banner's clock in range: a frame of 3e20 s once
// turned it into a size_t out of range (undefined; the sanitizer build stopped there).
TEST_F(Ads, TheBannersClockStaysInRangeWhateverTheFrameTime) {
  ASSERT_EQ(Run("frame 1 6"), "ok");
  const HouseAdConfig& config = game->adService.Config();
  // Moves the service's clock directly, without the console or a game frame, and returns the tip
  // then showing. An empty list moves nothing and reads the current tip.
  auto tipAfter = [&](std::initializer_list<float> frames) {
    for (float seconds : frames) game->adService.Advance(seconds);
    return game->adService.BannerText();
  };
  for (float huge : {3e20f, 3.4e38f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                     -5.0f}) {
    SCOPED_TRACE(huge);
    // The extreme frame comes twice, so that it also meets a clock it has already changed; the
    // ordinary second after it shows whether the clock still works. A NaN kept in the clock, for
    // instance, would survive any later addition.
    const std::string tip = tipAfter({huge, huge, 1.0f});
    EXPECT_NE(std::find(config.tips.begin(), config.tips.end(), tip), config.tips.end()) << tip;
  }
  // The tips still turn one per bannerSeconds, as before.
  const std::string now = tipAfter({});
  const std::string next = tipAfter({config.bannerSeconds});
  EXPECT_NE(now, next);
  // One step was taken above, so size - 1 more complete the round and bring back the first tip:
  // with four tips, 1 + 3 = 4.
  EXPECT_EQ(tipAfter({config.bannerSeconds * static_cast<float>(config.tips.size() - 1)}), now);
}

// A service that never initialises, to watch the controller's checks.
class DeadService : public AdService {
 public:
  void SetListener(AdListener*) override {}
  // Records the call and does nothing else, so the length of the list is the number of attempts.
  void Initialize(const std::string& id, bool testMode) override {
    initializations.push_back(id);
    EXPECT_FALSE(testMode);
  }
  // Staying false is what keeps the controller trying again.
  bool IsInitialized() const override { return false; }
  bool IsReady(std::string_view) const override { return false; }
  void Show(std::string_view) override {}
  void SetBannerBottomCentre() override {}
  void ShowBanner(std::string_view) override {}
  std::vector<std::string> initializations;
};

TEST_F(Ads, TheServiceIsInitialisedAgainFiveSecondsAfterStartAndThenEveryTwenty) {
  // The service, the delayed calls and the rewards are declared before the controller that is
  // given them, so they are destroyed after it.
  DeadService service;
  DelayedCalls delayed;
  const ModuleServices services = game->Services();
  AdRewards rewards(services);
  AdController controller(services, service, delayed, rewards, "4242");
  controller.Start();
  ASSERT_EQ(service.initializations, std::vector<std::string>{"4242"});
  // The frame that carries the timer past its limit does not make the call; the next one does. The
  // first three steps reach 4.9, 5.1 and 5.2 s, and the second attempt comes at 5.2. Counted from
  // there, the others reach 19.5, 20.5 and 20.6 s, and the third comes at 20.6.
  const struct {
    float seconds;
    size_t initializations;
  } steps[] = {{4.9f, 1}, {0.2f, 1}, {0.1f, 2}, {19.5f, 2}, {1.0f, 2}, {0.1f, 3}};
  for (const auto& step : steps) {
    controller.Frame(step.seconds);
    EXPECT_EQ(service.initializations.size(), step.initializations) << "timer " << controller.timer;
  }
  // The banner is asked for again every 4 seconds while it is not ready.
  EXPECT_EQ(delayed.Pending(), 1u);
  // The pending request runs and queues its successor, so the count stays at one: it neither ends
  // nor piles up.
  delayed.Advance(4);
  EXPECT_EQ(delayed.Pending(), 1u);
}

}  // namespace
}  // namespace vantorel::testing
