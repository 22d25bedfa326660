#pragma once
// The Income, Expenses, Stats and History panels' refreshes ("GamePlay.IncomePanelUI", ...).

namespace vantorel {

class GamePlay;
class GameSaveLoad;
class GameSystems;
class Scene;

class SummaryScreens {
 public:
  SummaryScreens(GamePlay& play, GameSaveLoad& store, const GameSystems& catalogue, Scene& scene)
      : play_(play), store_(store), cat_(catalogue), scene_(scene) {}

  void IncomePanelUI();
  void ExpensePanelUI();
  void StatsPanelUI();
  void HistoryPanelUI();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
