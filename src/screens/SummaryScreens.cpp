// The Income, Expenses, Stats and History panels. They only show figures computed elsewhere, as last
// computed; none of them computes money or changes the state.
#include "screens/SummaryScreens.h"

#include <array>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "platform/ElementIds.h"
#include "platform/ListLayout.h"
#include "platform/NumberFormat.h"
#include "rules/Career.h"
#include "rules/Homes.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

// Row pitches of the layout's lists (content/panels/summary.json).
constexpr float kExpenseRowPitch = 64;
constexpr float kHistoryRowPitch = 76;  // two lines of text a row
// The work-experience list: its heading and total line, then one 85-unit row per job worked.
constexpr float kJobRowsTop = 130;
constexpr float kJobRowPitch = 85;
constexpr float kJobListWidth = 750;
constexpr float kJobListChrome = 150;

constexpr int kIncomeRows = 8;
constexpr int kExpenseRows = 17;
// The Expenses panel's rows that a refresh treats apart.
constexpr int kRentRow = 1, kRunningRow = 2, kFoodRow = 3, kClothesRow = 4, kSocialMediaRow = 7,
              kCourseRow = 8, kMortgageRow = 9;
constexpr int kHistoryRows = 25;

std::string Dollars(int64_t value) { return "$" + fmt::N0(value); }

// "IncomePanel.Row3.Value"
std::string RowIdOf(std::string_view panelId, int row, std::string_view part = {}) {
  return RowId(std::string(panelId) + ".Row", row, part);
}

int CountOwned(const std::vector<bool>& owned) {
  int n = 0;
  for (bool b : owned) n += b ? 1 : 0;
  return n;
}

std::string WorkExperience(int32_t months) {
  if (months < 1) return "No work experience";
  if (months >= 12) {
    return "Total work experience: " + std::to_string(months / 12) + " years and " +
           std::to_string(months % 12) + " months";
  }
  return "Total work experience: " + std::to_string(months) + " months";
}

// Each row shows the figures of the month that the table puts on it, added up in their width.
template <size_t N>
std::array<int64_t, N + 1> PanelRows(const MonthFigures& month, int FigureInfo::*row) {
  std::array<int64_t, N + 1> sums{};
  VisitFigures(month, [&](const FigureInfo& info, const auto& figure) {
    using T = std::decay_t<decltype(figure)>;
    const int r = info.*row;
    if constexpr (!std::is_same_v<T, bool>) {
      if (r < 1 || r > static_cast<int>(N)) return;
      int64_t& sum = sums[static_cast<size_t>(r)];
      sum = sizeof(T) == 4 ? int64_t{Add32(Wrap32(sum), Wrap32(figure))} : Add64(sum, figure);
    }
  });
  return sums;
}

}  // namespace

SummaryScreens::SummaryScreens(const ModuleServices& services)
    : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {}

void SummaryScreens::IncomePanelUI() {
  const auto terms = PanelRows<kIncomeRows>(play_.month, &FigureInfo::incomeRow);
  for (int row = 1; row <= kIncomeRows; ++row) {
    const Scene::Handle value = scene_.Require(RowIdOf("IncomePanel", row, "Value"), ElementKind::Label);
    scene_.SetText(value, Dollars(terms[static_cast<size_t>(row)]));
  }
  play_.TotalIncomeUI = scene_.Require("GamePlay.TotalIncomeUI", ElementKind::Label);
  scene_.SetText(play_.TotalIncomeUI, Dollars(play_.month.TotalIncome));
}

void SummaryScreens::ExpensePanelUI() {
  const SavedState& s = store_.state;
  // Every row is bound before anything is written, so a layout that lacks one fails whatever the state.
  std::array<Scene::Handle, kExpenseRows + 1> rowPanel{}, caption{}, value{};
  for (int row = 1; row <= kExpenseRows; ++row) {
    rowPanel[row] = scene_.Require(RowIdOf("ExpensesPanel", row), ElementKind::Panel);
    caption[row] = scene_.Require(RowIdOf("ExpensesPanel", row, "Caption"), ElementKind::Label);
    value[row] = scene_.Require(RowIdOf("ExpensesPanel", row, "Value"), ElementKind::Label);
  }
  const Scene::Handle rows = scene_.Require("ExpensesPanel.Rows", ElementKind::Panel);
  play_.TotalExpenseUI = scene_.Require("GamePlay.TotalExpenseUI", ElementKind::Label);

  auto terms = PanelRows<kExpenseRows>(play_.month, &FigureInfo::expenseRow);
  // Row 9 shows the mortgage payment on the debt as it stands.
  const bool mortgaged = rules::MortgagedHome(s).has_value();
  if (mortgaged) terms[kMortgageRow] = rules::MonthlyMortgagePayment(s);
  // Home and clothes keep their last texts until one is chosen.
  const auto written = [&s, mortgaged](int row) {
    if (row == kRentRow || row == kRunningRow) return s.Current_Home > 0;
    if (row == kClothesRow) return s.Current_Clothes > 0;
    return row != kMortgageRow || mortgaged;
  };
  for (int row = 1; row <= kExpenseRows; ++row)
    if (written(row)) scene_.SetText(value[row], Dollars(terms[static_cast<size_t>(row)]));

  if (s.Current_Home > 0)
    scene_.SetText(caption[kRentRow], "Rent " + RowOr(cat_.Names_Home, int64_t{s.Current_Home} - 1));
  scene_.SetText(caption[kFoodRow], RowOr(cat_.Names_Food, int64_t{s.Current_Food}));
  if (s.Current_Clothes > 0)
    scene_.SetText(caption[kClothesRow], RowOr(cat_.Names_Clothes, int64_t{s.Current_Clothes} - 1));
  scene_.SetShown(rowPanel[kSocialMediaRow], rules::SocialMediaOpen(s));
  scene_.SetText(caption[kCourseRow], RowOr(cat_.Names_Courses, int64_t{s.Current_Course} - 1));
  scene_.SetShown(rowPanel[kCourseRow], s.Current_Course >= 1);
  scene_.SetShown(rowPanel[kMortgageRow], mortgaged);

  scene_.SetText(play_.TotalExpenseUI, Dollars(play_.month.TotalExpenses));
  StackShownRows(scene_, rows, kExpenseRowPitch);
}

