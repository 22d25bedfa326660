#pragma once
// The Home buy panel: buying a home with cash or a mortgage, selling it, or mortgaging it for cash.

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

class GamePlay;

class HomeBuyedSell {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<HomeBuyedSell>> Commands();

  // Binds the panel's elements; a layout without one is a ContentError.
  explicit HomeBuyedSell(const ModuleServices& services);

  int32_t num = 0;                   // the home the panel works on
  bool buy = true;                   // not owned: the panel offers a purchase; owned: a sale
  Scene::Handle text;                // the description
  Scene::Handle Accept;              // the accept button's caption
  bool CashType = true;              // cash, or a mortgage
  std::array<Scene::Handle, 2> b{};  // the cash and mortgage choices
  std::array<Colour, 2> color{};     // unselected, selected
  int32_t rent = 0;

  // GamePlay.BuySellHome: opens the panel for home `home`.
  void BuySellHome(int32_t home);
  void ChangeUI();
  void CashPayment();
  void MortgagePayment();
  void HomeBuySellTransaction();
  void Notice(std::string str);
  void TransactionSuccess();

 private:
  bool Refuses();  // the tests every transaction runs first; true with its notice shown
  void SellForCash();
  void MortgageOwned();
  void BuyForCash();
  void BuyWithMortgage();
  void Choose(bool cash);
  std::string Name() const;
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  Scene::Handle title_, acceptButton_;
};

}  // namespace vantorel
