#pragma once
#include "engine/Services.h"
// The Home panel's refresh ("GamePlay.HomePanelUI"): the home lived in and, for every home, what living there
// or renting it out costs or earns.

namespace vantorel {

class GameSaveLoad;

class GamePlay;
class GameSystems;
class Scene;

class HomePanel {
 public:
  explicit HomePanel(const ModuleServices& services);
  void HomePanelUI();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
