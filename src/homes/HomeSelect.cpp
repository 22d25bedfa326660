#include "homes/HomeSelect.h"

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "homes/HomeBuyedSell.h"

namespace vantorel {

// Moving into the home already lived in repeats its notice; nothing is tested and nothing goes to history.
void HomeSelect::HomeRentLive(int32_t num) {
  play_.CalculateHome(num, true);
  play_.RefreshPanel(panel::kHome);
}

void HomeSelect::HomeBuySell(int32_t num) { buyPanel_.BuySellHome(num); }

std::span<const CommandOf<HomeSelect>> HomeSelect::Commands() {
  static constexpr CommandOf<HomeSelect> kCommands[] = {
      {"HomeSelect.HomeRentLive", &HomeSelect::HomeRentLive},
      {"HomeSelect.HomeBuySell", &HomeSelect::HomeBuySell},
  };
  return kCommands;
}

}  // namespace vantorel