void SummaryScreens::StatsPanelUI() {
  const SavedState& s = store_.state;
  const auto label = [this](const char* id) { return scene_.Require(id, ElementKind::Label); };
  scene_.SetText(label("StatsPanel.Gym"), std::to_string(s.Gym_Time) + " months");
  scene_.SetText(label("StatsPanel.Health"), std::to_string(s.Health_Time) + " months");
  scene_.SetText(label("StatsPanel.Charity"), Dollars(s.Charity));
  scene_.SetText(label("StatsPanel.Followers"), fmt::N0(play_.month.TotalFollowers));

  const Scene::Handle list = scene_.Require("StatsPanel.Jobs", ElementKind::List);
  int shown = 0;
  int32_t months = 0;
  for (size_t j = 0; j < cat_.Names_Jobs.size(); ++j) {
    const int row = static_cast<int>(j);
    const Scene::Handle rowPanel = scene_.Require(RowIdOf("StatsPanel.Jobs", row), ElementKind::Panel);
    const Scene::Handle rowValue =
        scene_.Require(RowIdOf("StatsPanel.Jobs", row, "Value"), ElementKind::Label);
    const int32_t worked = RowOr(s.Worked_Jobs, static_cast<int64_t>(j));
    if (worked < 1) {
      scene_.SetShown(rowPanel, false);
      continue;
    }
    scene_.SetText(rowValue, std::to_string(worked) + " months");
    scene_.SetShown(rowPanel, true);
    scene_.Get(rowPanel).rect.y = kJobRowsTop + kJobRowPitch * static_cast<float>(shown);
    ++shown;
    months = Add32(months, worked);
  }
  if (shown > 0) {
    Element& e = scene_.Get(list);
    e.contentWidth = kJobListWidth;
    e.contentHeight = kJobRowPitch * static_cast<float>(shown) + kJobListChrome;
  }
  scene_.SetText(label("StatsPanel.Jobs.Total"), WorkExperience(months));

  const struct {
    const char* id;
    const std::vector<bool>& owned;
    SavedField field;
  } collections[] = {
      {"StatsPanel.Cameras", s.Cameras_Owned, SavedField::Cameras_Owned},
      {"StatsPanel.Cars", s.Cars_Owned, SavedField::Cars_Owned},
      {"StatsPanel.Bikes", s.Bikes_Owned, SavedField::Bikes_Owned},
      {"StatsPanel.Boats", s.Boats_Owned, SavedField::Boats_Owned},
      {"StatsPanel.Planes", s.Planes_Owned, SavedField::Planes_Owned},
      {"StatsPanel.Pets", s.Pets_Owned, SavedField::Pets_Owned},
      {"StatsPanel.RareItems", s.RareItems_Owned, SavedField::RareItems_Owned},
  };
  // A collection's size is its saved array's length.
  for (const auto& c : collections) {
    scene_.SetText(label(c.id),
                   std::to_string(CountOwned(c.owned)) + " / " + std::to_string(SavedLength(c.field)));
  }
}

void SummaryScreens::HistoryPanelUI() {
  const SavedState& s = store_.state;
  const Scene::Handle list = scene_.Require("HistoryPanel.List", ElementKind::List);
  for (int k = 0; k < kHistoryRows; ++k) {
    const Scene::Handle row = scene_.Require(RowIdOf("HistoryPanel", k), ElementKind::Label);
    const Text entry = RowOr(s.History_Items, k);
    scene_.SetText(row, entry.value_or(""));
    scene_.SetShown(row, entry && !entry->empty());
  }
  StackShownRows(scene_, list, kHistoryRowPitch);
}

}  // namespace vantorel
