/*
 * Shows one of four panels at a time, plus a toast that runs on its own timer. Opening a panel and
 * filling it are separate calls, and neither triggers the other. Trend points pass through
 * ShapeTrendChart, which works out coordinates and labels without touching the scene; SelectSeries
 * then lays them on dots and bars that the layout already holds. The chosen series and a pointer
 * to the trends stay between calls, so a tab change redraws without new data. Frame has to run
 * regularly, or a toast stays up.
 */
#include "goals/GoalsScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GamePlay.h"
#include "platform/NumberFormat.h"

namespace vantorel::goals {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSegmentThickness = 5;
constexpr float kChartMargin = 14;  // the lowest and highest dots stay this far inside the chart
constexpr float kToastSeconds = 4;

// The cases cover the whole enum; the 0 at the end is for a value cast from outside it.
int64_t ValueOf(const TrendPoint& p, Series s) {
  switch (s) {
    case Series::Cash: return p.cash;
    case Series::NetWorth: return p.netWorth;
    case Series::Income: return p.income;
    case Series::Expenses: return p.expenses;
  }
  return 0;
}

// In the order of Series, because SelectSeries uses the enum's value as the index here and for the
// tabs.
constexpr std::array<const char*, 4> kSeriesNames = {"Cash", "Net worth", "Income", "Expenses"};

}  // namespace

// Divides by the largest unit that fits and keeps one decimal below ten units, none from ten up:
// 3,200,000 gives "$3.2M", 45,300 gives "$45K" and -950 gives "-$950".
std::string CompactMoney(int64_t dollars) {
  const bool negative = dollars < 0;
  // The magnitude as a double: exact enough for one decimal, and -2^63 has no int64 magnitude.
  const double v = std::fabs(static_cast<double>(dollars));
  static constexpr std::array<std::pair<double, const char*>, 4> kUnits = {
      {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}}};
  std::string out = negative ? "-$" : "$";
  // Largest unit first, so the first one not above v is the right one; in the other order millions
  // would come out in K.
  for (const auto& [size, unit] : kUnits) {
    if (v < size) continue;
    char buf[32];
    const double scaled = v / size;
    std::snprintf(buf, sizeof buf, scaled >= 10 ? "%.0f%s" : "%.1f%s", scaled, unit);
    return out + buf;
  }
  return out + fmt::N0(static_cast<int64_t>(v));
}

// Fits the vertical range to the picked points alone, so a peak between two picks affects neither
// dots nor scale. With no points the lists stay empty, which SelectSeries takes as the sign to
// show its empty state.
TrendChartShape ShapeTrendChart(const std::vector<TrendPoint>& points, Series series, float width, float height) {
  TrendChartShape c;
  if (points.empty()) return c;
  const size_t n = std::min(points.size(), kChartDots);
  // Integer division spreads the picks: of 100 points 48 are taken, k = 1 giving 99 / 47 = 2 and k
  // = 47 giving 99. A single point has its own branch, as n - 1 would be zero.
  std::vector<size_t> picks;
  // Evenly over the whole life, the first and the newest month always among them.
  for (size_t k = 0; k < n; ++k)
    picks.push_back(n == 1 ? points.size() - 1 : k * (points.size() - 1) / (n - 1));
  // Seeded from a real value: starting from the default 0 would pull zero into the range of a
  // series that stays far above or below it.
  c.lowest = c.highest = ValueOf(points[picks[0]], series);
  for (size_t i : picks) {
    c.lowest = std::min(c.lowest, ValueOf(points[i], series));
    c.highest = std::max(c.highest, ValueOf(points[i], series));
  }
  // Converted before subtracting, since the difference of two far-apart int64 values can overflow.
  const double lo = static_cast<double>(c.lowest), hi = static_cast<double>(c.highest);
  const double range = hi - lo;
  // Heights count up from the bottom: in a chart 228 high, 200 are usable, and a value halfway up
  // the range lands at 14 + 100 = 114.
  const float usable = height - 2 * kChartMargin;
  for (size_t k = 0; k < n; ++k) {
    const double v = static_cast<double>(ValueOf(points[picks[k]], series));
    c.x.push_back(n == 1 ? width / 2 : kChartMargin + (width - 2 * kChartMargin) * static_cast<float>(k) /
                                                          static_cast<float>(n - 1));
    // A flat series lies on the middle line.
    c.y.push_back(range > 0 ? kChartMargin + usable * static_cast<float>((v - lo) / range) : height / 2);
    c.months.push_back(points[picks[k]].month);
  }
  // Quarter steps down from the highest: a range of 0 to 400 gives $400, $300, $200, $100 and $0.
  // A flat series repeats one label five times.
  for (size_t k = 0; k < 5; ++k) {
    // Within int64 as a double can hold it: 2^63 itself would not convert.
    const double v = std::clamp(hi - range * static_cast<double>(k) / 4, -9.2e18, 9.2e18);
    c.scale[k] = CompactMoney(static_cast<int64_t>(std::llround(v)));
  }
  return c;
}

