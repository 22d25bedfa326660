// The month-end card: what the month did to the cash in hand, shown beside the figure it changed. Only the
// screen reads it; a layout without the card shows nothing.
#include "engine/GamePlay.h"
#include "platform/NumberFormat.h"

namespace vantorel {

namespace {

std::string Signed(int64_t amount) {
  if (amount < 0) return "-$" + fmt::N0(amount).substr(1);
  return "+$" + fmt::N0(amount);
}

}  // namespace

void GamePlay::ShowMonthEnd(int64_t income, int64_t expenses, int64_t cashChange, int64_t banked) {
  const Scene::Handle card = scene_.Find("MonthEnd");
  if (card == Scene::kNone) return;
  scene_.SetTextIfPresent("MonthEnd.Title", "Month " + std::to_string(S().Month) + " closed: cash in hand");
  scene_.SetTextIfPresent("MonthEnd.Change", Signed(cashChange));
  std::string detail = "Income $" + fmt::N0(income) + "  \u00b7  Expenses $" + fmt::N0(expenses);
  if (banked > 0) detail += "  \u00b7  $" + fmt::N0(banked) + " to the bank";
  scene_.SetTextIfPresent("MonthEnd.Detail", std::move(detail));
  scene_.FireTrigger(card, "MonthEndOn");
}

}  // namespace vantorel
