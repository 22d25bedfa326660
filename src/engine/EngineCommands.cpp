/*
 * Publishes the engine to the console in two passes: commands that run methods of the game, then
 * fields that give access to its data. Most field names come from walking tables of descriptions,
 * so a step, saved field or figure added to those tables appears here without further edits. The
 * registered lambdas hold references, so the game objects must outlive the registrar's use of
 * them.
 */
#include "engine/EngineCommands.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "engine/MonthFigures.h"
#include "engine/PlayerNamePanel.h"
#include "state/FieldRegistry.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

// The step loop copies step.step into each lambda as s, because the loop's reference ends with its
// iteration, while play and store are held by reference.
void RegisterCommands(Registrar& r, GamePlay& play, GameSaveLoad& store, PlayerNamePanel& namePanel) {
  r.Bind(play);
  // Each step of the month that takes no argument, under its own name.
  for (const StepInfo& step : MonthSteps())
    if (step.console)
      r.Command("GamePlay." + std::string(step.name), [&play, s = step.step] { play.Calculate(s); });
  r.Bind(namePanel);
  r.Command("GameSaveLoad.SaveData", [&store] { store.SaveData(); });
}

void RegisterFields(Registrar& r, GamePlay& play, GameSaveLoad& store, const GameSystems& catalogue) {
  VisitSavedFields(store.state, [&r](const FieldInfo& info, auto& value) {
    r.Field(std::string(info.stateName), FieldRegistry::Bind(value));
  });
  // Catalogue tables are bound read-only, unlike the saved fields above.
  GameSystems::VisitTables(catalogue, [&r](const TableInfo& info, const auto& table) {
    r.Field("GameSystems." + std::string(info.name), FieldRegistry::BindReadOnly(table));
  });
// One token gives both the console name and the member: GAMEPLAY_FIELD(MoveTimer) publishes
// play.MoveTimer as "GamePlay.MoveTimer".
#define GAMEPLAY_FIELD(F) r.Field("GamePlay." #F, FieldRegistry::Bind(play.F));
  GAMEPLAY_FIELD(MoveTimer)
  GAMEPLAY_FIELD(MainTextTimer)
  GAMEPLAY_FIELD(MainTextNums)
  r.Field("GamePlay.TotalIncome", FieldRegistry::Bind(play.month.TotalIncome));
  r.Field("GamePlay.TotalExpenses", FieldRegistry::Bind(play.month.TotalExpenses));
  // The figures live in play.month but are published straight under "GamePlay.", as the two totals
  // are.
  VisitFigures(play.month, [&r](const FigureInfo& info, auto& figure) {
    r.Field("GamePlay." + std::string(info.name), FieldRegistry::Bind(figure));
  });
  GAMEPLAY_FIELD(AdsCashLow)
  GAMEPLAY_FIELD(AdsCashMedium)
  GAMEPLAY_FIELD(AdsCashHigh)
  GAMEPLAY_FIELD(LastPanelOn)
  GAMEPLAY_FIELD(TotalAssetsValue)
  GAMEPLAY_FIELD(TotalLiabilityValue)
  GAMEPLAY_FIELD(DirectDepositPercent)
#undef GAMEPLAY_FIELD
  r.Field("GameSaveLoad.SaveNow", FieldRegistry::Bind(store.SaveNow));
}

}  // namespace

void RegisterEngine(Registrar& registrar, GamePlay& play, GameSaveLoad& store, const GameSystems& catalogue,
                    PlayerNamePanel& namePanel) {
  registrar.BeginModule("engine");
  RegisterCommands(registrar, play, store, namePanel);
  RegisterFields(registrar, play, store, catalogue);
}

}  // namespace vantorel