// Members are initialised in the header's order, not this list's, so scene_ must stay declared
// ahead of the handles looked up through it. The tab colours are copied from two images in the
// layout, which serve as swatches.
GoalsScreens::GoalsScreens(GamePlay& play, size_t goalCount)
    : play_(play),
      scene_(play.GetScene()),
      goalsPanel_(scene_.Require("GoalsPanel", ElementKind::Panel)),
      trendsPanel_(scene_.Require("TrendsPanel", ElementKind::Panel)),
      menuPanel_(scene_.Require("GoalsMenu", ElementKind::Panel)),
      confirmPanel_(scene_.Require("UndoConfirm", ElementKind::Panel)),
      toast_(scene_.Require("GoalsToast", ElementKind::Panel)),
      toastText_(scene_.Require("GoalsToast.Text", ElementKind::Label)),
      summary_(scene_.Require("GoalsPanel.Summary", ElementKind::Label)),
      list_(scene_.Require("GoalsPanel.List", ElementKind::List)),
      confirmText_(scene_.Require("UndoConfirm.Text", ElementKind::Label)),
      confirmYes_(scene_.Require("UndoConfirm.YesButton", ElementKind::Button)),
      chart_(scene_.Require("TrendsPanel.Chart", ElementKind::Panel)),
      dotsBox_(scene_.Require("TrendsPanel.Dots", ElementKind::Panel)),
      linesBox_(scene_.Require("TrendsPanel.Lines", ElementKind::Panel)),
      empty_(scene_.Require("TrendsPanel.Empty", ElementKind::Label)),
      latest_(scene_.Require("TrendsPanel.Latest", ElementKind::Label)),
      firstMonth_(scene_.Require("TrendsPanel.FirstMonth", ElementKind::Label)),
      lastMonth_(scene_.Require("TrendsPanel.LastMonth", ElementKind::Label)),
      tabNormal_(scene_.Get(scene_.Require("TrendsPanel.color0", ElementKind::Image)).colour),
      tabSelected_(scene_.Get(scene_.Require("TrendsPanel.color1", ElementKind::Image)).colour) {
  const Scene::Handle first = scene_.Require("GoalsPanel.Row", ElementKind::Panel);
  // The 12 is the gap between rows; MakeRows takes it off again after the last one.
  rowPitch_ = scene_.Get(first).rect.h + 12;
  barWidth_ = scene_.Get(scene_.Require("GoalsPanel.Row.Bar", ElementKind::Image)).rect.w;
  goalCount_ = goalCount;
  for (size_t k = 0; k < tabs_.size(); ++k)
    tabs_[k] = scene_.Require("TrendsPanel.Tab" + std::to_string(k), ElementKind::Button);
  for (size_t k = 0; k < scale_.size(); ++k)
    scale_[k] = scene_.Require("TrendsPanel.Scale." + std::to_string(k), ElementKind::Label);
  // One bar fewer than dots, as bar k joins dots k and k + 1.
  for (size_t k = 0; k < kChartDots; ++k) {
    dots_.push_back(scene_.Require("TrendsPanel.Dots." + std::to_string(k), ElementKind::Image));
    if (k + 1 < kChartDots)
      lines_.push_back(scene_.Require("TrendsPanel.Lines." + std::to_string(k), ElementKind::Image));
  }
}

void GoalsScreens::OpenOver(Scene::Handle panel) {
  // As a top-level panel opens: everything else hidden, so the back key returns to the main screen.
  CloseAll();
  play_.AllPanelsOff();
  // Shown last, because the panel is itself among those CloseAll has just hidden.
  scene_.SetShown(panel, true);
}

