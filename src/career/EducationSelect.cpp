/*
 * Answers a press on a course with either a refusal notice or an offer, and starts nothing itself.
 * For an offer it fills the notice panel and hands the course row to the accept button, whose own
 * command then makes the change. The saved state is only read here.
 */
#include "career/EducationSelect.h"

#include <string>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "platform/ComponentAccess.h"
#include "state/Rows.h"

namespace vantorel {

using namespace career_ids;

void EducationSelect::StartCourse(int32_t num) {
  const SavedState& s = store_.state;
  const GameSystems& cat = cat_;
  Scene& scene = scene_;
  const std::string name = RowOr(cat.Names_Courses, num);

  // The running course is tested before the completed one.
  if (s.Current_Course != 0) {
    // Current_Course counts from 1 and num from 0, so a running course saved as 3 is the one on
    // button 2.
    if (s.Current_Course == Add32(num, 1)) {
      play_.ShowNotice("Already attending " + name + " course\n" + std::to_string(s.Current_Course_Time) +
                       " months remaining for completion");
    } else {
      play_.ShowNotice("Already in education.\nCan attend only 1 course at a time");
    }
  } else if (Flag(s.Course_Completed, num)) {
    play_.ShowNotice(name + " course already completed");
  } else {
    if (const Scene::Handle h = scene.Find(kCourseNoticeTitle); h != Scene::kNone) scene.SetText(h, name);
    if (const Scene::Handle h = scene.Find(kCourseNoticeBody); h != Scene::kNone) {
      scene.SetText(h, name + " course\n\nrequires " + std::to_string(RowOr(cat.Course_Time, num)) +
                           " months of training.\n\nCourse expense $" +
                           std::to_string(RowOr(cat.Course_Amount, num)) + " / month");
    }
    // Set before the panel is shown: NewCourseStarted acts on this num without further tests, and
    // an old one would start the course offered earlier.
    if (Component* accept = FirstComponent(scene, "EducationAccepted")) accept->num = num;
    play_.ShowPanel(kEducationNoticePanel);
    play_.LastPanelOn = kEducationNoticePanel;
  }
  // Reached after a refusal as well as after an offer.
  play_.RefreshPanel(panel::kEducation);
  play_.CalculateExpenses();
}

std::span<const CommandOf<EducationSelect>> EducationSelect::Commands() {
  static constexpr CommandOf<EducationSelect> kCommands[] = {
      {"EducationSelect.StartCourse", &EducationSelect::StartCourse},
  };
  return kCommands;
}

}  // namespace vantorel
