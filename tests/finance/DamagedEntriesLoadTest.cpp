// A save whose asset and loan entries were damaged or hand-edited loads with them put right, and tells the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel {
namespace {

// Two calls with the same `dir` share the data and config directories, which is how the second
// game comes to load what the first one saved.
std::unique_ptr<Game> StartGame(const testing::ScratchDir& dir) {
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 3;
  auto game = std::make_unique<Game>(options);
  game->Start();
  return game;
}

TEST(DamagedEntriesLoad, UnreadableEntriesAreDroppedWithANoticeAndThePanelsOpen) {
  testing::ScratchDir dir;
  {
    // The inner scope destroys this game before another is started on the same directories.
    auto game = StartGame(dir);
    game->store.state.Assets = {"3|800|0.0125|yes", "3|x|0.01|no", "1|500|0.01|yes"};
    // The second loan's fourth field is empty, so it holds no "cost,rate" key to tie it to an
    // asset. The load drops it, which leaves asset 1 marked "yes" with no loan.
    game->store.state.Liabilities = {"3|600|0.01|800,0.0125", "1|500|0.01|"};
    game->Frame(1.0f / 60, false);
    game->store.SaveData();
  }
  auto game = StartGame(dir);
  EXPECT_EQ(game->store.state.Assets, (std::vector<std::string>{"3|800|0.0125|yes", "1|500|0.01|no"}));
  EXPECT_EQ(game->store.state.Liabilities, std::vector<std::string>{"3|600|0.01|800,0.0125"});
  // All the repairs arrive as one notice, a single string with a line for each.
  EXPECT_EQ(game->play.TakeNotices(),
            std::vector<std::string>{"Your saved game was put right:\n"
                                     "1 saved asset could not be read and was removed.\n"
                                     "1 saved loan could not be read and was removed.\n"
                                     "The loan on your Coin Laundry no longer exists: it can be sold again."});
  // Two dropped entries and one flag turned from "yes" to "no" make three.
  EXPECT_EQ(game->loadOutcome.repairs.repaired.size(), 3u);

  Console console(*game);
  for (const char* line : {"call GamePlay.AssetsPanelOn", "press AssetsPanel.Auction.Row#1",
                           "press AssetDetailsPanel.ActionButton", "call GamePlay.LiabilitiesPanelOn",
                           "press LiabilitiesPanel.Loans.Row", "press LiabilityDebtPanel.MaximumButton"})
    EXPECT_EQ(console.Execute(line).line.value_or(""), "ok") << line;
  // The asset whose flag was reset has gone, while the one still under a loan stays.
  EXPECT_EQ(game->store.state.Assets, std::vector<std::string>{"3|800|0.0125|yes"});
}

}  // namespace
}  // namespace vantorel
