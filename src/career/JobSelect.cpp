/*
 * Shows what a job asks for and whether the player may take it. The job's requirement text is
 * parsed, each requirement is tested against the saved state, and the outcome goes into the rows
 * the layout offers. The accept button is enabled only if all are met, and it then carries the job
 * row, because its own command tests nothing again. Choosing a job here leaves the current one in
 * force until that button is pressed.
 */
#include "career/JobSelect.h"

#include <string>
#include <vector>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "engine/JobRequirements.h"
#include "engine/Module.h"
#include "platform/ComponentAccess.h"
#include "platform/NumberFormat.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

using namespace career_ids;

// The icon or label may be Scene::kNone when the layout lacks it; a listed row itself is always
// present.
struct RowHandles {
  Scene::Handle row, icon, label;
};

// The requirement rows the layout holds, in order.
std::vector<RowHandles> RequirementRows(const Scene& scene) {
  std::vector<RowHandles> rows;
  // Ends at the first number not found, so a layout with rows 0, 1 and 3 yields two rows.
  for (int k = 0;; ++k) {
    const Scene::Handle row = scene.Find(RowId(kReqRowPrefix, k));
    if (row == Scene::kNone) break;
    rows.push_back(
        {row, scene.Find(RowId(kReqRowPrefix, k, "Icon")), scene.Find(RowId(kReqRowPrefix, k, "Label"))});
  }
  return rows;
}

// Whether the player meets one requirement, and the text of its row.
std::pair<bool, std::string> Evaluate(const Requirement& req, GamePlay& play, const SavedState& s,
                                      const GameSystems& cat) {
  // A requirement that could not be read counts as unmet, and its keyword is shown in place of a
  // description.
  if (!req.valid) return {false, req.keyword};
  if (req.keyword == "exp") {
    // Reaching the figure is enough: 12 months worked meets a requirement of 12.
    const bool met = RowOr(s.Worked_Jobs, req.first) >= req.second;
    return {met, RowOr(cat.Names_Jobs, req.first) + "\nexperience " + std::to_string(req.second) + " months"};
  }
  if (req.keyword == "edu") return {Flag(s.Course_Completed, req.first), RowOr(cat.Names_Courses, req.first)};
  if (req.keyword == "stats") {
    const std::string text = RowOr(cat.Names_Stats, req.first) + "\n" + fmt::N0(req.second);
    if (req.first == 0) return {s.Gym_Time >= req.second, text};
    if (req.first == 1) {
      // Brings the follower total up to date before it is compared.
      play.Calculate(MonthStep::kCalculateTotalFollowers);
      return {play.month.TotalFollowers >= req.second, text};
    }
    return {false, text};
  }
  // "equ"
  const std::string text = RowOr(cat.Names_Equ, req.first);
  // Item 0 is met by owning at least one camera, item 1 by health insurance; other items are never
  // met.
  if (req.first == 0) {
    for (bool owned : s.Cameras_Owned)
      if (owned) return {true, text};
    return {false, text};
  }
  if (req.first == 1) return {s.Health_Insurance, text};
  return {false, text};
}

}  // namespace

void JobSelect::ChangeJob(int32_t num) {
  Scene& scene = scene_;
  const GameSystems& cat = cat_;
  const std::string met = RowOr(cat.Icons, 1);
  const std::string notMet = RowOr(cat.Icons, 0);

  auto setText = [&scene](Scene::Handle h, std::string text) {
    if (h != Scene::kNone) scene.SetText(h, std::move(text));
  };
  auto setIcon = [&scene](Scene::Handle h, const std::string& picture) {
    if (h != Scene::kNone) scene.Get(h).picture = picture;
  };

  setText(scene.Find(kReqTitle), RowOr(cat.Names_Jobs, num));
  setText(scene.Find(kReqSalary), "$" + std::to_string(RowOr(cat.Salary_Jobs, num)) + " / month");

  const std::vector<RowHandles> rows = RequirementRows(scene);
  const std::string text = RowOr(cat.Main_Req_Jobs, num);
  size_t shownRows = 0;
  bool acceptable = false;
  if (text.empty()) {
    if (!rows.empty()) {
      setIcon(rows[0].icon, met);
      setText(rows[0].label, "No requirements");
    }
    shownRows = 1;
    acceptable = true;
  } else {
    const std::vector<Requirement> reqs = ParseRequirements(text);
    // A text with no keyword at all asks for something no row can show: nothing to accept.
    acceptable = !reqs.empty();
    // Requirements beyond the last layout row are still tested, so one that cannot be displayed
    // can still block the job.
    for (size_t k = 0; k < reqs.size(); ++k) {
      const auto [isMet, rowText] = Evaluate(reqs[k], play_, store_.state, cat_);
      // Evaluate has already run by this point, so rows after a failed requirement still get their
      // own icon and text.
      acceptable = acceptable && isMet;
      if (k < rows.size()) {
        setIcon(rows[k].icon, isMet ? met : notMet);
        setText(rows[k].label, rowText);
      }
    }
    shownRows = reqs.size();
  }
  // Also hides rows left over from a job opened earlier: with five rows and two requirements, rows
  // 2 to 4 disappear.
  for (size_t k = 0; k < rows.size(); ++k) scene.SetShown(rows[k].row, k < shownRows);

  if (Component* accept = FirstComponent(scene, "JobAccepted")) {
    if (acceptable) accept->num = num;
    if (accept->element >= 0) scene.SetInteractable(accept->element, acceptable);
  }
  play_.ShowPanel(kJobsReqPanel);
  play_.LastPanelOn = kJobsReqPanel;
}

std::span<const CommandOf<JobSelect>> JobSelect::Commands() {
  static constexpr CommandOf<JobSelect> kCommands[] = {
      {"JobSelect.ChangeJob", &JobSelect::ChangeJob},
  };
  return kCommands;
}

}  // namespace vantorel
