#pragma once
// The first steps on the main screen until the first month has passed: a job, a home, food and clothes, then
// Next Month. The next one to take is marked, on its chip and on the main screen's button for it.

namespace vantorel {

class GameSaveLoad;
class Scene;

class StarterChecklist {
 public:
  StarterChecklist(const GameSaveLoad& store, Scene& scene) : store_(store), scene_(scene) {}

  // Runs every frame.
  void Refresh();

 private:
  const GameSaveLoad& store_;
  Scene& scene_;
};

}  // namespace vantorel
