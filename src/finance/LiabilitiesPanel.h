#pragma once
// The Liabilities panel's refresh ("GamePlay.LiabilitiesPanelUI"): the home mortgage and every loan on an
// auction asset with its monthly payment, and the total GamePlay.TotalLiabilityValue.

#include <cstdint>

#include "engine/Services.h"
#include "finance/PanelLists.h"

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class GamePlay;

class LiabilitiesPanel {
 public:
  explicit LiabilitiesPanel(const ModuleServices& services);
  void LiabilitiesPanelUI();

 private:
  struct Owed {
    int64_t debt = 0;
    int64_t payment = 0;
  };
  Owed HomeRow();
  Owed LoanList();

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  EntryRows loans_;
};

}  // namespace vantorel
