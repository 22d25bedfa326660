#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// A food button of the Food panel: makes its food the standing choice, charged by each month advance.

#include <cstdint>

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class GamePlay;

class FoodSelect {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<FoodSelect>> Commands();

  explicit FoodSelect(const ModuleServices& services)
      : play_(services.engine), store_(services.store), cat_(services.catalogue) {}
  void FoodButton(int32_t num);

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
};

}  // namespace vantorel
