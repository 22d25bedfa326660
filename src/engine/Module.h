#pragma once
// How a subsystem plugs into the game. Each subsystem folder has one entry point,
//   std::unique_ptr<Module> CreateXModule(const ModuleServices&, Registrar&);
// which creates its controllers and registers its commands, console fields and panel refreshes. The game
// lists the entry points once, in order (src/game/Modules.cpp). A module reaches the rest of the game only
// through these services and the engine.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/CommandRegistry.h"
#include "state/FieldRegistry.h"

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
  GamePlay& engine;  // the month's figures, notices, history, panels
  AdService& ads;    // the advertising service
  const std::string& adGameId;  // the service's game identifier when the settings name none
  const std::filesystem::path& contentDir;  // the content files, for a module's own content
};

// What a module holds for the life of its game: its controllers.
class Module {
 public:
  virtual ~Module() = default;
};

// Registrations of one module. Every fault here is a wiring fault and fails the game's start with a message
// naming the module and the name.
class Registrar {
 public:
  Registrar(CommandRegistry& commands, FieldRegistry& fields, GamePlay& engine,
            std::set<std::string, std::less<>>& coming)
      : commands_(commands), fields_(fields), engine_(engine), coming_(coming) {}

  // Names the module in the messages of the registrations that follow.
  void BeginModule(std::string name) { module_ = std::move(name); }

  // A command that takes no row.
  void Command(std::string name, std::function<void()> op);
  // A row's command acts on the row's num; invoked with no row there is nothing to act on.
  void RowCommand(std::string name, std::function<void(int32_t)> op);
  // A command that receives the component it was invoked on, or nullptr.
  void ComponentCommand(std::string name, CommandRegistry::Handler handler);
  void Field(std::string name, FieldRegistry::Field field);
  // The refresh that panel `index`'s opener runs; with a name, also a command of that name.
  void PanelRefresh(int index, std::function<void()> refresh);
  void PanelRefresh(int index, std::string name, std::function<void()> refresh);
  // Commands the layout may bind before this module builds them: they answer "not built yet".
  void Coming(std::initializer_list<std::string_view> names);
  bool IsComing(std::string_view name) const { return coming_.count(name) != 0; }
  // Work around every command a button or the console runs (see CommandRegistry::BeforeEach).
  void BeforeEachCommand(CommandRegistry::Hook hook) { commands_.BeforeEach(std::move(hook)); }
  void AfterEachCommand(CommandRegistry::Hook hook) { commands_.AfterEach(std::move(hook)); }

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  CommandRegistry& commands_;
  FieldRegistry& fields_;
  GamePlay& engine_;
  std::set<std::string, std::less<>>& coming_;
  std::string module_;
};

using ModuleFactory = std::unique_ptr<Module> (*)(const ModuleServices&, Registrar&);

}  // namespace vantorel
