// A first year played through the console, compared line by line with its committed output: taking and
// changing jobs, clothes, food, a home, a course and the gym, with the cash, experience and history each month.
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

TEST(CareerScript, AFirstYearReplaysLineForLine) {
  const std::string dir = std::string(VANTOREL_TEST_DATA_DIR) + "/career/";
  const std::vector<std::string> script = ReadLines(dir + "script.txt");
  const std::vector<std::string> expected = ReadLines(dir + "expected.txt");
  ASSERT_FALSE(script.empty()) << "missing " << dir << "script.txt";
  ASSERT_FALSE(expected.empty()) << "missing " << dir << "expected.txt";

  testing::ScratchDir scratch;
  GameOptions options;
  options.dataDir = scratch / "data";
  options.configDir = scratch / "config";
  options.seed = 11;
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
