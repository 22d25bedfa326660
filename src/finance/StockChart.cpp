/*
 * Turns a price history into dots, joining segments and scale labels, then places them in the
 * layout. ShapeChart does the arithmetic in chart coordinates, with y growing upwards, and touches
 * no scene. StockChart finds its elements once, when constructed, and Draw feeds their horizontal
 * places to ShapeChart and converts the result to layout rectangles, with y growing downwards.
 */
#include "finance/StockChart.h"

#include <algorithm>
#include <cmath>

#include "finance/BankStocksIds.h"
#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace vantorel {

namespace {

// 180 / π, for the angle that atan2 gives in radians.
constexpr float kDegreesPerRadian = 57.29578f;

// Both containers cover the same box, but a segment is anchored 11.5 below a dot, so that once raised it runs
// through the dots' centres.
constexpr float kSegmentAnchorDrop = kSegmentRaise;

std::vector<Scene::Handle> Children(const Scene& scene, std::string_view prefix, ElementKind kind,
                                    size_t count) {
  std::vector<Scene::Handle> out;
  for (size_t k = 0; k < count; ++k)
    out.push_back(scene.Require(std::string(prefix) + "." + std::to_string(k), kind));
  return out;
}

}  // namespace

ChartShape ShapeChart(const std::array<float, rules::kHistoryMonths>& prices,
                      const std::vector<float>& dotX) {
  ChartShape c;
  c.min_value = *std::min_element(prices.begin(), prices.end());
  c.max_value = *std::max_element(prices.begin(), prices.end());
  // The labels are evenly spaced: prices from 10 to 50 give 50, 40, 30, 20 and 10.
  const float mid = (c.min_value + c.max_value) / 2;
  const float values[5] = {c.max_value, (c.max_value + mid) / 2, mid, (c.min_value + mid) / 2, c.min_value};
  for (size_t k = 0; k < 5; ++k) c.scale[k] = fmt::F0(values[k]);

  const float range = c.max_value - c.min_value;
  const size_t n = std::min(dotX.size(), rules::kHistoryMonths);
  // For prices from 10 to 50, a price of 20 lies at 225 / 40 × 10 + 14 = 70.25.
  for (size_t k = 0; k < n; ++k) {
    // A flat history would divide by zero: it gets the middle line.
    const float y = range > 0 ? kChartHeight / range * (prices[k] - c.min_value) + kChartBase
                              : kChartHeight / 2 + kChartBase;
    c.dots.push_back({dotX[k], y});
  }
  // Written as k + 1 < n because n − 1 would wrap round for an empty dotX.
  for (size_t k = 0; k + 1 < n; ++k) {
    const ChartPoint a = c.dots[k], b = c.dots[k + 1];
    const float dx = b.x - a.x, dy = b.y - a.y;
    ChartSegment s;
    s.length = std::sqrt(dx * dx + dy * dy);
    // Dots at (0, 14) and (30, 54) give a length of 50, a rotation of about 53 degrees and a
    // centre of (15, 34), raised to (15, 45.5). Draw takes the same raise off again.
    s.position = {(a.x + b.x) / 2, (a.y + b.y) / 2 + kSegmentRaise};
    s.rotation = std::atan2(dy, dx) * kDegreesPerRadian;
    c.segments.push_back(s);
  }
  return c;
}

StockChart::StockChart(Scene& scene)
    : scene_(scene),
      dotsBox_(scene.Require(bank_ids::kDots, ElementKind::Panel)),
      linesBox_(scene.Require(bank_ids::kLines, ElementKind::Panel)) {
  // The layout's dots, in month order, and one segment fewer.
  size_t count = 0;
  // Counting stops at the first missing number, so dots after a gap are not used.
  while (count < rules::kHistoryMonths &&
         scene.Find(std::string(bank_ids::kDots) + "." + std::to_string(count)) != Scene::kNone)
    ++count;
  if (count < 2)
    throw ContentError("layout: the stock chart needs at least 2 dots (" + std::string(bank_ids::kDots) +
                       ".0 ...)");
  dots_ = Children(scene, bank_ids::kDots, ElementKind::Image, count);
  lines_ = Children(scene, bank_ids::kLines, ElementKind::Image, count - 1);
  const std::vector<Scene::Handle> labels = Children(scene, bank_ids::kScaleLabels, ElementKind::Label, 5);
  std::copy(labels.begin(), labels.end(), scale_.begin());
}

ChartShape StockChart::Draw(const std::array<float, rules::kHistoryMonths>& prices) {
  // A dot keeps its place across the chart from the layout; the chart works on its centre.
  std::vector<float> dotX;
  for (Scene::Handle d : dots_) {
    const Rect& r = scene_.Get(d).rect;
    dotX.push_back(r.x + r.w / 2);
  }
  // The constructor caps the dots at kHistoryMonths, so the shape has one point for each dot and
  // one segment for each line, and the loops below can index it directly.
  const ChartShape c = ShapeChart(prices, dotX);

  const float dotsHeight = scene_.Get(dotsBox_).rect.h;
  for (size_t k = 0; k < dots_.size(); ++k) {
    Rect& r = scene_.Get(dots_[k]).rect;
    // Flips the upward centre into a downward top edge: in a box 250 high, a dot 10 high at chart
    // height 14 gets y = 250 − 14 − 5 = 231. Only y is written, so the next Draw reads the same x.
    r.y = dotsHeight - c.dots[k].y - r.h / 2;
  }
  const float linesHeight = scene_.Get(linesBox_).rect.h;
  for (size_t k = 0; k < lines_.size(); ++k) {
    Element& e = scene_.Get(lines_[k]);
    const ChartSegment& s = c.segments[k];
    e.rect.w = s.length;
    e.rect.h = kSegmentThickness;
    // The rectangle is laid out unrotated around the segment's centre, hence half the length to
    // the left and half the thickness up.
    e.rect.x = s.position.x - s.length / 2;
    e.rect.y = linesHeight - (s.position.y - kSegmentAnchorDrop) - kSegmentThickness / 2;
    e.rotation = s.rotation;
  }
  for (size_t k = 0; k < scale_.size(); ++k) scene_.SetText(scale_[k], c.scale[k]);
  return c;
}

}  // namespace vantorel
