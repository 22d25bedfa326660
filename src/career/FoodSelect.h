#pragma once
// A food button of the Food panel: makes its food the standing choice, charged by each month advance.

#include <cstdint>

namespace vantorel {

class GamePlay;

class FoodSelect {
 public:
  explicit FoodSelect(GamePlay& play) : play_(play) {}
  void FoodButton(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
