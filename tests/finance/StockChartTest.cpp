// The twelve-month chart: where each dot goes, the length, place and angle of each segment, the five scale
// labels, a flat history, and how the chart lands on the Stocks details panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FinanceFixture.h"
#include "finance/StockChart.h"

namespace vantorel {
namespace {

using Prices = std::array<float, rules::kHistoryMonths>;

// Checks the chart twice: the bare shape made from twelve prices and a list of dot positions, and
// the elements placed on the Stocks details panel. The shape tests call ShapeChart directly; the
// panel tests store a history, open the stock and read the placed rectangles, in that order.
// Heights in the shape count upwards from the bottom, while the panel's rectangles count downwards
// from the top. The positions made here run from 26 to 521 in steps of 45.
std::vector<float> EvenDots() {
  std::vector<float> x;
  for (int k = 0; k < 12; ++k) x.push_back(26.0f + 45.0f * static_cast<float>(k));
  return x;
}

// The chart's formulas worked in double, for comparison with the single-precision chart.
double DotY(const Prices& p, size_t k) {
  // The lowest price lands at 14 and the highest at 239. The prices must not all be equal, or the
  // division is by zero; the flat history is tested without this function.
  double lo = p[0], hi = p[0];
  for (float v : p) lo = std::min<double>(lo, v), hi = std::max<double>(hi, v);
  return 225.0 / (hi - lo) * (p[k] - lo) + 14.0;
}

TEST(StockChartShape, EveryDotAndSegmentFollowsTheHistory) {
  const Prices p = {120.0f, 131.5f, 128.25f, 140.0f, 152.75f, 149.1f,
                    160.4f, 171.0f, 165.3f,  178.9f, 176.2f,  182.35f};
  const std::vector<float> x = EvenDots();
  const ChartShape c = ShapeChart(p, x);
  EXPECT_EQ(c.min_value, 120.0f);
  EXPECT_EQ(c.max_value, 182.35f);
  ASSERT_EQ(c.dots.size(), 12u);
  ASSERT_EQ(c.segments.size(), 11u);
  EXPECT_NEAR(c.dots.front().y, 14.0f, 1e-4f);
  EXPECT_NEAR(c.dots.back().y, 239.0f, 1e-4f);
  for (size_t k = 0; k < 12; ++k) {
    EXPECT_EQ(c.dots[k].x, x[k]) << k;
    EXPECT_NEAR(c.dots[k].y, DotY(p, k), 1e-3) << k;
  }
  for (size_t k = 0; k < 11; ++k) {
    // For the first segment dx is 45 and dy about 41.5 (225 / 62.35 * 11.5), so the length is
    // about 61.2 and the angle about 42.7 degrees.
    const double dx = x[k + 1] - x[k], dy = DotY(p, k + 1) - DotY(p, k);
    EXPECT_NEAR(c.segments[k].length, std::hypot(dx, dy), 1e-3) << k;
    EXPECT_NEAR(c.segments[k].rotation, std::atan2(dy, dx) * 180.0 / M_PI, 1e-3) << k;
    EXPECT_NEAR(c.segments[k].position.x, (x[k] + x[k + 1]) / 2.0, 1e-4) << k;
    // Segments sit 11.5 above the mean height of their two dots. On the panel the middles have to
    // meet, so the placing there must take up this difference.
    EXPECT_NEAR(c.segments[k].position.y, (DotY(p, k) + DotY(p, k + 1)) / 2.0 + 11.5, 1e-3) << k;
  }
  EXPECT_GT(c.segments[0].rotation, 0) << "a rise turns counter-clockwise";
  EXPECT_LT(c.segments[1].rotation, 0) << "a fall turns clockwise";
}

TEST(StockChartShape, FromTheLowestToTheHighestAcrossAnEqualDistanceIsFortyFiveDegrees) {
  Prices p;
  p.fill(5.0f);
  p[0] = 2.0f;
  p[1] = 8.0f;
  // Two positions give two dots and one segment, although there are twelve prices. From 2 to 8 the
  // line climbs the full 225 over a width of 225.
  const ChartShape c = ShapeChart(p, {0.0f, 225.0f});
  ASSERT_EQ(c.dots.size(), 2u);
  ASSERT_EQ(c.segments.size(), 1u);
  EXPECT_FLOAT_EQ(c.segments[0].rotation, 45.0f);
  EXPECT_FLOAT_EQ(c.segments[0].length, 225.0f * std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(c.segments[0].position.y, (14.0f + 239.0f) / 2 + 11.5f);
}

struct ScaleCase {
  float lo, hi;
  std::array<const char*, 5> labels;
};

TEST(StockChartShape, TheScaleRunsFromTheHighestToTheLowestInWholeDollars) {
  // Labels step down by quarters of the range: 120 to 182.35 gives 182.35, 166.76, 151.18, 135.59
  // and 120, each rounded to whole dollars. A range below one dollar can repeat one label five
  // times.
  const std::vector<ScaleCase> cases = {
      {10.0f, 30.0f, {"30", "25", "20", "15", "10"}},
      // mid 10.5, quarters 10.75 and 10.25: halves round away from zero
      {10.0f, 11.0f, {"11", "11", "11", "10", "10"}},
      {0.53f, 0.99f, {"1", "1", "1", "1", "1"}},
      {120.0f, 182.35f, {"182", "167", "151", "136", "120"}},
  };
  for (const ScaleCase& sc : cases) {
    Prices p;
    // The other ten prices sit midway, so the extremes must be found inside the history, not at
    // its ends.
    p.fill((sc.lo + sc.hi) / 2);
    p[3] = sc.lo;
    p[7] = sc.hi;
    const ChartShape c = ShapeChart(p, EvenDots());
    for (size_t k = 0; k < 5; ++k)
      EXPECT_EQ(c.scale[k], sc.labels[k]) << sc.lo << ".." << sc.hi << " label " << k;
  }
}

TEST(StockChartShape, AFlatHistoryDrawsAFlatLineAcrossTheMiddle) {
  Prices p;
  p.fill(33.0f);
  // With no range to scale by, the dots go to half height, 14 + 112.5 = 126.5, and a segment is as
  // long as the 45 between dots.
  const ChartShape c = ShapeChart(p, EvenDots());
  EXPECT_EQ(c.min_value, c.max_value);
  for (const ChartPoint& d : c.dots) {
    EXPECT_TRUE(std::isfinite(d.y));
    EXPECT_EQ(d.y, 14.0f + 225.0f / 2);
  }
  for (const ChartSegment& s : c.segments) {
    EXPECT_EQ(s.rotation, 0.0f);
    EXPECT_EQ(s.length, 45.0f);
    EXPECT_TRUE(std::isfinite(s.position.y));
  }
  for (const std::string& label : c.scale) EXPECT_EQ(label, "33");
}

// The chart as the panel shows it: the dots' centres at their heights, each segment centred between its dots.
class StockChartOnThePanel : public testing::FinanceTest {
 protected:
  Rect RectOf(const std::string& id) { return scene().Get(Id(id)).rect; }
};

TEST_F(StockChartOnThePanel, SegmentsRunThroughTheDotsForRisingFallingAndFlatHistories) {
  const Rect dots = RectOf("StockDetailsPanel.Dots");
  const Rect lines = RectOf("StockDetailsPanel.Lines");
  ASSERT_EQ(dots, lines) << "the two containers cover one box";
  const std::vector<std::string> histories = {
      "120.00|131.50|128.25|140.00|152.75|149.10|160.40|171.00|165.30|178.90|176.20|182.35",
      "80.00|70.00|60.00|50.00|40.00|30.00|20.00|10.00|9.00|8.00|7.00|6.00",
      "33.00|33.00|33.00|33.00|33.00|33.00|33.00|33.00|33.00|33.00|33.00|33.00"};
  for (const std::string& history : histories) {
    SetHistory(1, history);
    OpenStock(1);
    std::vector<ChartPoint> centres;  // from the chart's bottom, upwards
    for (int k = 0; k < 12; ++k) {
      const Rect r = RectOf("StockDetailsPanel.Dots." + std::to_string(k));
      centres.push_back({r.x + r.w / 2, dots.h - (r.y + r.h / 2)});
      EXPECT_GE(r.y, 0) << history << " dot " << k << " inside the chart";
      EXPECT_LE(r.y + r.h, dots.h) << history << " dot " << k << " inside the chart";
    }
    for (int k = 0; k < 11; ++k) {
      // The rectangle is the unrotated bar: its width is the segment's length and its height the
      // line's thickness, while the angle is kept apart in the rotation.
      const Element& e = scene().Get(Id("StockDetailsPanel.Lines." + std::to_string(k)));
      const ChartPoint a = centres[static_cast<size_t>(k)], b = centres[static_cast<size_t>(k) + 1];
      EXPECT_NEAR(e.rect.x + e.rect.w / 2, (a.x + b.x) / 2, 1e-3) << history << " segment " << k;
      EXPECT_NEAR(lines.h - (e.rect.y + e.rect.h / 2), (a.y + b.y) / 2, 1e-3) << history << " segment " << k;
      EXPECT_NEAR(e.rect.w, std::hypot(b.x - a.x, b.y - a.y), 1e-3) << history << " segment " << k;
      EXPECT_EQ(e.rect.h, 5.0f);
      EXPECT_NEAR(e.rotation, std::atan2(b.y - a.y, b.x - a.x) * 57.29578f, 1e-3)
          << history << " segment " << k;
    }
  }
  // The last one drawn was flat; its scale says so and holds no NaN.
  EXPECT_EQ(game->fields.Find("StockDetailsPanel.min_value")->get(), 33);
  EXPECT_EQ(game->fields.Find("StockDetailsPanel.max_value")->get(), 33);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(TextOf("StockDetailsPanel.Graph_Values." + std::to_string(k)), "33");
}

TEST_F(StockChartOnThePanel, TheHighestAndLowestDotsSitOnTheTopAndBottomLabels) {
  SetHistory(0, "120.00|131.50|128.25|140.00|152.75|149.10|160.40|171.00|165.30|178.90|176.20|182.35");
  OpenStock(0);
  const Rect scale = RectOf("StockDetailsPanel.Graph_Values");
  const Rect dots = RectOf("StockDetailsPanel.Dots");
  // Dots and labels lie in different containers and their rectangles are relative to those, so
  // each container's top is added before comparing. The highest price is the last one, so dot 11
  // belongs beside label 0, and the lowest is the first, so dot 0 belongs beside label 4.
  const auto centreY = [](const Rect& r) { return r.y + r.h / 2; };
  EXPECT_NEAR(dots.y + centreY(RectOf("StockDetailsPanel.Dots.11")),
              scale.y + centreY(RectOf("StockDetailsPanel.Graph_Values.0")), 0.5f);
  EXPECT_NEAR(dots.y + centreY(RectOf("StockDetailsPanel.Dots.0")),
              scale.y + centreY(RectOf("StockDetailsPanel.Graph_Values.4")), 0.5f);
  EXPECT_EQ(TextOf("StockDetailsPanel.Graph_Values.0"), "182");
  EXPECT_EQ(TextOf("StockDetailsPanel.Graph_Values.4"), "120");
}

}  // namespace
}  // namespace vantorel
