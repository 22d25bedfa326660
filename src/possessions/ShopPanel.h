#pragma once
#include "engine/Services.h"
// A shop's list panel ("GamePlay.CarsPanelUI" and the like): each row's price, or "Owned".

namespace vantorel {

class Scene;

class GameSystems;

class GameSaveLoad;

class GamePlay;
struct ShopFamily;

class ShopPanel {
 public:
  ShopPanel(const ModuleServices& services, const ShopFamily& family)
      : play_(services.engine),
        store_(services.store),
        cat_(services.catalogue),
        scene_(services.scene),
        family_(family) {}
  // The rows' item names belong to the layout; only the price labels change.
  void PanelUI();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
  const ShopFamily& family_;
};

}  // namespace vantorel
