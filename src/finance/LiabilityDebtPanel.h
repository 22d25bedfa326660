#pragma once
// The liability debt panel: pay a loan on an auction asset down by any amount up to the whole debt. Paid in
// full, the loan is removed and its asset entry is free again. Opened by a loan row of the Liabilities panel
// (LiabilityButtons.OpenAssetCreditPanel).

#include <cstdint>
#include <span>
#include <string>

#include "engine/Commands.h"
#include "engine/Services.h"
#include "platform/Scene.h"

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class GamePlay;
class LiabilitiesPanel;

class LiabilityDebtPanel {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<LiabilityDebtPanel>> Commands();

  LiabilityDebtPanel(const ModuleServices& services, LiabilitiesPanel& liabilities);

  void OpenAssetCreditPanel(int32_t row);  // LiabilityButtons: the row's num is the loan's index
  void PanelValues();
  void Fifty();
  void TwentyFive();
  void Maximum();
  void Minimum();
  void PayAssetCredit();

  int32_t num = 0;
  int32_t name_num = 0;
  Scene::Handle field;
  int32_t Credit = 0;
  int32_t b_payment = 0;
  int32_t asset_num = -1;  // -1: the loan has no asset entry (a repaired save), and paying it frees none

 private:
  void TransactionSuccess();
  void NoticePanelOn(const std::string& str);
  void Preset(int64_t amount);
  std::string AssetName() const;

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  LiabilitiesPanel& liabilities_;
};

}  // namespace vantorel
