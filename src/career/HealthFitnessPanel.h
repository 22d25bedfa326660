#pragma once
// The Health panel: health insurance and the gym, each switched on and off at will.

#include <string>

namespace vantorel {

class GamePlay;

class HealthFitnessPanel {
 public:
  explicit HealthFitnessPanel(GamePlay& play) : play_(play) {}
  void HealthBuy();
  void HealthCancel();
  void GymBuy();
  void GymCancel();
  // Shows the notice, then recomputes the insurance and gym terms of the monthly expenses.
  void NoticePanelOn(std::string str);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