void GoalsScreens::OpenGoals() { OpenOver(goalsPanel_); }
void GoalsScreens::OpenTrends() { OpenOver(trendsPanel_); }
void GoalsScreens::OpenMenu() { OpenOver(menuPanel_); }

// Asks and nothing more; no month is undone here. Without a kept month the Yes button is hidden,
// so there is nothing to confirm, and backToMonth goes unused. The "three" in the text is written
// by hand and has to follow UndoRing::kSlots.
void GoalsScreens::AskUndo(int32_t backToMonth, bool available) {
  OpenOver(confirmPanel_);
  scene_.SetText(confirmText_, available ? "Undo last month?\n\nThe game goes back to month " +
                                               std::to_string(backToMonth) + ",\nas it was before the last Next Month."
                                         : "No month is kept to undo.\n\nThe last three months can be undone.");
  scene_.SetShown(confirmYes_, available);
}

// The toast is left out on purpose of this list: its own countdown in Frame hides it. A new panel
// belongs both here and in AnyShown.
void GoalsScreens::CloseAll() {
  for (Scene::Handle h : {goalsPanel_, trendsPanel_, menuPanel_, confirmPanel_}) scene_.SetShown(h, false);
}

bool GoalsScreens::AnyShown() const {
  for (Scene::Handle h : {goalsPanel_, trendsPanel_, menuPanel_, confirmPanel_})
    if (scene_.Get(h).shown) return true;
  return false;
}
bool GoalsScreens::GoalsShown() const { return scene_.Get(goalsPanel_).shown; }
bool GoalsScreens::TrendsShown() const { return scene_.Get(trendsPanel_).shown; }

// One row per goal, copied from the layout's first row when the panel is first filled: until then the scene
// is the layout as loaded.
void GoalsScreens::MakeRows() {
  // Rows are made once; later fills reuse the handles.
  if (!rows_.empty()) return;
  const Scene::Handle first = scene_.Require("GoalsPanel.Row", ElementKind::Panel);
  for (size_t k = 0; k < goalCount_; ++k) {
    // The layout's own row serves as row 0. The parts of copy k are looked up by the same names
    // with "#k" added, such as "GoalsPanel.Row.Title#2", so this depends on how CopyFirstRow names
    // its copies.
    const Scene::Handle row = k == 0 ? first : scene_.CopyFirstRow(list_);
    const std::string suffix = k == 0 ? "" : "#" + std::to_string(k);
    auto part = [&](const char* name, ElementKind kind) {
      return scene_.Require(std::string("GoalsPanel.Row.") + name + suffix, kind);
    };
    scene_.Get(row).rect.y = scene_.Get(first).rect.y + rowPitch_ * static_cast<float>(k);
    rows_.push_back({row, part("Title", ElementKind::Label), part("Detail", ElementKind::Label),
                     part("Fill", ElementKind::Image), part("Percent", ElementKind::Label),
                     part("Done", ElementKind::Label)});
  }
  scene_.Get(list_).contentHeight = rowPitch_ * static_cast<float>(goalCount_) - 12;
}

void GoalsScreens::FillGoals(const std::vector<GoalRow>& rows) {
  MakeRows();
  size_t done = 0;
  // Stops at the shorter list; a row without data keeps what it last showed.
  for (size_t k = 0; k < rows_.size() && k < rows.size(); ++k) {
    const GoalRow& g = rows[k];
    const RowHandles& h = rows_[k];
    done += g.done ? 1 : 0;
    scene_.SetText(h.title, g.title);
    scene_.SetText(h.detail, g.detail);
    // Clamped so the fill neither overruns the bar nor gets a negative width. A progress of 0.625
    // on a bar 400 wide fills 250 and reads 62%.
    const double p = std::clamp(g.progress, 0.0, 1.0);
    scene_.Get(h.fill).rect.w = std::max(0.0f, barWidth_ * static_cast<float>(p));
    scene_.SetShown(h.fill, p > 0);
    // Floor, so a goal shows 100% only when it is reached.
    scene_.SetText(h.percent, g.done ? "Done" : std::to_string(static_cast<int>(std::floor(p * 100))) + "%");
    scene_.SetShown(h.done, g.done);
  }
  scene_.SetText(summary_, std::to_string(done) + " of " + std::to_string(rows.size()) + " goals reached");
}

