#include "screens/StarterChecklist.h"

#include <array>

#include "platform/Scene.h"
#include "state/GameSaveLoad.h"

namespace vantorel {

namespace {

struct Step {
  const char* chip;    // on the checklist
  const char* button;  // on the main screen, or on the Shop panel for food and clothes
};

constexpr std::array<Step, 5> kSteps{{
    {"Starter.Job", "MainScreen.JobsButton"},
    {"Starter.Home", "MainScreen.HomeButton"},
    {"Starter.Food", "MainScreen.ShopButton"},
    {"Starter.Clothes", "MainScreen.ShopButton"},
    {"Starter.NextMonth", "GamePlay.NextMonthButton"},
}};

}  // namespace

void StarterChecklist::Refresh() {
  const Scene::Handle list = scene_.Find("Starter");
  if (list == Scene::kNone) return;
  const SavedState& s = store_.state;
  const bool started = s.Month >= 1;
  scene_.SetShown(list, !started);
  // Food always has a choice, the free one; it counts as settled once the player has been to the Shop for
  // clothes, which the month needs.
  const std::array<bool, 5> done{s.Current_Job > 0, s.Current_Home > 0, s.Current_Food > 0 || s.Current_Clothes > 0,
                                 s.Current_Clothes > 0, started};
  size_t next = done.size();
  for (size_t k = 0; k < done.size(); ++k) {
    if (!done[k]) {
      next = k;
      break;
    }
  }
  for (const Step& step : kSteps) scene_.SetMark(scene_.Find(step.button), "");
  for (size_t k = 0; k < kSteps.size(); ++k) {
    scene_.SetMark(scene_.Find(kSteps[k].chip), done[k] ? "done" : k == next ? "next" : "");
  }
  // The Next Month button is already the brightest thing on the screen; the others get a ring.
  if (!started && next < kSteps.size() - 1) scene_.SetMark(scene_.Find(kSteps[next].button), "next");
}

}  // namespace vantorel
