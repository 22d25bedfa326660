#pragma once
// A clothes button of the Clothes panel: makes its clothes the standing choice, charged by each month advance.

#include <cstdint>

namespace vantorel {

class GamePlay;

class ClothesSelect {
 public:
  explicit ClothesSelect(GamePlay& play) : play_(play) {}
  void ClothesButton(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
