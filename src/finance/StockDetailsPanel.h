#pragma once
// The Stocks details panel: one company's chart, the player's holding and the buy/sell form.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Commands.h"
#include "engine/Services.h"
#include "finance/StockChart.h"
#include "platform/Scene.h"

namespace vantorel {

class Scene;

class GameSystems;

class GameSaveLoad;

class GamePlay;

class StockDetailsPanel {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<StockDetailsPanel>> Commands();

  // Binds the panel's labels, buttons and chart; a layout without one is a ContentError.
  explicit StockDetailsPanel(const ModuleServices& services);

  int32_t num = 0;            // the company shown
  float price = 0;            // its price when the panel opened
  int32_t BuySellNumber = 0;  // the shares chosen
  int32_t Per100Price = 0;    // the price in whole cents, rounded down
  bool Buy = true;
  float min_value = 0, max_value = 0;  // the chart's range

  static constexpr int32_t kHoldingLimit = 10'000'000;
  static constexpr int32_t kPurchaseCap = 1'000'000;

  void ChangeUI();
  void BuyStock();
  void SellStock();
  void Button100() { Preset(100, 0); }
  void Button1000() { Preset(1'000, 1); }
  void Button10000() { Preset(10'000, 2); }
  void Button100000() { Preset(100'000, 3); }
  void ButtonMax();
  void ChangeValues();
  void TransactionButton();
  void NoticeOn(const std::string& str);

 private:
  void Preset(int32_t amount, size_t which);
  void EnterMode(bool buy);
  void HighlightPreset(int which);  // -1: none
  std::string CompanyName() const;
  int64_t CashFor(int32_t shares) const;
  void Buying();
  void Selling();

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  StockChart chart_;
  Scene::Handle name_, currentPrice_, buySellText_, buySellNum_, cashCaption_, cashFigure_, profitLoss_,
      plDescription_, invested_, accept_, youHave_;
  std::array<Scene::Handle, 2> tabs_{};
  std::array<Scene::Handle, 5> presets_{};  // 100, 1,000, 10,000, 100,000, maximum
  std::array<Colour, 2> color_{};           // normal, highlighted
};

}  // namespace vantorel
