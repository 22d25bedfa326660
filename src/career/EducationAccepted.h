#pragma once
// The accept button of the Education notice panel; its component's num is the course the panel offers.

#include <cstdint>

namespace vantorel {

class GamePlay;

class EducationAccepted {
 public:
  explicit EducationAccepted(GamePlay& play) : play_(play) {}
  void NewCourseStarted(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
