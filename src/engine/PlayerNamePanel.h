/*
 * Ties the name input field to the game state and scene; it keeps references only, so all three
 * constructor arguments must outlive it.
 */
#pragma once
// The name-entry panel's controller.

#include "platform/Scene.h"

namespace vantorel {

class GamePlay;
class GameSaveLoad;

class PlayerNamePanel {
 public:
  PlayerNamePanel(GamePlay& play, GameSaveLoad& store, Scene& scene);

  Scene::Handle textField;

  void ChangeName();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  Scene& scene_;
};

}  // namespace vantorel
