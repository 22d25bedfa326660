#pragma once
// A game on the real content and layout, started as the console starts it, with the console to drive it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::testing {

class ScreensFixture : public TestGameFixture {
 protected:
  ScreensFixture() : TestGameFixture(7) {}

  std::vector<int> ShownPanels() const {
    std::vector<int> shown;
    for (size_t i = 0; i < game->scene.panels.size(); ++i)
      if (game->scene.Get(game->scene.panels[i]).shown) shown.push_back(static_cast<int>(i));
    return shown;
  }

  void ShowOnly(const std::vector<int>& panels) {
    for (Scene::Handle p : game->scene.panels) game->scene.SetShown(p, false);
    for (int i : panels) game->scene.SetShown(game->scene.panels.at(static_cast<size_t>(i)), true);
  }

  bool Shown(const std::string& id) const { return E(id).shown; }
};

}  // namespace vantorel::testing
