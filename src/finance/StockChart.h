#pragma once
// The twelve-month price chart of the Stocks details panel: a dot per month, a segment between neighbouring
// dots and five scale labels. The maths is apart from the scene so that it can be checked on its own.

#include <array>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "rules/Shares.h"

namespace vantorel {

// A chart position: from the chart's bottom-left corner, rightwards and upwards, in canvas units.
struct ChartPoint {
  float x = 0, y = 0;
};

struct ChartSegment {
  ChartPoint position;  // its centre
  float length = 0;
  float rotation = 0;  // degrees, counter-clockwise
};

struct ChartShape {
  float min_value = 0, max_value = 0;
  std::array<std::string, 5> scale;  // top to bottom
  std::vector<ChartPoint> dots;
  std::vector<ChartSegment> segments;  // segment k joins dot k and dot k + 1
};

inline constexpr float kChartHeight = 225;  // from the lowest price's dot to the highest's
inline constexpr float kChartBase = 14;     // the lowest price's dot above the chart's bottom
inline constexpr float kSegmentThickness = 5;
inline constexpr float kSegmentRaise = 11.5f;  // 14 - 2.5

// The chart of `prices` with a dot at each of `dotX` (at most twelve are used). A flat history, where the
// highest price is the lowest, lies on the middle line.
ChartShape ShapeChart(const std::array<float, rules::kHistoryMonths>& prices, const std::vector<float>& dotX);

class StockChart {
 public:
  // Binds the dots, segments and scale labels of the layout; a missing one is a ContentError.
  explicit StockChart(Scene& scene);
  // Places the dots and segments and writes the labels; returns what it drew.
  ChartShape Draw(const std::array<float, rules::kHistoryMonths>& prices);

 private:
  Scene& scene_;
  Scene::Handle dotsBox_, linesBox_;
  std::vector<Scene::Handle> dots_, lines_;
  std::array<Scene::Handle, 5> scale_{};
};

}  // namespace vantorel
