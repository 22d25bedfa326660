#pragma once
// The composition root: one catalogue, one scene, one state store and one GamePlay, wired together. Several
// games can live side by side in one process; they share nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "ads/AdController.h"
#include "career/CareerControllers.h"
#include "engine/GamePlay.h"
#include "engine/PlayerNamePanel.h"
#include "game/FieldRegistry.h"
#include "platform/AppDirs.h"
#include "platform/CommandRegistry.h"
#include "platform/DelayedCalls.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"

namespace vantorel {

struct GameOptions {
  std::filesystem::path contentDir = VANTOREL_CONTENT_DIR;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> configDir;
  std::optional<uint64_t> seed;  // the system's entropy when absent
};

class Game {
 public:
  // Loads the content; a fault in it throws ContentError. Start() then loads the save and starts the game.
  explicit Game(const GameOptions& options);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The load sequence and the game start, once.
  void Start();
  // One frame: the game controller's step, then the store's mirror copy and save, then the delayed calls.
  void Frame(float seconds, bool backKeyDown);

  AppDirs dirs;
  GameSystems catalogue;
  Scene scene;
  RandomSource random;
  SettingsStore settings;
  DelayedCalls delayed;
  AdController ads;
  GameSaveLoad store;
  GamePlay play;
  PlayerNamePanel namePanel;
  CommandRegistry commands;
  FieldRegistry fields;
  std::unique_ptr<CareerControllers> career;
  GameSaveLoad::LoadOutcome loadOutcome;

 private:
  void RegisterCommands();
  void RegisterFields();
  bool started_ = false;
};

}  // namespace vantorel
