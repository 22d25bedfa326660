#pragma once
// What the career panels show of the state besides their texts: the choice in force on each list, the jobs
// whose requirements are met, the courses done and the one under way. Only marks and bars change; no text the
// controllers write, and nothing in the game.

namespace vantorel {

class GamePlay;
class GameSaveLoad;
class GameSystems;
class Scene;

class CareerMarks {
 public:
  CareerMarks(GamePlay& play, const GameSaveLoad& store, const GameSystems& catalogue, Scene& scene)
      : play_(play), store_(store), cat_(catalogue), scene_(scene) {}

  // Runs every frame; panels that are not shown are passed over.
  void Refresh();

 private:
  void Jobs();
  void Courses();
  void Lists();
  void Health();

  GamePlay& play_;
  const GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
