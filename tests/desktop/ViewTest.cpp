// The canvas and its banner strip fit any window without distortion, centred, letterboxed.
#include <gtest/gtest.h>

#include <cmath>

#include "View.h"

namespace vantorel::desktop {
namespace {

// Checks the transform FitView computes from an 800 by 1422 canvas, a banner strip and a window
// size. The table gives the expected scale and origin, and the test also maps the boxes to pixels
// to see that they stay inside the window and meet each other. Two more tests cover the inverse
// mapping and a window of size zero.
struct FitCase {
  const char* name;
  float width, height;
  float scale, originX, originY;
};

class FitViewCase : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitViewCase, ScalesUniformlyAndCentres) {
  const FitCase& c = GetParam();
  const ViewTransform t = FitView(800, 1422, kBannerHeight, c.width, c.height);
  EXPECT_NEAR(t.scale, c.scale, 1e-4);
  EXPECT_EQ(t.originX, c.originX);
  EXPECT_EQ(t.originY, c.originY);
  // The whole view lies in the window, and touches two of its opposite sides.
  const Box view = t.ToPixels(Box{0, 0, 800, 1422 + kBannerHeight});
  EXPECT_GE(view.x0, 0);
  EXPECT_GE(view.y0, 0);
  EXPECT_LE(view.x1, c.width + 0.01f);
  EXPECT_LE(view.y1, c.height + 0.01f);
  EXPECT_TRUE(std::abs(view.Width() - c.width) < 1.01f || std::abs(view.Height() - c.height) < 1.01f);
  // The banner strip sits right under the canvas.
  EXPECT_FLOAT_EQ(t.ToPixels(t.BannerBox()).y0, t.ToPixels(t.CanvasBox()).y1);
}

// The scale is the smaller of width / 800 and height / 1522, and half the spare space, cut to
// whole pixels, is the origin. For 450 by 800 the height decides: 800 / 1522 = 0.5256, the view is
// 420.5 wide, and 29.5 / 2 = 14.75 gives 14.
INSTANTIATE_TEST_SUITE_P(Windows, FitViewCase,
                         ::testing::Values(FitCase{"OnePixelPerUnit", 800, 1522, 1, 0, 0},
                                           FitCase{"TallAndNarrow", 450, 1600, 0.5625f, 0, 371},
                                           FitCase{"Landscape", 1600, 900, 900.0f / 1522.0f, 563, 0},
                                           FitCase{"PhoneSized", 450, 800, 800.0f / 1522.0f, 14, 0}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitView, PixelsAndCanvasRoundTrip) {
  const ViewTransform t = FitView(800, 1422, kBannerHeight, 1013, 777);
  for (const Vec2 p : {Vec2{0, 0}, Vec2{800, 1422}, Vec2{123.5f, 987.25f}}) {
    const Vec2 back = t.ToCanvas(t.ToPixels(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(FitView, AnEmptyWindowGivesNoNaN) {
  const ViewTransform t = FitView(800, 1422, kBannerHeight, 0, 0);
  // The scale must stay above zero even here, since mapping back to the canvas has to undo it.
  EXPECT_GT(t.scale, 0);
  const Vec2 c = t.ToCanvas(Vec2{10, 10});
  EXPECT_FALSE(std::isnan(c.x));
  EXPECT_FALSE(std::isnan(c.y));
}

}  // namespace
}  // namespace vantorel::desktop
