/*
 * Paints the state of the career panels onto their buttons: what is current, done, held or
 * blocked, which jobs have their requirements met, and how far a course has come. Refresh runs
 * through the panels and works on the visible ones only, deriving each mark afresh from the saved
 * state. It writes to the scene and leaves the saved state as it is.
 */
#include "career/CareerMarks.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "engine/JobRequirements.h"
#include "platform/NumberFormat.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace career_ids;

// An index outside the scene's panel list counts as hidden, so a layout with fewer panels is
// skipped rather than read out of bounds.
bool Shown(const Scene& scene, int panelIndex) {
  if (panelIndex < 0 || static_cast<size_t>(panelIndex) >= scene.panels.size()) return false;
  return scene.IsShownInHierarchy(scene.panels[static_cast<size_t>(panelIndex)]);
}

// The number an upload button stands for, from its id's tail ("SocialMediaPanel.Pics20" -> 20).
int TrailingNumber(std::string_view id) {
  size_t at = id.size();
  while (at > 0 && id[at - 1] >= '0' && id[at - 1] <= '9') --at;
  // Stays -1 when the id has no digits at its end or the number doesn't fit an int, since
  // from_chars then leaves it unchanged.
  int value = -1;
  std::from_chars(id.data() + at, id.data() + id.size(), value);
  return value;
}

}  // namespace

void CareerMarks::Refresh() {
  if (Shown(scene_, kJobsPanel)) Jobs();
  if (Shown(scene_, kEducationPanel)) Courses();
  // Called without a test because it checks its three panels itself.
  Lists();
  if (Shown(scene_, kHealthPanel)) Health();
}

// The last follower total the game computed stands for the follower requirement: a mark must not recompute
// a figure that other screens show as last computed.
void CareerMarks::Jobs() {
  const SavedState& s = store_.state;
  // Worked out once, as the answer is the same for every job.
  bool anyCamera = std::any_of(s.Cameras_Owned.begin(), s.Cameras_Owned.end(), [](bool b) { return b; });
  for (size_t j = 0; j < cat_.Names_Jobs.size(); ++j) {
    const int row = static_cast<int>(j);
    const Scene::Handle chip = scene_.Find(RowId(kJobButtonPrefix, row));
    if (chip == Scene::kNone) continue;
    scene_.SetMark(chip, s.Current_Job == row + 1 ? "current" : "");
    const Scene::Handle icon = scene_.Find(RowId(kJobButtonPrefix, row, "Met"));
    if (icon == Scene::kNone) continue;
    const std::string& text = cat_.Main_Req_Jobs[j];
    bool met = true;
    const std::vector<Requirement> reqs = text.empty() ? std::vector<Requirement>{} : ParseRequirements(text);
    // An empty text means no requirements and counts as met; a text that yields none when parsed
    // counts as locked, so a malformed entry never looks open.
    if (!text.empty() && reqs.empty()) met = false;
    // met can only turn from true to false, so one failed requirement locks the job whatever
    // follows. For "exp", first is the job row and second the least value: 3 and 12 need
    // Worked_Jobs[3] to be at least 12. Unknown keywords or indices lock it too, so a new kind of
    // requirement needs a branch here.
    for (const Requirement& r : reqs) {
      if (!r.valid) met = false;
      else if (r.keyword == "exp") met = met && RowOr(s.Worked_Jobs, r.first) >= r.second;
      else if (r.keyword == "edu") met = met && Flag(s.Course_Completed, r.first);
      else if (r.keyword == "stats" && r.first == 0) met = met && s.Gym_Time >= r.second;
      else if (r.keyword == "stats" && r.first == 1) met = met && play_.TotalFollowers >= r.second;
      else if (r.keyword == "equ" && r.first == 0) met = met && anyCamera;
      else if (r.keyword == "equ" && r.first == 1) met = met && s.Health_Insurance;
      else met = false;
    }
    const char* picture = met ? "req_met" : "req_locked";
    // Written only when it differs, so an unchanged frame leaves the element alone.
    if (scene_.Get(icon).picture != picture) scene_.Get(icon).picture = picture;
    scene_.SetMark(scene_.Find(RowId(kJobButtonPrefix, row, "Pay")), met ? "" : "muted");
  }
  scene_.SetMark(scene_.Find("JobsPanel.QuitButton"), s.Current_Job > 0 ? "" : "blocked");
}

