// The regression ledger: a long scripted game with a fixed seed, replayed and compared line by line with the
// committed output. Any change of behaviour shows here; regenerate with tools/update-ledger.sh when intended.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Ledger, ReplaysTheCommittedGameLineForLine) {
  const std::string dir = std::string(VANTOREL_TEST_DATA_DIR) + "/ledger/";
  const std::vector<std::string> script = ReadLines(dir + "script.txt");
  const std::vector<std::string> expected = ReadLines(dir + "expected.txt");
  ASSERT_GT(script.size(), 1000u);
  ASSERT_FALSE(expected.empty()) << "missing " << dir << "expected.txt; run tools/update-ledger.sh";

  testing::ScratchDir scratch;
  GameOptions options;
  options.dataDir = scratch / "data";
  options.configDir = scratch / "config";
  options.seed = 7;
  Game game(options);
  game.Start();
  Console console(game);

  std::vector<std::string> actual;
  std::vector<size_t> fromLine;
  for (size_t i = 0; i < script.size(); ++i) {
    const Console::Reply reply = console.Execute(script[i]);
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

}  // namespace
}  // namespace vantorel
