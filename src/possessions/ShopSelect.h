#pragma once
// A row of a shop's list (the component "CarsSelect" and the like): opens the buy panel for its item over the
// list, which stays open beneath it.

#include <cstdint>

namespace vantorel {

class GamePlay;
class ShopBuySell;
struct ShopFamily;

class ShopSelect {
 public:
  ShopSelect(GamePlay& play, const ShopFamily& family, ShopBuySell& buySell)
      : play_(play), family_(family), buySell_(buySell) {}
  void Purchase(int32_t num);

 private:
  GamePlay& play_;
  const ShopFamily& family_;
  ShopBuySell& buySell_;
};

}  // namespace vantorel