void CareerMarks::Courses() {
  const SavedState& s = store_.state;
  for (size_t c = 0; c < cat_.Names_Courses.size(); ++c) {
    const int row = static_cast<int>(c);
    const Scene::Handle h = scene_.Find(RowId(kCourseRowPrefix, row));
    if (h == Scene::kNone) continue;
    const bool running = s.Current_Course == row + 1;
    // A running course shows as current even if it was completed before.
    scene_.SetMark(h, running ? "current" : Flag(s.Course_Completed, row) ? "done" : "");
    // Remains -1 for a course that isn't running, which keeps it apart from 0, a course just
    // begun.
    float progress = -1;
    if (running) {
      // At least 1, so the division below can't be by zero. With a length of 12 and 9 left,
      // progress is 3 / 12 = 0.25; clamping the time left keeps the result between 0 and 1.
      const float length = static_cast<float>(std::max(1, RowOr(cat_.Course_Time, row)));
      const float left = static_cast<float>(std::clamp(s.Current_Course_Time, 0, static_cast<int32_t>(length)));
      progress = (length - left) / length;
    }
    scene_.Get(h).progress = progress;
  }
  scene_.SetMark(scene_.Find("EducationPanel.QuitButton"), s.Current_Course > 0 ? "" : "blocked");
}

void CareerMarks::Lists() {
  const SavedState& s = store_.state;
  if (Shown(scene_, kFoodPanel)) {
    for (size_t f = 0; f < cat_.Names_Food.size(); ++f) {
      const int row = static_cast<int>(f);
      // Food is stored as the row itself, so 0 is the first food; clothes below are stored as the
      // row plus 1, so 0 marks none of them.
      scene_.SetMark(scene_.Find(RowId(kFoodRowPrefix, row)), s.Current_Food == row ? "current" : "");
    }
  }
  if (Shown(scene_, kClothesPanel)) {
    for (size_t k = 0; k < cat_.Names_Clothes.size(); ++k) {
      const int row = static_cast<int>(k);
      scene_.SetMark(scene_.Find(RowId(kClothesRowPrefix, row)), s.Current_Clothes == row + 1 ? "current" : "");
    }
  }
  if (Shown(scene_, kSocialMediaPanel)) {
    for (const char* listId : {"SocialMediaPanel.PicsList", "SocialMediaPanel.VideosList"}) {
      const Scene::Handle list = scene_.Find(listId);
      if (list == Scene::kNone) continue;
      // The list's own id decides which saved choice its buttons are compared with.
      const int32_t chosen = std::string_view(listId).find("Pics") != std::string_view::npos ? s.Social_Pics
                                                                                             : s.Social_Videos;
      // A button's value comes from the digits ending its id, so changing those digits in the
      // layout changes which choice it marks.
      for (Scene::Handle b : scene_.Get(list).children)
        scene_.SetMark(b, TrailingNumber(scene_.Get(b).id) == chosen ? "current" : "");
    }
    const Scene::Handle now = scene_.Find("SocialMediaPanel.Current");
    if (now != Scene::kNone) {
      // Picks the singular for exactly 1: "1 picture", but "0 pictures".
      const auto count = [](int32_t n, const char* one, const char* many) {
        return fmt::N0(n) + " " + (n == 1 ? one : many);
      };
      std::string text = "Current: " + count(s.Social_Pics, "picture", "pictures") + " and " +
                         count(s.Social_Videos, "video", "videos") + " a month";
      if (scene_.Get(now).text != text) scene_.SetText(now, std::move(text));
    }
  }
}

// Each pair is complementary: with insurance the buy button is held and cancel is free, without it
// cancel is blocked. The gym pair works alike.
void CareerMarks::Health() {
  const SavedState& s = store_.state;
  scene_.SetMark(scene_.Find("HealthPanel.HealthBuyButton"), s.Health_Insurance ? "held" : "");
  scene_.SetMark(scene_.Find("HealthPanel.HealthCancelButton"), s.Health_Insurance ? "" : "blocked");
  scene_.SetMark(scene_.Find("HealthPanel.GymBuyButton"), s.Gym_Mem ? "held" : "");
  scene_.SetMark(scene_.Find("HealthPanel.GymCancelButton"), s.Gym_Mem ? "" : "blocked");
}

}  // namespace vantorel
