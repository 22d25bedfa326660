#pragma once
// A whole game on the real content in a scratch data folder, started as the console starts it, with the console
// to drive it; and the replay of a committed console script against its committed output.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ReadyToAdvance.h"
#include "ScratchDir.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::testing {

struct TestGame {
  explicit TestGame(uint64_t seed) {
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = seed;
    game = std::make_unique<Game>(options);
    game->Start();
    console = std::make_unique<Console>(*game);
  }

  // The one line a console command answers ("" for none).
  std::string Run(const std::string& line) { return console->Execute(line).line.value_or(""); }

  ScratchDir dir;
  std::unique_ptr<Game> game;
  std::unique_ptr<Console> console;
};

// A test fixture over one TestGame.
class TestGameFixture : public ::testing::Test {
 protected:
  explicit TestGameFixture(uint64_t seed) : world_(seed), dir(world_.dir), game(world_.game), console(world_.console) {}
  std::string Run(const std::string& line) { return world_.Run(line); }

  SavedState& s() { return game->store.state; }
  GamePlay& play() { return game->play; }
  Scene& scene() { return game->scene; }
  // The element with that id; a test naming one the layout lacks fails here.
  const Element& E(const std::string& id) const {
    const Scene::Handle h = game->scene.Find(id);
    if (h == Scene::kNone) throw std::runtime_error("no element " + id);
    return game->scene.Get(h);
  }
  std::string TextOf(const std::string& id) const { return E(id).text; }
  std::vector<std::string> Notices() { return game->play.TakeNotices(); }
  // A player who may advance a month (MakeReadyToAdvance), the first wait over.
  void MakeReady() {
    MakeReadyToAdvance(s());
    Run("frame 1 6");
  }

 private:
  TestGame world_;

 protected:
  ScratchDir& dir;
  std::unique_ptr<Game>& game;
  std::unique_ptr<Console>& console;
};

inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Plays tests/data/<name>/script.txt with `seed` and compares every answer with tests/data/<name>/expected.txt,
// naming the first line that differs and the script line it answers.
inline void ExpectScriptReplays(const std::string& name, uint64_t seed) {
  const std::string dir = std::string(VANTOREL_TEST_DATA_DIR) + "/" + name + "/";
  const std::vector<std::string> script = ReadLines(dir + "script.txt");
  const std::vector<std::string> expected = ReadLines(dir + "expected.txt");
  ASSERT_FALSE(script.empty()) << "missing " << dir << "script.txt";
  ASSERT_FALSE(expected.empty()) << "missing " << dir << "expected.txt";

  TestGame world(seed);
  std::vector<std::string> actual;
  std::vector<size_t> fromLine;
  for (size_t i = 0; i < script.size(); ++i) {
    const Console::Reply reply = world.console->Execute(script[i]);
    if (reply.quit) break;
    if (reply.line) {
      actual.push_back(*reply.line);
      fromLine.push_back(i + 1);
    }
  }
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "output line " << i + 1 << ", from script line " << fromLine[i] << ": "
                                      << script[fromLine[i] - 1];
  }
  EXPECT_EQ(actual.size(), expected.size());
}

}  // namespace vantorel::testing
