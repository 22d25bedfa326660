#pragma once
#include "engine/Services.h"
// A home row of the Home panel: its first button moves the player in (renting, or living in an owned home),
// its second opens the Home buy panel for the row's home.

#include <cstdint>

namespace vantorel {


class GamePlay;
class HomeBuyedSell;

class HomeSelect {
 public:
  HomeSelect(const ModuleServices& services, HomeBuyedSell& buyPanel) : play_(services.engine), buyPanel_(buyPanel) {}
  void HomeRentLive(int32_t num);
  void HomeBuySell(int32_t num);

 private:
  GamePlay& play_;
  HomeBuyedSell& buyPanel_;
};

}  // namespace vantorel
