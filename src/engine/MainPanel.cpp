// The main screen's status line.
#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"

namespace vantorel {

void GamePlay::MainPanelUI() {
  std::string& t = textScratch_;
  t.assign("Month ");
  fmt::AppendInt(S().Month, t);
  scene_.AssignText(Date, t);
  t.assign("Profit $");
  fmt::AppendN0(Sub64(month.TotalIncome, month.TotalExpenses), t);
  t.append(" / month");
  scene_.AssignText(Profit, t);
  t.assign("Cash $");
  fmt::AppendN0(S().Cash_in_Hand, t);
  scene_.AssignText(TotalCash, t);
}

}  // namespace vantorel
