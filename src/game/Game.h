#pragma once
// The composition root: one catalogue, one scene, one state store and one GamePlay, wired together. Several
// games can live side by side in one process; they share nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "engine/PlayerNamePanel.h"
#include "game/Modules.h"
#include "goals/GoalRules.h"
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

struct StartContent;

struct GameOptions {
  std::filesystem::path contentDir = VANTOREL_CONTENT_DIR;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> configDir;
  std::optional<uint64_t> seed;  // the system's entropy when absent
  // Keep what the start builds from the content (the layout, the catalogue, the new game...) in the cache
  // folder and read it back at the next start (the programs do; tests and tools that build many games leave it
  // off).
  bool layoutCache = false;
};

// What a press of a button came to; anything but Pressed left the game as it was.
enum class PressResult { Pressed, NoSuchElement, NotAButton, Hidden, NotInteractable, NoCommand, UnknownCommand };
// The console's words for it: "not a button", "hidden", ...
std::string_view PressResultText(PressResult result);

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

  // What a module of this game is handed.
  ModuleServices Services();

  // The load sequence and the game start, once.
  void Start();
  // One frame: the game controller's step, then the store's mirror copy and save, then the delayed calls.
  void Frame(float seconds, bool backKeyDown);
  // Presses a button as a player would, after the checks a player's press passes: it is a button, shown with
  // every parent, interactable, and bound to a command some module registers. The console's `press` and a tap
  // on the screen both come here.
  PressResult Press(Scene::Handle button);
  // Frame time until a frame would change what is shown without any input (a timer's text, a delayed call, a
  // save to make): 0 for the next frame, infinity when only input changes it.
  double SecondsUntilChange() const;

 private:
  std::filesystem::path contentDir_;  // first: the modules are handed it
  std::optional<std::vector<goals::Goal>> startGoals_;  // from the start's content, until the goals module takes them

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
  std::vector<std::unique_ptr<Module>> modules;
  GoalsConsole* goals = nullptr;  // the goals module, for the console; null in a game without it
  GameSaveLoad::LoadOutcome loadOutcome;

 private:
  Game(const GameOptions& options, std::span<const ModuleEntry> modules, const AppDirs& dirs);
  Game(const GameOptions& options, std::span<const ModuleEntry> modules, const AppDirs& dirs,
       StartContent&& content);
  void CreateModules(std::span<const ModuleEntry> entries);
  bool started_ = false;
  bool lateChanges_ = false;  // delayed calls ran after the frame's steps, which pick up what they did
};

}  // namespace vantorel
