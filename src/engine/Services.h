#pragma once
// The services a module and its controllers are handed: one of each per game.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantorel {

class AdService;
class DelayedCalls;
class GamePlay;
class GameSaveLoad;
class GameSystems;
class RandomSource;
class Scene;
class SettingsStore;
namespace goals {
struct Goal;
}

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
  // The goals read with the start's content (from its cache), for the goals module to take; empty when it
  // reads them itself.
  std::optional<std::vector<goals::Goal>>& startGoals;
};

}  // namespace vantorel
