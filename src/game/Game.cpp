#include "game/Game.h"

#include <algorithm>
#include <stdexcept>

#include "engine/EngineCommands.h"
#include "game/StartContent.h"
#include "platform/Files.h"

namespace vantorel {

namespace {

// The ad service draws from a stream of its own, so the game's draws replay the same whatever the ads do.
constexpr uint64_t kAdStream = 0x9e3779b97f4a7c15ull;

}  // namespace

Game::Game(const GameOptions& options) : Game(options, GameModules()) {}

Game::Game(const GameOptions& options, std::span<const ModuleEntry> moduleList)
    : Game(options, moduleList, ResolveAppDirs(options.dataDir, options.configDir, ProcessEnvironment())) {}

Game::Game(const GameOptions& options, std::span<const ModuleEntry> moduleList, const AppDirs& appDirs)
    : Game(options, moduleList, appDirs,
           LoadStartContent(options.contentDir, options.layoutCache
                                                    ? std::optional(appDirs.cache / ContentCacheFileName())
                                                    : std::nullopt)) {}

Game::Game(const GameOptions& options, std::span<const ModuleEntry> moduleList, const AppDirs& appDirs,
           StartContent&& content)
    : contentDir_(options.contentDir),
      startGoals_(std::move(content.goals)),
      dirs(appDirs),
      catalogue(std::move(content.catalogue)),
      art(std::move(content.art)),
      scene(std::move(content.scene)),
      random(options.seed ? *options.seed : RandomSource::EntropySeed()),
      settings(dirs.config),
      adService(std::move(content.ads), delayed, (options.seed ? *options.seed : RandomSource::EntropySeed()) ^ kAdStream),
      store(std::move(content.newGame), dirs.data),
      play(store, catalogue, scene, random),
      namePanel(play, store, scene) {
  CreateModules(moduleList);
  store.notify = [this](const std::string& message) { play.ShowNotice(message); };
}

void Game::Start() {
  if (started_) return;
  started_ = true;
  std::string error;
  EnsureDirectory(dirs.data, &error);  // a failure shows up as a failed save, told to the player
  loadOutcome = store.LoadData(&catalogue);
  // Valid only for the texts as loaded: handed on at once, then let go.
  play.SeedEntrySums(loadOutcome.repairs);
  loadOutcome.repairs.assetFigures = {};
  loadOutcome.repairs.loanFigures = {};
  // A new game draws its prices at the start anyway.
  if (loadOutcome.repairs.needFreshStockPrices && store.state.Month != 0) play.DrawNewStockHistories();
  play.StartGameNow();
  if (!loadOutcome.notice.empty()) play.ShowNotice(loadOutcome.notice);
}

void Game::Frame(float seconds, bool backKeyDown) {
  adService.Advance(seconds);
  play.FrameStep(seconds, backKeyDown);
  store.FrameStep();
  lateChanges_ = delayed.Advance(seconds) > 0;
}

PressResult Game::Press(Scene::Handle button) {
  if (button < 0 || static_cast<size_t>(button) >= scene.Size()) return PressResult::NoSuchElement;
  const Element& e = scene.Get(button);
  if (e.kind != ElementKind::Button) return PressResult::NotAButton;
  if (!scene.IsShownInHierarchy(button)) return PressResult::Hidden;
  if (!e.interactable) return PressResult::NotInteractable;
  if (e.command.empty()) return PressResult::NoCommand;
  const CommandRegistry::Handler* handler = commands.Find(e.command);
  if (!handler) return PressResult::UnknownCommand;
  const Component* component = e.component >= 0 ? &scene.Components().at(static_cast<size_t>(e.component)) : nullptr;
  (*handler)(component);
  return PressResult::Pressed;
}

double Game::SecondsUntilChange() const {
  if (lateChanges_ || store.SaveNow) return 0;
  return std::min({play.SecondsUntilChange(), delayed.SecondsToNext(), adService.SecondsUntilBannerTurns()});
}

std::string_view PressResultText(PressResult result) {
  switch (result) {
    case PressResult::Pressed: return "ok";
    case PressResult::NoSuchElement: return "no such element";
    case PressResult::NotAButton: return "not a button";
    case PressResult::Hidden: return "hidden";
    case PressResult::NotInteractable: return "not interactable";
    case PressResult::NoCommand: return "no command bound";
    case PressResult::UnknownCommand: return "unknown command";
  }
  return "not pressed";
}

ModuleServices Game::Services() {
  return {store,   catalogue, scene,     random, settings,
          delayed, play,      adService, adService.Config().gameId, contentDir_, startGoals_};
}

void Game::CreateModules(std::span<const ModuleEntry> entries) {
  Registrar registrar(commands, fields, play);
  RegisterEngine(registrar, play, store, catalogue, namePanel);
  const ModuleServices services = Services();
  for (const ModuleEntry& entry : entries) {
    registrar.BeginModule(std::string(entry.name));
    modules.push_back(entry.create(services, registrar));
    if (entry.name == "goals") goals = dynamic_cast<GoalsConsole*>(modules.back().get());
  }
  // Every button runs a command some module registers; of several that do not, the first by name is told. Read
  // in place: a sorted copy of every button's command was a tenth of a cached start's allocations.
  const std::string* unknown = nullptr;
  for (size_t h = 0; h < scene.Size(); ++h) {
    const std::string& name = scene.Get(static_cast<Scene::Handle>(h)).command;
    if (!name.empty() && (!unknown || name < *unknown) && !commands.Has(name)) unknown = &name;
  }
  if (unknown) throw std::logic_error("layout: a button runs \"" + *unknown + "\", which no module registers");
}

}  // namespace vantorel
