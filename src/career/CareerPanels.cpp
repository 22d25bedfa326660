// The career and everyday-life panels' refreshes.
#include "career/CareerPanels.h"

#include <string>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/NumberFormat.h"
#include "rules/CourseRoles.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace career_ids;

// The amount is printed without digit grouping: 1200 gives "$1200 / month".
std::string PerMonth(int32_t amount) { return "$" + std::to_string(amount) + " / month"; }

}  // namespace

CareerPanels::CareerPanels(const ModuleServices& services)
    : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {}

// Current_Job counts from 1, with 0 or less meaning no job, so a saved 3 reads catalogue row 2 for
// both the name and the salary.
void CareerPanels::JobPanelUI() {
  const SavedState& s = store_.state;
  if (s.Current_Job <= 0) {
    scene_.SetTextIfPresent(kJobLabel, "Unemployed");
    scene_.SetTextIfPresent(kJobSalary, "$0 / month");
    return;
  }
  const int64_t j = int64_t{s.Current_Job} - 1;
  scene_.SetTextIfPresent(kJobLabel, RowOr(cat_.Names_Jobs, j));
  scene_.SetTextIfPresent(kJobSalary, PerMonth(RowOr(cat_.Salary_Jobs, j)));
}

void CareerPanels::EducationPanelUI() {
  const SavedState& s = store_.state;
  if (s.Current_Course <= 0) {
    scene_.SetTextIfPresent(kCourseLabel, "Not in education");
    scene_.SetTextIfPresent(kCourseFee, "Expense: $0 / month");
    // Cleared because the months of an earlier course would otherwise stay on the label.
    scene_.SetTextIfPresent(kCourseRemaining, "");
  } else {
    const int64_t c = int64_t{s.Current_Course} - 1;
    scene_.SetTextIfPresent(kCourseLabel, RowOr(cat_.Names_Courses, c));
    scene_.SetTextIfPresent(kCourseFee, "Expense: " + PerMonth(RowOr(cat_.Course_Amount, c)));
    scene_.SetTextIfPresent(kCourseRemaining, "Remaining Months  " + std::to_string(s.Current_Course_Time));
  }
  // Runs whether or not a course is under way. Course_Completed is indexed from 0 like the
  // catalogue, unlike Current_Course, so no 1 is taken off here.
  for (size_t i = 0; i < cat_.Names_Courses.size(); ++i) {
    const int row = static_cast<int>(i);
    scene_.SetTextIfPresent(RowId(kCourseRowPrefix, row, "Status"),
                            Flag(s.Course_Completed, row) ? "Completed" : "Not Completed");
  }
}

void CareerPanels::FoodPanelUI() {
  // Food is stored as the catalogue row itself, as FoodButton writes it: 0 is the first food
  // rather than the absence of one, so there is no empty case.
  const int64_t f = store_.state.Current_Food;
  scene_.SetTextIfPresent(kFoodLabel, RowOr(cat_.Names_Food, f));
  scene_.SetTextIfPresent(kFoodCost, PerMonth(RowOr(cat_.Food_Amount, f)));
}

void CareerPanels::ClothesPanelUI() {
  if (store_.state.Current_Clothes <= 0) return;  // the labels keep what the layout says
  // ClothesButton stores its row plus 1, so a saved 1 shows row 0.
  const int64_t k = int64_t{store_.state.Current_Clothes} - 1;
  scene_.SetTextIfPresent(kClothesLabel, RowOr(cat_.Names_Clothes, k));
  scene_.SetTextIfPresent(kClothesCost, PerMonth(RowOr(cat_.Clothes_Amount, k)));
}

void CareerPanels::SocialMediaPanelUI() {
  if (!Flag(store_.state.Course_Completed, course_role::kSocialMedia)) {
    scene_.SetTextIfPresent(kFollowerLabel, "0");
    return;
  }
  // Must come before the read below, which would otherwise show the total left by an earlier
  // calculation.
  play_.Calculate(MonthStep::kCalculateTotalFollowers);
  scene_.SetTextIfPresent(kFollowerLabel, fmt::N0(play_.month.TotalFollowers));
}

}  // namespace vantorel
