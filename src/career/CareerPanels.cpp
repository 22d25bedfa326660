// GamePlay's career and everyday-life operations: the job and course changes and the refreshes of their panels.
#include <string>
#include <string_view>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace career_ids;

// A scene built without these panels (the month engine's own test scenes) has nothing to refresh; the game's
// layout is checked for every id when the career controllers are created.
void SetTextIf(Scene& scene, std::string_view id, std::string text) {
  const Scene::Handle h = scene.Find(id);
  if (h != Scene::kNone) scene.SetText(h, std::move(text));
}

std::string PerMonth(int32_t amount) { return "$" + std::to_string(amount) + " / month"; }

}  // namespace

void GamePlay::JobPanelUI() {
  const SavedState& s = S();
  if (s.Current_Job <= 0) {
    SetTextIf(scene_, kJobLabel, "Unemployed");
    SetTextIf(scene_, kJobSalary, "$0 / month");
    return;
  }
  const int64_t j = int64_t{s.Current_Job} - 1;
  SetTextIf(scene_, kJobLabel, RowOr(cat_.Names_Jobs, j));
  SetTextIf(scene_, kJobSalary, PerMonth(RowOr(cat_.Salary_Jobs, j)));
}

void GamePlay::JobNumChanged(int32_t num, bool newNotice) {
  SavedState& s = S();
  const std::string name = RowOr(cat_.Names_Jobs, num);
  if (newNotice) {
    if (s.Current_Job == Add32(num, 1)) {
      ShowNotice("Already working as " + name);
    } else {
      const std::string message = "Started new job as " + name;
      ShowNotice(message);
      RecordHistoryItem(message);
    }
  }
  s.Current_Job = Add32(num, 1);
  CurrentJobIncome = RowOr(cat_.Salary_Jobs, num);
  JobsReqPanelOff();
  JobPanelUI();
  CalculateIncomes();
}

void GamePlay::QuitCurrentJob() {
  SavedState& s = S();
  if (s.Current_Job <= 0) {
    ShowNotice("Not doing any job currently.");
    return;
  }
  RecordHistoryItem("You quit your job of " + RowOr(cat_.Names_Jobs, int64_t{s.Current_Job} - 1));
  s.Current_Job = 0;
  CurrentJobIncome = 0;
  ShowNotice("You left your resignation and walked out!");
  JobPanelUI();
  CalculateIncomes();
  ExpensePanelUI();
  MainPanelUI();
  SetTextIf(scene_, kJobLabel, "Unemployed");
  SetTextIf(scene_, kJobSalary, "$0 / month");
}

void GamePlay::EducationPanelUI() {
  const SavedState& s = S();
  if (s.Current_Course <= 0) {
    SetTextIf(scene_, kCourseLabel, "Not in education");
    SetTextIf(scene_, kCourseFee, "Expense: $0 / month");
    SetTextIf(scene_, kCourseRemaining, "");
  } else {
    const int64_t c = int64_t{s.Current_Course} - 1;
    SetTextIf(scene_, kCourseLabel, RowOr(cat_.Names_Courses, c));
    SetTextIf(scene_, kCourseFee, "Expense: " + PerMonth(RowOr(cat_.Course_Amount, c)));
    SetTextIf(scene_, kCourseRemaining, "Remaining Months  " + std::to_string(s.Current_Course_Time));
  }
  for (size_t i = 0; i < cat_.Names_Courses.size(); ++i) {
    const int row = static_cast<int>(i);
    SetTextIf(scene_, RowId(kCourseRowPrefix, row, "Status"),
              Flag(s.Course_Completed, row) ? "Completed" : "Not Completed");
  }
}

void GamePlay::NewEducation(int32_t num, bool newNotice) {
  SavedState& s = S();
  if (newNotice) {
    const std::string message = "Started studying for " + RowOr(cat_.Names_Courses, num);
    ShowNotice(message);
    RecordHistoryItem(message);
  }
  s.Current_Course = Add32(num, 1);
  s.Current_Course_Time = RowOr(cat_.Course_Time, num);
  CurrentCourseExpense = RowOr(cat_.Course_Amount, num);
  EducationNoticePanelOff();
  EducationPanelUI();
  CalculateExpenses();
}

void GamePlay::QuitCourse() {
  SavedState& s = S();
  if (s.Current_Course <= 0) {
    ShowNotice("No Course currently enrolled.");
    return;
  }
  RecordHistoryItem("You quit " + RowOr(cat_.Names_Courses, int64_t{s.Current_Course} - 1));
  s.Current_Course_Time = 0;
  s.Current_Course = 0;
  EducationPanelUI();
  CalculateExpenses();
  CalculateIncomes();
  ExpensePanelUI();
  MainPanelUI();
  ShowNotice("Course cancelled!");
}

void GamePlay::FoodPanelUI() {
  const int64_t f = S().Current_Food;
  SetTextIf(scene_, kFoodLabel, RowOr(cat_.Names_Food, f));
  SetTextIf(scene_, kFoodCost, PerMonth(RowOr(cat_.Food_Amount, f)));
}

void GamePlay::ClothesPanelUI() {
  if (S().Current_Clothes <= 0) return;  // the labels keep what the layout says
  const int64_t k = int64_t{S().Current_Clothes} - 1;
  SetTextIf(scene_, kClothesLabel, RowOr(cat_.Names_Clothes, k));
  SetTextIf(scene_, kClothesCost, PerMonth(RowOr(cat_.Clothes_Amount, k)));
}

void GamePlay::SocialMediaPanelUI() {
  if (!Flag(S().Course_Completed, kSocialMediaCourse)) {
    SetTextIf(scene_, kFollowerLabel, "0");
    return;
  }
  CalculateTotalFollowers();
  SetTextIf(scene_, kFollowerLabel, fmt::N0(TotalFollowers));
}

}  // namespace vantorel
