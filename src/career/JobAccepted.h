#pragma once
// The accept button of the Jobs requirement panel; its component's num is the job the panel was opened for.

#include <cstdint>

namespace vantorel {

class GamePlay;

class JobAccepted {
 public:
  explicit JobAccepted(GamePlay& play) : play_(play) {}
  void NewJobStarted(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
