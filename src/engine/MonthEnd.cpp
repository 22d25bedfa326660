// The month-end card: what the month did to the cash in hand, shown beside the figure it changed. Only the
// screen reads it; a layout without the card shows nothing.
#include "engine/GamePlay.h"
#include "platform/NumberFormat.h"

namespace vantorel {

namespace {

void AppendSigned(int64_t amount, std::string& out) {
  out += amount < 0 ? '-' : '+';
  out += '$';
  const size_t at = out.size();
  fmt::AppendN0(amount, out);
  if (amount < 0) out.erase(at, 1);  // the sign is already written
}

}  // namespace

void GamePlay::ShowMonthEnd(int64_t income, int64_t expenses, int64_t cashChange, int64_t banked) {
  if (monthEnd_ == Scene::kNone) return;
  std::string& t = textScratch_;
  if (monthEndTitle_ != Scene::kNone) {
    t.assign("Month ");
    fmt::AppendInt(S().Month, t);
    t.append(" closed: cash in hand");
    scene_.AssignText(monthEndTitle_, t);
  }
  if (monthEndChange_ != Scene::kNone) {
    t.clear();
    AppendSigned(cashChange, t);
    scene_.AssignText(monthEndChange_, t);
  }
  if (monthEndDetail_ != Scene::kNone) {
    t.assign("Income $");
    fmt::AppendN0(income, t);
    t.append("  \u00b7  Expenses $");
    fmt::AppendN0(expenses, t);
    if (banked > 0) {
      t.append("  \u00b7  $");
      fmt::AppendN0(banked, t);
      t.append(" to the bank");
    }
    scene_.AssignText(monthEndDetail_, t);
  }
  scene_.FireTrigger(monthEnd_, "MonthEndOn");
}

}  // namespace vantorel
