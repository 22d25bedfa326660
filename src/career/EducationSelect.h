#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// A course button of the Education panel: refuses while a course runs or when the course is done, else opens
// the Education notice panel for it.

#include <cstdint>

namespace vantorel {

class Scene;

class GameSystems;

class GameSaveLoad;

class GamePlay;

class EducationSelect {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<EducationSelect>> Commands();

  explicit EducationSelect(const ModuleServices& services)
      : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {}
  void StartCourse(int32_t num);

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
