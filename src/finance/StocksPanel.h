#pragma once
// The Stocks panel's refresh: each company's current price and the arrow of its last month's move.

#include <vector>

#include "engine/Services.h"
#include "platform/Scene.h"

namespace vantorel {

class Scene;

class GameSystems;

class GameSaveLoad;

class GamePlay;

class StocksPanel {
 public:
  // Binds a price label and an arrow for every company; a layout without them is a ContentError.
  explicit StocksPanel(const ModuleServices& services);
  void StocksPanelUI();

  static constexpr Colour kRising{0.01530099f, 1, 0, 1};
  static constexpr Colour kFalling{1, 0, 0.07238674f, 1};

 private:
  struct Row {
    Scene::Handle price, arrow;
  };
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  std::vector<Row> rows_;
};

}  // namespace vantorel
