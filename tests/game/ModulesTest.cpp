// The wiring of the modules: every name registered once, every button's command known to some module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "game/Game.h"
#include "game/Modules.h"

namespace vantorel::testing {
namespace {

// gtest builds a new fixture object for each test, so no test sees the data or config folder
// another one used.
class ModuleWiring : public ::testing::Test {
 protected:
  GameOptions Options() {
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 1;
    return options;
  }
  // The message the game's construction fails with, or "" when it does not fail.
  std::string WiringError(const GameOptions& options, std::span<const ModuleEntry> modules) {
    // Only construction is tried: the game is never started and is destroyed at the end of the
    // block. An exception that is not a std::logic_error passes through and fails the test.
    try {
      Game game(options, modules);
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "";
  }
  // The extra entry goes first, so a name it shares with a game module is already taken when that
  // module registers it, and the error then names the game's module. The two iterators come from
  // separate calls, so GameModules() must give a view of the same list each time.
  std::vector<ModuleEntry> ModulesWith(ModuleEntry extra) {
    std::vector<ModuleEntry> list(GameModules().begin(), GameModules().end());
    list.insert(list.begin(), extra);
    return list;
  }
  ScratchDir dir;
};

std::unique_ptr<Module> RegistersTwice(const ModuleServices&, Registrar& r) {
  r.BeginModule("twice");
  r.Command("Twice.Run", [] {});
  r.Command("Twice.Run", [] {});
  return nullptr;
}

std::unique_ptr<Module> TakesACareerCommand(const ModuleServices&, Registrar& r) {
  r.BeginModule("intruder");
  r.Command("JobSelect.ChangeJob", [] {});
  return nullptr;
}

std::unique_ptr<Module> RefreshesTheIncomePanel(const ModuleServices&, Registrar& r) {
  r.BeginModule("second-refresh");
  r.PanelRefresh(0, [] {});
  return nullptr;
}

// The name is only declared here, with no handler. The error is expected to name this module,
// although it stands first in the list.
std::unique_ptr<Module> DeclaresABuiltCommandComing(const ModuleServices&, Registrar& r) {
  r.BeginModule("late");
  r.Coming({"GamePlay.MoveToNextMonth"});
  return nullptr;
}

TEST_F(ModuleWiring, TheGameListsEveryModuleOnce) {
  std::vector<std::string> names;
  for (const ModuleEntry& m : GameModules()) names.emplace_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"career", "homes", "possessions", "finance", "taxi", "ads",
                                             "goals", "screens"}));
  // The unchanged list must wire without an error, or the failures expected in the other tests
  // would prove nothing.
  EXPECT_EQ(WiringError(Options(), GameModules()), "");
}

TEST_F(ModuleWiring, ANameRegisteredTwiceFailsNamingTheModuleAndTheName) {
  const struct {
    ModuleFactory factory;
    std::vector<std::string> mentions;
  } cases[] = {
      {&RegistersTwice, {"module twice", "\"Twice.Run\"", "twice"}},
      {&TakesACareerCommand, {"module career", "\"JobSelect.ChangeJob\""}},  // the career module comes second
      {&RefreshesTheIncomePanel, {"module screens", "panel 0"}},
      {&DeclaresABuiltCommandComing, {"module late", "\"GamePlay.MoveToNextMonth\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mentions.front());
    const std::string error = WiringError(Options(), ModulesWith({"extra", c.factory}));
    // Stops at the first case without an error, since there would be no message to search.
    ASSERT_FALSE(error.empty());
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

TEST_F(ModuleWiring, AButtonBoundToACommandNoModuleKnowsFailsNamingIt) {
  const std::filesystem::path content = dir / "content";
  // The edit below is made in a copy, so the content the other tests read stays as it is.
  std::filesystem::copy(VANTOREL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::filesystem::path layout = content / "layout.json";
  std::stringstream text;
  text << std::ifstream(layout).rdbuf();
  std::string json = text.str();
  const std::string bound = "\"GamePlay.StocksPanelOn\"";
  // Without this check a missing name would give npos, and replace would throw std::out_of_range.
  ASSERT_NE(json.find(bound), std::string::npos);
  json.replace(json.find(bound), bound.size(), "\"GamePlay.StocksPanelOnn\"");
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the game reads it.
  std::ofstream(layout) << json;

  GameOptions options = Options();
  options.contentDir = content;
  const std::string error = WiringError(options, GameModules());
  EXPECT_NE(error.find("\"GamePlay.StocksPanelOnn\""), std::string::npos) << error;
}

TEST_F(ModuleWiring, AModuleLeftOutLeavesItsButtonsUnknown) {
  std::vector<ModuleEntry> list;
  for (const ModuleEntry& m : GameModules())
    if (m.name != "career") list.push_back(m);
  // The layout is unchanged, so buttons bound to career's commands, such as JobSelect.ChangeJob,
  // now have no module behind them.
  const std::string error = WiringError(Options(), list);
  EXPECT_NE(error.find("which no module registers"), std::string::npos) << error;
}

TEST_F(ModuleWiring, TwoGamesShareNoRegistration) {
  // Both games are alive at once: if registrations were kept in common, the second would meet the
  // first one's names as duplicates.
  Game first(Options(), GameModules());
  GameOptions other = Options();
  other.dataDir = dir / "data2";
  Game second(other, GameModules());
  EXPECT_EQ(first.commands.Names(), second.commands.Names());
  EXPECT_EQ(first.comingCommands, second.comingCommands);
}

}  // namespace
}  // namespace vantorel::testing
