#pragma once
// The services a module and its controllers are handed: one of each per game.

#include <filesystem>
#include <string>

namespace vantorel {

class AdService;
class DelayedCalls;
class GamePlay;
class GameSaveLoad;
class GameSystems;
class RandomSource;
class Scene;
class SettingsStore;

struct ModuleServices {
  GameSaveLoad& store;
  const GameSystems& catalogue;
  Scene& scene;
  RandomSource& random;
  SettingsStore& settings;
  DelayedCalls& delayed;
  GamePlay& engine;                         // the month's figures, notices, history, panels
  AdService& ads;                           // the advertising service
  const std::string& adGameId;              // the service's game identifier when the settings name none
  const std::filesystem::path& contentDir;  // the content files, for a module's own content
};

}  // namespace vantorel
