#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// Taking and leaving a job or a course ("GamePlay.JobNumChanged", "GamePlay.QuitCourse", ...).

#include <cstdint>

namespace vantorel {

class GameSaveLoad;

class GamePlay;
class GameSystems;
class Scene;

class CareerChanges {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<CareerChanges>> Commands();

  explicit CareerChanges(const ModuleServices& services);

  void JobNumChanged(int32_t num, bool newNotice);
  void QuitCurrentJob();
  void NewEducation(int32_t num, bool newNotice);
  void QuitCourse();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
