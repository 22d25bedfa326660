// The headless frame drawn in bands on threads gives exactly the pixels of one renderer drawing the whole
// target, on screens with pictures, text and panels, for any number of bands; and a thread that cannot start
// leaves the frame to one band.
#include <gtest/gtest.h>

#include <system_error>

#include "DesktopFixture.h"
#include "NoticeAnimation.h"
#include "SceneRenderer.h"

namespace vantorel::desktop::testing {
namespace {

class Bands : public DesktopGame {
 protected:
  // The frame as the screenshot draws it, pictures included; `bands` 0 for one renderer over the whole target.
  std::vector<uint32_t> Draw(int bands, int* drawn = nullptr, BandOptions options = {}) {
    Offscreen target(kScreenshotWidth, kScreenshotHeight);
    SceneRenderer renderer(target.Renderer(), nullptr);
    EXPECT_EQ(renderer.LoadArt(game_->art.imageFile), "");
    const FittedFrame fitted(TheScene(), kScreenshotWidth, kScreenshotHeight, &game_->art);
    renderer.Build(fitted.frame);
    if (bands == 0) {
      renderer.Submit();
      target.Flush();
    } else {
      options.bands = bands;
      const int n = renderer.SubmitInBands(target.Surface(), options);
      if (drawn) *drawn = n;
    }
    return target.Pixels();
  }

  static size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }
};

struct Screen {
  const char* name;
  bool named;             // the name entry done
  const char* command;    // then this console line, or null
};

class BandedScreen : public Bands, public ::testing::WithParamInterface<Screen> {};

TEST_P(BandedScreen, SamePixelsAsOneRenderer) {
  const Screen& screen = GetParam();
  if (screen.named) EnterName();
  if (screen.command) {
    ASSERT_EQ(Run(screen.command), "ok");
  }
  TheScene().TakeTriggers();
  const std::vector<uint32_t> whole = Draw(0);
  // Band edges fall across text, pictures and rounded panels differently for each count.
  for (int bands : {2, 3, 4, 7}) {
    int drawn = 0;
    EXPECT_EQ(Differing(Draw(bands, &drawn), whole), 0u) << bands << " bands";
    // Cut only between pictures: a share with no row free of them joins the next.
    EXPECT_GE(drawn, 2) << bands << " bands";
    EXPECT_LE(drawn, bands);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BandedScreen,
                         ::testing::Values(Screen{"NameEntry", false, nullptr}, Screen{"Main", true, nullptr},
                                           Screen{"Bank", true, "call GamePlay.BankPanelOn"},
                                           Screen{"Cars", true, "call GamePlay.CarsPanelOn"},
                                           Screen{"Stocks", true, "call GamePlay.StocksPanelOn"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

TEST_F(Bands, AThreadThatCannotStartLeavesOneBand) {
  EnterName();
  const std::vector<uint32_t> whole = Draw(0);
  for (int failAt : {0, 2}) {
    int started = 0;
    BandOptions options;
    options.startThread = [&started, failAt](std::function<void()> body) {
      if (started == failAt) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      ++started;
      return std::thread(std::move(body));
    };
    int drawn = 0;
    EXPECT_EQ(Differing(Draw(4, &drawn, options), whole), 0u) << "failing thread " << failAt;
    EXPECT_EQ(drawn, 1) << "failing thread " << failAt;
  }
}

TEST_F(Bands, TooFewRowsForBandsIsOneBand) {
  Offscreen target(200, 120);
  SceneRenderer renderer(target.Renderer(), nullptr);
  const FittedFrame fitted(TheScene(), 200, 120);
  renderer.Build(fitted.frame);
  BandOptions options;
  options.bands = 4;
  EXPECT_EQ(renderer.SubmitInBands(target.Surface(), options), 1);
  EXPECT_GT(target.DistinctColours(3), 1u);
}

}  // namespace
}  // namespace vantorel::desktop::testing
