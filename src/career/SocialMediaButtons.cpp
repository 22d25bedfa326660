/*
 * Sets how many pictures or videos are uploaded each month. Both choices pass the same gate first,
 * then store their number, and finish in a shared step that announces it, records it and updates
 * the expenses and the panel. A refused choice leaves the saved state alone and ends with a notice
 * giving the reason.
 */
#include "career/SocialMediaButtons.h"

#include <utility>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "rules/CourseRoles.h"
#include "state/Rows.h"

namespace vantorel {

// The course is tested before the camera, so a player lacking both is told about the course first.
bool SocialMediaButtons::MayUpload() {
  const SavedState& s = store_.state;
  if (!Flag(s.Course_Completed, course_role::kSocialMedia)) {
    NoticeOn("Requires " + RowOr(cat_.Names_Courses, course_role::kSocialMedia));
    return false;
  }
  // One owned camera of any kind is enough.
  for (bool owned : s.Cameras_Owned)
    if (owned) return true;
  NoticeOn("Do not own any camera.\nBuy a camera for pics and videos!");
  return false;
}

// Callers store the new number beforehand, so that the expense step and the panel refresh work
// from it.
void SocialMediaButtons::Chosen(const std::string& message) {
  NoticeOn(message);
  play_.RecordHistoryItem(message);
  play_.Calculate(MonthStep::kCalculateSocialMediaExpenses);
  play_.RefreshPanel(panel::kSocialMedia);
}

// A num of 0 is a choice like any other: it stops that kind of upload.
void SocialMediaButtons::SelectPicsUpload(int32_t num) {
  if (!MayUpload()) return;
  store_.state.Social_Pics = num;
  Chosen("Started uploading " + std::to_string(num) + " pics per month");
}

void SocialMediaButtons::SelectVideosUpload(int32_t num) {
  if (!MayUpload()) return;
  store_.state.Social_Videos = num;
  Chosen("Started uploading " + std::to_string(num) + " videos per month");
}

void SocialMediaButtons::NoticeOn(std::string str) { play_.ShowNotice(std::move(str)); }

std::span<const CommandOf<SocialMediaButtons>> SocialMediaButtons::Commands() {
  static constexpr CommandOf<SocialMediaButtons> kCommands[] = {
      {"SocialMediaButtons.SelectPicsUpload", &SocialMediaButtons::SelectPicsUpload},
      {"SocialMediaButtons.SelectVideosUpload", &SocialMediaButtons::SelectVideosUpload},
  };
  return kCommands;
}

}  // namespace vantorel
