// Taking and leaving a job or a course.
#include "career/CareerChanges.h"

#include <string>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "state/Rows.h"

namespace vantorel {

using namespace career_ids;

CareerChanges::CareerChanges(const ModuleServices& services)
    : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {}

// num is a catalogue row counted from 0, while Current_Job holds the row plus 1 so that 0 can mean
// no job: row 2 is stored as 3. With newNotice false the job changes without a notice or a history
// entry.
void CareerChanges::JobNumChanged(int32_t num, bool newNotice) {
  SavedState& s = store_.state;
  const std::string name = RowOr(cat_.Names_Jobs, num);
  if (newNotice) {
    // Compared before Current_Job is overwritten below. Choosing the present job again gives a
    // notice but no history entry, and the figures are still recalculated.
    if (s.Current_Job == Add32(num, 1)) {
      play_.ShowNotice("Already working as " + name);
    } else {
      const std::string message = "Started new job as " + name;
      play_.ShowNotice(message);
      play_.RecordHistoryItem(message);
    }
  }
  s.Current_Job = Add32(num, 1);
  // Follows the assignment so that the salary step runs with the new job already in the state.
  play_.Calculate(MonthStep::kCalculateSalaryIncome);
  play_.HidePanel(panel::kJobsReq);
  play_.RefreshPanel(panel::kJobs);
  play_.CalculateIncomes();
}

void CareerChanges::QuitCurrentJob() {
  SavedState& s = store_.state;
  if (s.Current_Job <= 0) {
    play_.ShowNotice("Not doing any job currently.");
    return;
  }
  // The name is looked up while Current_Job still holds the job; 3 names row 2.
  play_.RecordHistoryItem("You quit your job of " + RowOr(cat_.Names_Jobs, int64_t{s.Current_Job} - 1));
  s.Current_Job = 0;
  play_.Calculate(MonthStep::kCalculateSalaryIncome);
  play_.ShowNotice("You left your resignation and walked out!");
  play_.RefreshPanel(panel::kJobs);
  play_.CalculateIncomes();
  play_.RefreshPanel(panel::kExpenses);
  play_.MainPanelUI();
  scene_.SetTextIfPresent(kJobLabel, "Unemployed");
  scene_.SetTextIfPresent(kJobSalary, "$0 / month");
}

// Uses the same row plus 1 numbering as jobs. A course already running is replaced, and its
// remaining time is overwritten with the new course's full length.
void CareerChanges::NewEducation(int32_t num, bool newNotice) {
  SavedState& s = store_.state;
  if (newNotice) {
    const std::string message = "Started studying for " + RowOr(cat_.Names_Courses, num);
    play_.ShowNotice(message);
    play_.RecordHistoryItem(message);
  }
  s.Current_Course = Add32(num, 1);
  s.Current_Course_Time = RowOr(cat_.Course_Time, num);
  play_.Calculate(MonthStep::kCalculateCourseExpense);
  play_.HidePanel(panel::kEducationNotice);
  play_.RefreshPanel(panel::kEducation);
  play_.CalculateExpenses();
}

void CareerChanges::QuitCourse() {
  SavedState& s = store_.state;
  if (s.Current_Course <= 0) {
    play_.ShowNotice("No Course currently enrolled.");
    return;
  }
  // Recorded first, because the name can't be found once Current_Course is 0.
  play_.RecordHistoryItem("You quit " + RowOr(cat_.Names_Courses, int64_t{s.Current_Course} - 1));
  s.Current_Course_Time = 0;
  s.Current_Course = 0;
  play_.RefreshPanel(panel::kEducation);
  play_.CalculateExpenses();
  play_.CalculateIncomes();
  play_.RefreshPanel(panel::kExpenses);
  play_.MainPanelUI();
  play_.ShowNotice("Course cancelled!");
}

std::span<const CommandOf<CareerChanges>> CareerChanges::Commands() {
  // Lists the two changes that need no arguments; the other two need a row and the notice flag.
  static constexpr CommandOf<CareerChanges> kCommands[] = {
      {"GamePlay.QuitCurrentJob", &CareerChanges::QuitCurrentJob},
      {"GamePlay.QuitCourse", &CareerChanges::QuitCourse},
  };
  return kCommands;
}

}  // namespace vantorel
