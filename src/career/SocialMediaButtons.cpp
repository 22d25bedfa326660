#include "career/SocialMediaButtons.h"

#include <utility>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "state/Rows.h"

namespace vantorel {

bool SocialMediaButtons::MayUpload() {
  const SavedState& s = play_.Store().state;
  if (!Flag(s.Course_Completed, career_ids::kSocialMediaCourse)) {
    NoticeOn("Requires " + RowOr(play_.Catalogue().Names_Courses, career_ids::kSocialMediaCourse));
    return false;
  }
  for (bool owned : s.Cameras_Owned)
    if (owned) return true;
  NoticeOn("Do not own any camera.\nBuy a camera for pics and videos!");
  return false;
}

void SocialMediaButtons::Chosen(const std::string& message) {
  NoticeOn(message);
  play_.RecordHistoryItem(message);
  play_.CalculateSocialMediaExpenses();
  play_.SocialMediaPanelUI();
}

// A num of 0 is a choice like any other: it stops that kind of upload.
void SocialMediaButtons::SelectPicsUpload(int32_t num) {
  if (!MayUpload()) return;
  play_.Store().state.Social_Pics = num;
  Chosen("Started uploading " + std::to_string(num) + " pics per month");
}

void SocialMediaButtons::SelectVideosUpload(int32_t num) {
  if (!MayUpload()) return;
  play_.Store().state.Social_Videos = num;
  Chosen("Started uploading " + std::to_string(num) + " videos per month");
}

void SocialMediaButtons::NoticeOn(std::string str) { play_.ShowNotice(std::move(str)); }

}  // namespace vantorel
