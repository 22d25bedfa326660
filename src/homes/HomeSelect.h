#pragma once
// A home row of the Home panel: its first button moves the player in (renting, or living in an owned home).

#include <cstdint>

namespace vantorel {

class GamePlay;

class HomeSelect {
 public:
  explicit HomeSelect(GamePlay& play) : play_(play) {}
  void HomeRentLive(int32_t num);

 private:
  GamePlay& play_;
};

}  // namespace vantorel
