#pragma once
// The Home mortgage panel: paying the home's mortgage down from the cash in hand.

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

class HomeMortgage {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<HomeMortgage>> Commands();

  // Binds the panel's elements; a layout without one is a ContentError.
  explicit HomeMortgage(const ModuleServices& services);

  int32_t num = 0;      // the mortgaged home
  Scene::Handle field;  // the amount to pay, digits only
  int32_t Credit = 0;   // the debt when the panel opened

  // GamePlay.HomeMortgageCredit: opens the panel on the mortgaged home, if there is one.
  void HomeMortgageCredit();
  void PanelValues();
  void Fifty();
  void TwentyFive();
  void Minimum();
  void Maximum();
  void PayHomeDebt();
  void NoticePanelOn(std::string str);
  void TransactionSuccess();

 private:
  void SetField(int64_t amount);
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  Scene::Handle title_, debt_, payment_;
};

}  // namespace vantorel
