#pragma once
#include "engine/Services.h"
// A row of a shop's list (the component "CarsSelect" and the like): opens the buy panel for its item over the
// list, which stays open beneath it.

#include <cstdint>

namespace vantorel {

class Scene;

class GameSystems;

class GamePlay;
class ShopBuySell;
struct ShopFamily;

class ShopSelect {
 public:
  ShopSelect(const ModuleServices& services, const ShopFamily& family, ShopBuySell& buySell)
      : play_(services.engine),
        cat_(services.catalogue),
        scene_(services.scene),
        family_(family),
        buySell_(buySell) {}
  void Purchase(int32_t num);

 private:
  GamePlay& play_;
  const GameSystems& cat_;
  Scene& scene_;
  const ShopFamily& family_;
  ShopBuySell& buySell_;
};

}  // namespace vantorel
