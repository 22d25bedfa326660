#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// A job button of the Jobs panel: opens the requirement panel for its job.

#include <cstdint>

namespace vantorel {

class Scene;

class GameSystems;

class GameSaveLoad;

class GamePlay;

class JobSelect {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<JobSelect>> Commands();

  explicit JobSelect(const ModuleServices& services)
      : play_(services.engine), store_(services.store), cat_(services.catalogue), scene_(services.scene) {}
  // Fills the Jobs requirement panel for job `num` and shows it; the game state does not change.
  void ChangeJob(int32_t num);

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
