#pragma once
// The Home panel's refresh ("GamePlay.HomePanelUI"): the home lived in and, for every home, what living there
// or renting it out costs or earns.

namespace vantorel {

class GamePlay;
class GameSystems;
class Scene;

class HomePanel {
 public:
  explicit HomePanel(GamePlay& play);
  void HomePanelUI();

 private:
  GamePlay& play_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
