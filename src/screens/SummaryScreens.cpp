// The Income, Expenses, Stats and History panels. They only show figures computed elsewhere, as last
// computed; none of them computes money or changes the state.
#include "screens/SummaryScreens.h"

#include <array>
#include <string>
#include <vector>

#include "engine/CourseRoles.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/ElementIds.h"
#include "platform/ListLayout.h"
#include "platform/NumberFormat.h"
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
constexpr int kHistoryRows = 25;

// Takes 64 bits so that 32-bit terms and wider sums share one formatter.
std::string Dollars(int64_t value) { return "$" + fmt::N0(value); }

// "IncomePanel.Row3.Value"
std::string RowIdOf(std::string_view panelId, int row, std::string_view part = {}) {
  return RowId(std::string(panelId) + ".Row", row, part);
}

// Counts true elements by hand; the elements of a vector<bool> are packed bits, read here by
// value.
int CountOwned(const std::vector<bool>& owned) {
  int n = 0;
  for (bool b : owned) n += b ? 1 : 0;
  return n;
}

// Switches to years from 12 months on: 11 gives "11 months", 12 gives "1 years and 0 months" and
// 30 gives "2 years and 6 months".
std::string WorkExperience(int32_t months) {
  if (months < 1) return "No work experience";
  if (months >= 12) {
    return "Total work experience: " + std::to_string(months / 12) + " years and " +
           std::to_string(months % 12) + " months";
  }
  return "Total work experience: " + std::to_string(months) + " months";
}

}  // namespace

// Writes the eight income terms in row order and then the total, which is GamePlay's own figure
// and not a sum made here.
void SummaryScreens::IncomePanelUI() {
  // The order of this array decides which row shows which term; rows count from 1, so row 1 takes
  // element 0.
  const std::array<int64_t, kIncomeRows> terms = {
      play_.CurrentJobIncome, play_.BankInterestIncome, play_.SocialMediaIncome, play_.HomeRentIncome,
      play_.RareItemsIncome,  play_.AssetsIncome,       play_.DividendsIncome,   play_.TaxiCabIncome};
  for (int row = 1; row <= kIncomeRows; ++row) {
    const Scene::Handle value = scene_.Require(RowIdOf("IncomePanel", row, "Value"), ElementKind::Label);
    scene_.SetText(value, Dollars(terms[static_cast<size_t>(row - 1)]));
  }
  // The handle is looked up again at each refresh and left in GamePlay.
  play_.TotalIncomeUI = scene_.Require("GamePlay.TotalIncomeUI", ElementKind::Label);
  scene_.SetText(play_.TotalIncomeUI, Dollars(play_.TotalIncome));
}

// Rows 1 to 8 each have their own rule for caption, value or visibility, row 9 depends on a
// mortgage, and rows 10 to 17 take plain figures from an array.
void SummaryScreens::ExpensePanelUI() {
  const SavedState& s = store_.state;
  // Every row is bound before anything is written, so a layout that lacks one fails whatever the state.
  std::array<Scene::Handle, kExpenseRows + 1> rowPanel{}, caption{}, value{};
  // Rows count from 1 as in the layout, so the arrays hold one element more and element 0 stays
  // unused.
  for (int row = 1; row <= kExpenseRows; ++row) {
    rowPanel[row] = scene_.Require(RowIdOf("ExpensesPanel", row), ElementKind::Panel);
    caption[row] = scene_.Require(RowIdOf("ExpensesPanel", row, "Caption"), ElementKind::Label);
    value[row] = scene_.Require(RowIdOf("ExpensesPanel", row, "Value"), ElementKind::Label);
  }
  const Scene::Handle rows = scene_.Require("ExpensesPanel.Rows", ElementKind::Panel);
  play_.TotalExpenseUI = scene_.Require("GamePlay.TotalExpenseUI", ElementKind::Label);

  // Home and clothes keep their last texts until one is chosen.
  if (s.Current_Home > 0) {
    // Current_Home counts from 1 with 0 for none, so home 1 is row 0 of the names. Rows 1 and 2
    // both belong to the home: its rent and its running cost.
    scene_.SetText(caption[1], "Rent " + RowOr(cat_.Names_Home, int64_t{s.Current_Home} - 1));
    scene_.SetText(value[1], Dollars(play_.CurrentHomeRent));
    scene_.SetText(value[2], Dollars(play_.CurrentHomeRunningExpense));
  }
  // Unlike home and clothes, food counts from 0, and 0 is itself a choice; hence no guard and no
  // minus 1.
  scene_.SetText(caption[3], RowOr(cat_.Names_Food, int64_t{s.Current_Food}));
  scene_.SetText(value[3], Dollars(play_.CurrentFoodExpense));
  if (s.Current_Clothes > 0) {
    scene_.SetText(caption[4], RowOr(cat_.Names_Clothes, int64_t{s.Current_Clothes} - 1));
    scene_.SetText(value[4], Dollars(play_.CurrentClothesExpense));
  }
  scene_.SetText(value[5], Dollars(play_.HealthExpenses));
  scene_.SetText(value[6], Dollars(play_.GymExpenses));

  // Pictures and videos share one row. It shows once the social media course is completed, even if
  // both costs are 0.
  scene_.SetText(value[7], Dollars(Add32(play_.SocialPicsExpenses, play_.SocialVideosExpenses)));
  scene_.SetShown(rowPanel[7], Flag(s.Course_Completed, course_role::kSocialMedia));

  // Texts are written even when no course is running, because the row is hidden in that case.
  scene_.SetText(caption[8], RowOr(cat_.Names_Courses, int64_t{s.Current_Course} - 1));
  scene_.SetText(value[8], Dollars(play_.CurrentCourseExpense));
  scene_.SetShown(rowPanel[8], s.Current_Course >= 1);

  bool mortgaged = false;
  // Walks down from the last home, testing k before lowering it so that the unsigned index never
  // passes below 0. The first hit ends the loop, so the row shows the mortgaged home with the
  // highest index.
  for (size_t k = s.Home_Mortgage.size(); k-- > 0;) {
    if (!s.Home_Mortgage[k]) continue;
    mortgaged = true;
    // Multiplies before dividing, so the remainder is dropped just once: a liability of 300000
    // gives 1200000 / 1200 = 1000.
    scene_.SetText(value[9], Dollars(Mul32(RowOr(s.Home_Liability, static_cast<int64_t>(k)), 4) / 1200));
    break;
  }
  scene_.SetShown(rowPanel[9], mortgaged);

  const std::array<int64_t, 8> fixedRows = {
      play_.CamerasExpenses, play_.CarsExpenses, play_.BikesExpenses,       play_.BoatsExpenses,
      play_.PlanesExpenses,  play_.PetsExpenses, play_.LiabilitiesExpenses, play_.TaxiCabExpenses};
  // Element 0, the cameras, lands in row 10 and element 7, the taxis, in row 17, the last one. An
  // added term needs a larger kExpenseRows and a layout row.
  for (size_t i = 0; i < fixedRows.size(); ++i) scene_.SetText(value[10 + i], Dollars(fixedRows[i]));

  scene_.SetText(play_.TotalExpenseUI, Dollars(play_.TotalExpenses));
  // Must follow the SetShown calls above, as the stacking goes by which rows are shown.
  StackShownRows(scene_, rows, kExpenseRowPitch);
}

