#pragma once
// Taking and leaving a job or a course ("GamePlay.JobNumChanged", "GamePlay.QuitCourse", ...).

#include <cstdint>

namespace vantorel {

class GamePlay;
class GameSystems;
class Scene;

class CareerChanges {
 public:
  explicit CareerChanges(GamePlay& play);

  void JobNumChanged(int32_t num, bool newNotice);
  void QuitCurrentJob();
  void NewEducation(int32_t num, bool newNotice);
  void QuitCourse();

 private:
  GamePlay& play_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
