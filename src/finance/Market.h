#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// The asset auction on the Market panel: the $20 fee that joins the current offer, and buying the offer in
// its month with cash or with a down payment and a bank loan. The offer itself is drawn by the month's market
// moves. Its refresh is "GamePlay.MarketPanelUI".

#include <cstdint>
#include <string>

namespace vantorel {

class GameSystems;

class GameSaveLoad;

class AssetsPanel;
class GamePlay;
class LiabilitiesPanel;
class Scene;

class Market {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<Market>> Commands();

  Market(const ModuleServices& services, AssetsPanel& assets, LiabilitiesPanel& liabilities);

  void MarketPanelUI();
  void PayFees();
  void PayDownPayment();
  void PayFullPayment();

 private:
  // The two courses the auction needs, course 12 first; true if one is missing (its notice shown).
  bool CourseMissing();
  // A purchase outside the offer's month; true if refused (its notice shown).
  bool NotAuctionMonth();
  // The bank's test of the net worth against the loan, with both totals brought up to date first.
  bool LoanRefused(int32_t loan);
  void OfferValues();
  void TransactionSuccess();
  void NoticeOn(const std::string& str);

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  AssetsPanel& assets_;
  LiabilitiesPanel& liabilities_;
};

}  // namespace vantorel
