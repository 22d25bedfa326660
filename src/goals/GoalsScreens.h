#pragma once
// The Goals panel (a row per goal: progress bar, done mark), the Trends panel (a line chart of one series), the
// small menu with "Undo last month" and its confirmation, and the toast that tells a goal was reached. They
// open over the main screen; the back key closes them as it closes a top-level panel.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "goals/GoalBook.h"
#include "goals/GoalRules.h"
#include "goals/Trends.h"
#include "platform/Scene.h"

namespace vantorel {
class GamePlay;
}

namespace vantorel::goals {

enum class Series { Cash, NetWorth, Income, Expenses };

// The chart's shape, apart from the scene: up to kChartDots points chosen evenly from the series.
struct TrendChartShape {
  std::vector<float> x, y;        // dot centres from the chart's bottom-left, in canvas units
  std::vector<int32_t> months;    // the month of each dot
  std::array<std::string, 5> scale;  // top to bottom
  int64_t lowest = 0, highest = 0;
};
inline constexpr size_t kChartDots = 48;
TrendChartShape ShapeTrendChart(const std::vector<TrendPoint>& points, Series series, float width, float height);

// Short money: "$950", "$12.5K", "$3.2M", "-$1.1B".
std::string CompactMoney(int64_t dollars);

class GoalsScreens {
 public:
  // Binds the layout's elements; a missing one is a ContentError.
  GoalsScreens(GamePlay& play, size_t goalCount);

  void OpenGoals();
  void OpenTrends();
  void OpenMenu();
  void AskUndo(int32_t backToMonth, bool available);
  void CloseAll();
  bool AnyShown() const;
  bool GoalsShown() const;
  bool TrendsShown() const;

  struct GoalRow {
    std::string title, detail;
    double progress = 0;
    bool done = false;
  };
  void FillGoals(const std::vector<GoalRow>& rows);
  void FillTrends(const Trends& trends);
  void SelectSeries(Series s);
  Series Selected() const { return series_; }

  // The toast over the screen for a few seconds.
  void Toast(const std::string& text);
  void Frame(float seconds);

 private:
  void OpenOver(Scene::Handle panel);
  void MakeRows();

  GamePlay& play_;
  Scene& scene_;
  Scene::Handle goalsPanel_, trendsPanel_, menuPanel_, confirmPanel_, toast_, toastText_;
  Scene::Handle summary_, list_, confirmText_, confirmYes_;
  struct RowHandles {
    Scene::Handle row, title, detail, fill, percent, done;
  };
  std::vector<RowHandles> rows_;
  float rowPitch_ = 0, barWidth_ = 0;
  size_t goalCount_ = 0;
  Scene::Handle chart_, dotsBox_, linesBox_, empty_, latest_, firstMonth_, lastMonth_;
  std::array<Scene::Handle, 4> tabs_{};
  std::array<Scene::Handle, 5> scale_{};
  std::vector<Scene::Handle> dots_, lines_;
  Colour tabNormal_, tabSelected_;
  Series series_ = Series::NetWorth;
  const Trends* trends_ = nullptr;
  float toastSeconds_ = 0;
};

}  // namespace vantorel::goals