void GoalsScreens::FillTrends(const Trends& trends) {
  // Keeps a pointer, not a copy: the trends must outlive their use here, since a later
  // SelectSeries reads through it. Points added afterwards appear at the next redraw.
  trends_ = &trends;
  SelectSeries(series_);
}

void GoalsScreens::SelectSeries(Series s) {
  series_ = s;
  for (size_t k = 0; k < tabs_.size(); ++k)
    scene_.Get(tabs_[k]).colour = k == static_cast<size_t>(s) ? tabSelected_ : tabNormal_;
  const std::vector<TrendPoint> none;
  const std::vector<TrendPoint>& points = trends_ ? trends_->Points() : none;
  const Rect box = scene_.Get(dotsBox_).rect;
  // The bars are placed by the dots box's size too, so the layout has to keep both boxes alike for
  // them to meet the dots.
  const TrendChartShape c = ShapeTrendChart(points, s, box.w, box.h);
  const bool any = !c.x.empty();
  scene_.SetShown(empty_, !any);
  scene_.SetShown(dotsBox_, any);
  scene_.SetShown(linesBox_, any);
  // Dots beyond the picked points are hidden, not removed, so a longer series can use them later.
  for (size_t k = 0; k < dots_.size(); ++k) {
    const bool on = k < c.x.size();
    scene_.SetShown(dots_[k], on);
    if (!on) continue;
    Rect& r = scene_.Get(dots_[k]).rect;
    r.x = c.x[k] - r.w / 2;
    // Flips the chart's upward y into the scene's downward one, then centres the dot: 14 up in a
    // box 200 high, with a dot 10 high, gives 200 - 14 - 5 = 181.
    r.y = box.h - c.y[k] - r.h / 2;
  }
  for (size_t k = 0; k < lines_.size(); ++k) {
    const bool on = k + 1 < c.x.size();
    scene_.SetShown(lines_[k], on);
    if (!on) continue;
    // A segment is a thin bar centred between two dots, turned to join them.
    const float dx = c.x[k + 1] - c.x[k], dy = c.y[k + 1] - c.y[k];
    Element& e = scene_.Get(lines_[k]);
    // The length is the distance between the dots: 30 across and 40 up make a bar 50 long, turned
    // by about 53 degrees. It is placed by its midpoint as if lying flat, and dy counts upwards,
    // so a rising line gets a positive angle.
    e.rect.w = std::sqrt(dx * dx + dy * dy);
    e.rect.h = kSegmentThickness;
    e.rect.x = (c.x[k] + c.x[k + 1]) / 2 - e.rect.w / 2;
    e.rect.y = box.h - (c.y[k] + c.y[k + 1]) / 2 - kSegmentThickness / 2;
    e.rotation = std::atan2(dy, dx) * kDegreesPerRadian;
  }
  for (size_t k = 0; k < scale_.size(); ++k) scene_.SetText(scale_[k], any ? c.scale[k] : "");
  // The guard matters beyond the blank label: front() and back() on an empty list are undefined.
  scene_.SetText(firstMonth_, any ? "Month " + std::to_string(c.months.front()) : "");
  scene_.SetText(lastMonth_, any ? "Month " + std::to_string(c.months.back()) : "");
  scene_.SetText(latest_, any ? std::string(kSeriesNames[static_cast<size_t>(s)]) + " at month " +
                                    std::to_string(points.back().month) + ":  $" +
                                    fmt::N0(ValueOf(points.back(), s))
                              : "");
}

// A new toast replaces the one showing and restarts the countdown.
void GoalsScreens::Toast(const std::string& text) {
  scene_.SetText(toastText_, text);
  scene_.SetShown(toast_, true);
  toastSeconds_ = kToastSeconds;
}

void GoalsScreens::Frame(float seconds) {
  // Zero or less means no toast is running, so the hiding below happens once, in the frame where
  // the countdown runs out.
  if (toastSeconds_ <= 0) return;
  toastSeconds_ -= seconds;
  if (toastSeconds_ <= 0) scene_.SetShown(toast_, false);
}

}  // namespace vantorel::goals
