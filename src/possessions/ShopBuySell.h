#pragma once
#include "engine/Services.h"
// A shop's buy panel (the component "CarsBuySell" and the like): buys the item shown, or sells it back for
// half its price. The item shown is the num of the panel's component, set by the row that opened it.

#include <cstdint>
#include <string>

namespace vantorel {

class Scene;

class GameSystems;

class GameSaveLoad;

class GamePlay;
class ShopPanel;
struct ShopFamily;

class ShopBuySell {
 public:
  ShopBuySell(const ModuleServices& services, const ShopFamily& family, ShopPanel& list)
      : play_(services.engine),
        store_(services.store),
        cat_(services.catalogue),
        scene_(services.scene),
        family_(family),
        list_(list) {}

  // The button and the price for the item shown.
  void ChangeUI();
  // Buys or sells the item shown, as read when the panel was last opened.
  void Transaction();
  // Ends every transaction alike: the notice, the month's figure, the list, and the buy panel closed.
  void NoticePanelOn(const std::string& message);

  int32_t num() const;  // the item shown
  void SetNum(int32_t num);
  bool buy = false;   // the button buys; otherwise it sells
  int64_t price = 0;  // the purchase price of the item shown

 private:
  bool IsItem(int32_t num) const;
  std::string NameOf(int32_t num) const;

  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  const ShopFamily& family_;
  ShopPanel& list_;
  bool opened_ = false;  // nothing to act on before the panel has shown an item
};

}  // namespace vantorel
