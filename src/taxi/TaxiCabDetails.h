#pragma once
// The taxi cab details panel: buys or sells one garage or cab of a city per press, or sells the city's whole
// business. The taxi cab panel chooses the city, the mode and the heading, then opens it.

#include <cstdint>
#include <string>

#include "platform/Scene.h"

namespace vantorel {

class GamePlay;

class TaxiCabDetails {
 public:
  enum Mode : int32_t { kGarages = 0, kCabs = 1, kBusiness = 2 };

  explicit TaxiCabDetails(GamePlay& play);

  void ChangeUI();
  void SelectBuy();
  void SelectSell();
  void TransactionButton();
  // The buy view's single purchase, again and again, up to 10 times or without a count; each stops at the
  // first refusal, whose notice is the last one shown. Nothing happens outside the buy view of garages or cabs.
  void BuyTen();
  void BuyMax();

  int32_t num = 0;  // the city
  std::string heading;
  int32_t type = kGarages;
  bool buy = true;
  int32_t Price = 0;
  int32_t GaragePrice = 0;
  int32_t CarPrice = 0;

 private:
  // Returns whether the purchase went through.
  bool BuyRepeatedly(int32_t times);
  void BuyGarage();
  void BuyCab();
  void SellGarage();
  void SellCab();
  void SellBusiness();
  // Records the success in the history, then shows it.
  void Succeeded(const std::string& words, int32_t amount);
  void ColourTabs(bool buyView);
  // Without the tabs the description takes their room too.
  void PlaceText(bool tabsShown);
  // Back to the taxi cab panel, filled afresh, as the panel's close button does.
  void ClosePanel();

  GamePlay& play_;
  Scene& scene_;
  Scene::Handle heading_, optionButtons_, buyTab_, sellTab_, text_, accept_, bulkButtons_;
  Colour normal_, highlighted_;
  Rect textRect_;  // the layout's place of the description, under the tabs
  float tabsTop_;
};

}  // namespace vantorel
