#pragma once
// The Assets panel's refresh ("GamePlay.AssetsPanelUI"): everything the player owns at what selling it would
// pay, and the total GamePlay.TotalAssetsValue that the bank weighs loans against.

#include <cstdint>
#include <vector>

#include "engine/Services.h"
#include "finance/PanelLists.h"
#include "rules/Possessions.h"

namespace vantorel {

class GameSaveLoad;

class GamePlay;
class GameSystems;
struct SavedState;

class AssetsPanel {
 public:
  explicit AssetsPanel(const ModuleServices& services);
  void AssetsPanelUI();

 private:
  int32_t PossessionRow(rules::Family family);
  int64_t TaxiRow();
  int64_t SharesList();
  int64_t RareItemsRow();
  int32_t HomesList();
  int64_t AuctionList();

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  const SavedState& s_;
  EntryRows auction_;
};

}  // namespace vantorel
