#pragma once
// A shop's list panel ("GamePlay.CarsPanelUI" and the like): each row's price, or "Owned".

namespace vantorel {

class GamePlay;
struct ShopFamily;

class ShopPanel {
 public:
  ShopPanel(GamePlay& play, const ShopFamily& family) : play_(play), family_(family) {}
  // The rows' item names belong to the layout; only the price labels change.
  void PanelUI();

 private:
  GamePlay& play_;
  const ShopFamily& family_;
};

}  // namespace vantorel
