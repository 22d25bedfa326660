#pragma once
#include "engine/Services.h"
// The Income, Expenses, Stats and History panels' refreshes ("GamePlay.IncomePanelUI", ...).

namespace vantorel {

class GamePlay;
class GameSaveLoad;
class GameSystems;
class Scene;

class SummaryScreens {
 public:
  explicit SummaryScreens(const ModuleServices& services);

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
