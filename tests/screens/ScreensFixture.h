#pragma once
// A game on the real content and layout, started as the console starts it, with the console to drive it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::testing {

class ScreensFixture : public ::testing::Test {
 protected:
  ScreensFixture() {
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 7;
    game = std::make_unique<Game>(options);
    game->Start();
    console = std::make_unique<Console>(*game);
  }

  // The one line a console command answers.
  std::string Run(const std::string& line) { return console->Execute(line).line.value_or(""); }

  Scene& scene() { return game->scene; }
  GamePlay& play() { return game->play; }
  SavedState& s() { return game->store.state; }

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

  const Element& E(const std::string& id) const {
    const Scene::Handle h = game->scene.Find(id);
    if (h == Scene::kNone) throw std::runtime_error("no element " + id);
    return game->scene.Get(h);
  }
  std::string TextOf(const std::string& id) const { return E(id).text; }
  bool Shown(const std::string& id) const { return E(id).shown; }

  ScratchDir dir;
  std::unique_ptr<Game> game;
  std::unique_ptr<Console> console;
};

}  // namespace vantorel::testing
