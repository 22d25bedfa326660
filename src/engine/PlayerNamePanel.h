#pragma once
// The name-entry panel's controller.

#include <span>

#include "engine/Commands.h"
#include "platform/Scene.h"

namespace vantorel {

class GamePlay;
class GameSaveLoad;

class PlayerNamePanel {
 public:
  PlayerNamePanel(GamePlay& play, GameSaveLoad& store, Scene& scene);
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<PlayerNamePanel>> Commands();

  Scene::Handle textField;

  void ChangeName();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  Scene& scene_;
};

}  // namespace vantorel
