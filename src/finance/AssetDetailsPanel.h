#pragma once
// The asset details panel: sell an auction asset for its cost, or mortgage it for four fifths of it and a
// loan of the whole. Opened by an auction-asset row of the Assets panel (AssetsButtons.OpenAssetDetailPanel).

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Commands.h"
#include "engine/Services.h"
#include "platform/Scene.h"

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class AssetsPanel;
class GamePlay;

class AssetDetailsPanel {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<AssetDetailsPanel>> Commands();

  AssetDetailsPanel(const ModuleServices& services, AssetsPanel& assets);

  void OpenAssetDetailPanel(int32_t row);  // AssetsButtons: the row's num is the entry's index
  void ChangeUI();
  void CashPayment();
  void MortgagePayment();
  void SellorMortgageAsset();

  bool CanSell = false;
  int32_t value = 0;
  int32_t income = 0;
  int32_t num = 0;
  int32_t name_num = 0;
  Scene::Handle text, Accept;
  bool CashType = true;
  int32_t mort_value = 0;
  int32_t b_payment = 0;
  std::array<Scene::Handle, 2> b;
  std::array<Colour, 2> color;

 private:
  void TransactionSuccess();
  void NoticeOn(const std::string& str);
  void ChooseTab(int tab);
  std::string AssetName() const;

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  AssetsPanel& assets_;
};

}  // namespace vantorel
