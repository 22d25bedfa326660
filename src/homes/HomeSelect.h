#pragma once

#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
// A home row of the Home panel: its first button moves the player in (renting, or living in an owned home),
// its second opens the Home buy panel for the row's home.

#include <cstdint>

namespace vantorel {

class GamePlay;
class HomeBuyedSell;

class HomeSelect {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<HomeSelect>> Commands();

  HomeSelect(const ModuleServices& services, HomeBuyedSell& buyPanel)
      : play_(services.engine), buyPanel_(buyPanel) {}
  void HomeRentLive(int32_t num);
  void HomeBuySell(int32_t num);

 private:
  GamePlay& play_;
  HomeBuyedSell& buyPanel_;
};

}  // namespace vantorel
