#pragma once
// A course button of the Education panel: refuses while a course runs or when the course is done, else opens
// the Education notice panel for it.

#include <cstdint>

namespace vantorel {

class GamePlay;

class EducationSelect {
 public:
  explicit EducationSelect(GamePlay& play) : play_(play) {}
  void StartCourse(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
