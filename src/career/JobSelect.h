#pragma once
// A job button of the Jobs panel: opens the requirement panel for its job.

#include <cstdint>

namespace vantorel {

class GamePlay;

class JobSelect {
 public:
  explicit JobSelect(GamePlay& play) : play_(play) {}
  // Fills the Jobs requirement panel for job `num` and shows it; the game state does not change.
  void ChangeJob(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
