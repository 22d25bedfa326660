/*
 * Turns the panel table into commands: each row the registrar does not report as coming is
 * registered by name and set as its panel's opener or closer, with RunPanelCommand as the shared
 * action. The summary panels' refreshes are registered beside them, and a frame callback keeps the
 * starter checklist current.
 */
#include "screens/ScreensModule.h"

#include <memory>
#include <string>

#include "engine/GamePlay.h"
#include "engine/PanelTable.h"
#include "screens/PanelOpeners.h"
#include "screens/StarterChecklist.h"
#include "screens/SummaryScreens.h"

namespace vantorel {

namespace {

class ScreensModule : public Module {
 public:
  explicit ScreensModule(const ModuleServices& s) : summary(s.engine, s.store, s.catalogue, s.scene) {}
  SummaryScreens summary;
};

}  // namespace

std::unique_ptr<Module> CreateScreensModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("screens");
  auto module = std::make_unique<ScreensModule>(services);
  GamePlay& play = services.engine;
  for (const PanelCommand& row : PanelCommands()) {
    if (registrar.IsComing(row.command)) continue;
    // The callbacks keep a reference to the row, which stays valid because the table is a constant
    // array of static storage.
    auto run = [&play, &row] { RunPanelCommand(play, row); };
    registrar.Command(std::string(row.command), run);
    if (row.mode == OpenMode::Close) {
      play.SetPanelCloser(row.panel, run);
    } else {
      play.SetPanelOpener(row.panel, run);
    }
  }
  // The refreshes refer into the heap-allocated module, so handing over its pointer does not move
  // the screens under them.
  SummaryScreens& summary = module->summary;
  registrar.PanelRefresh(panel::kIncome, "GamePlay.IncomePanelUI", [&summary] { summary.IncomePanelUI(); });
  registrar.PanelRefresh(panel::kExpenses, "GamePlay.ExpensePanelUI",
                         [&summary] { summary.ExpensePanelUI(); });
  registrar.PanelRefresh(panel::kStats, "GamePlay.StatsPanelUI", [&summary] { summary.StatsPanelUI(); });
  registrar.PanelRefresh(panel::kHistory, "GamePlay.HistoryPanelUI",
                         [&summary] { summary.HistoryPanelUI(); });
  // The frame callback alone keeps the checklist alive, through its shared pointer.
  auto checklist = std::make_shared<StarterChecklist>(services.store, services.scene);
  play.OnFrame([checklist](float) { checklist->Refresh(); });
  return module;
}

}  // namespace vantorel
