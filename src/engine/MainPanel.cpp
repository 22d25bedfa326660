// The main screen's status line.
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"

namespace vantorel {

void GamePlay::MainPanelUI() {
  scene_.SetText(Date, "Month " + std::to_string(S().Month));
  scene_.SetText(Profit, "Profit $" + fmt::N0(Sub64(month.TotalIncome, month.TotalExpenses)) + " / month");
  scene_.SetText(TotalCash, "Cash $" + fmt::N0(S().Cash_in_Hand));
}

}  // namespace vantorel
