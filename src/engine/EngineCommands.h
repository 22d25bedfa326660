#pragma once
// The engine's own commands ("GamePlay.MoveToNextMonth", "GamePlay.CalculateIncomes", ...) and its console
// fields
// ("GamePlay.TotalIncome", "GameSaveLoad.SaveNow", every saved field, every catalogue table).

namespace vantorel {

class GamePlay;
class GameSaveLoad;
class GameSystems;
class PlayerNamePanel;
class Registrar;

void RegisterEngine(Registrar& registrar, GamePlay& play, GameSaveLoad& store, const GameSystems& catalogue,
                    PlayerNamePanel& namePanel);

}  // namespace vantorel