// Fills the plain figures, then the jobs worked with their total, then the owned counts of the
// collections.
void SummaryScreens::StatsPanelUI() {
  const SavedState& s = store_.state;
  const auto label = [this](const char* id) { return scene_.Require(id, ElementKind::Label); };
  scene_.SetText(label("StatsPanel.Gym"), std::to_string(s.Gym_Time) + " months");
  scene_.SetText(label("StatsPanel.Health"), std::to_string(s.Health_Time) + " months");
  scene_.SetText(label("StatsPanel.Charity"), Dollars(s.Charity));
  scene_.SetText(label("StatsPanel.Followers"), fmt::N0(play_.TotalFollowers));

  const Scene::Handle list = scene_.Require("StatsPanel.Jobs", ElementKind::List);
  int shown = 0;
  int32_t months = 0;
  for (size_t j = 0; j < cat_.Names_Jobs.size(); ++j) {
    const int row = static_cast<int>(j);
    // Both elements are required before the worked test, so a layout lacking a job's row fails
    // even if that job was never worked.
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
    // Position goes by the number of rows shown so far, not by job index: if only jobs 0 and 4
    // were worked, they sit at 130 and 215.
    scene_.Get(rowPanel).rect.y = kJobRowsTop + kJobRowPitch * static_cast<float>(shown);
    ++shown;
    months = Add32(months, worked);
  }
  // Three jobs give a content height of 85 * 3 + 150 = 405. With none shown the list keeps the
  // size it had.
  if (shown > 0) {
    Element& e = scene_.Get(list);
    e.contentWidth = kJobListWidth;
    e.contentHeight = kJobRowPitch * static_cast<float>(shown) + kJobListChrome;
  }
  scene_.SetText(label("StatsPanel.Jobs.Total"), WorkExperience(months));

  // Pairs each label with its saved array and that array's field; the references into the state
  // are used only within this call.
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

// Rows and saved entries share one index from 0, so entries beyond the first 25 are not shown.
void SummaryScreens::HistoryPanelUI() {
  const SavedState& s = store_.state;
  const Scene::Handle list = scene_.Require("HistoryPanel.List", ElementKind::List);
  for (int k = 0; k < kHistoryRows; ++k) {
    const Scene::Handle row = scene_.Require(RowIdOf("HistoryPanel", k), ElementKind::Label);
    // An entry can be null as well as empty; either way the row's old text is cleared and the row
    // hidden.
    const Text entry = RowOr(s.History_Items, k);
    scene_.SetText(row, entry.value_or(""));
    scene_.SetShown(row, entry && !entry->empty());
  }
  StackShownRows(scene_, list, kHistoryRowPitch);
}

}  // namespace vantorel
