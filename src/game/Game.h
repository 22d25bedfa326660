#pragma once
// The composition root: one catalogue, one scene, one state store and one GamePlay, wired together. Several
// games can live side by side in one process; they share nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "career/CareerControllers.h"
#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "engine/PlayerNamePanel.h"
#include "game/Modules.h"
#include "goals/GoalsModule.h"
#include "platform/AppDirs.h"
#include "platform/ArtIndex.h"
#include "platform/CommandRegistry.h"
#include "platform/DelayedCalls.h"
#include "platform/HouseAdService.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "state/FieldRegistry.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"

namespace vantorel {

struct GameOptions {
  std::filesystem::path contentDir = VANTOREL_CONTENT_DIR;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> configDir;
  std::optional<uint64_t> seed;  // the system's entropy when absent
  // Keep the built layout in the cache folder and read it back at the next start (the programs do; tests and
  // tools that build many games leave it off).
  bool layoutCache = false;
};

class Game {
 public:
  // Loads the content and creates the modules; a fault in the content throws ContentError, a wiring fault
  // (a name registered twice, a button bound to a command no module knows) std::logic_error. Start() then
  // loads the save and starts the game.
  explicit Game(const GameOptions& options);
  // The same, with another list of modules (tests of the wiring).
  Game(const GameOptions& options, std::span<const ModuleEntry> modules);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The load sequence and the game start, once.
  void Start();
  // One frame: the game controller's step, then the store's mirror copy and save, then the delayed calls.
  void Frame(float seconds, bool backKeyDown);

 private:
  std::filesystem::path contentDir_;  // first: the modules are handed it

 public:
  AppDirs dirs;
  GameSystems catalogue;  // with its pictures
  ArtIndex art;           // the picture atlas's index: every picture the content names is in it
  Scene scene;
  RandomSource random;
  SettingsStore settings;
  DelayedCalls delayed;
  HouseAdService adService;
  GameSaveLoad store;
  GamePlay play;
  PlayerNamePanel namePanel;
  CommandRegistry commands;
  FieldRegistry fields;
  // Commands a module declares it will bring: bound to buttons, they answer "not built yet".
  std::set<std::string, std::less<>> comingCommands;
  std::vector<std::unique_ptr<Module>> modules;
  CareerControllers* career = nullptr;  // the career module, for tests
  GoalsConsole* goals = nullptr;        // the goals module, for the console; null in a game without it
  GameSaveLoad::LoadOutcome loadOutcome;

 private:
  void CreateModules(std::span<const ModuleEntry> entries);
  bool started_ = false;
};

}  // namespace vantorel
