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

}  // namespace vantorel
