#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// The Health panel: health insurance and the gym, each switched on and off at will.

#include <string>

namespace vantorel {

class GameSaveLoad;

class GamePlay;

class HealthFitnessPanel {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<HealthFitnessPanel>> Commands();

  explicit HealthFitnessPanel(const ModuleServices& services)
      : play_(services.engine), store_(services.store) {}
  void HealthBuy();
  void HealthCancel();
  void GymBuy();
  void GymCancel();
  // Shows the notice, then recomputes the insurance and gym terms of the monthly expenses.
  void NoticePanelOn(std::string str);

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
};

}  // namespace vantorel
