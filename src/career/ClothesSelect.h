#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// A clothes button of the Clothes panel: makes its clothes the standing choice, charged by each month
// advance.

#include <cstdint>

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class GamePlay;

class ClothesSelect {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<ClothesSelect>> Commands();

  explicit ClothesSelect(const ModuleServices& services)
      : play_(services.engine), store_(services.store), cat_(services.catalogue) {}
  void ClothesButton(int32_t num);

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
};

}  // namespace vantorel
