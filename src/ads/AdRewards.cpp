#include "ads/AdRewards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GamePlay.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"

namespace vantorel {

AdRewards::AdRewards(GamePlay& play)
    : play_(play),
      low_(play.GetScene().Require("GetCashPanel.Low.Amount", ElementKind::Label)),
      medium_(play.GetScene().Require("GetCashPanel.Medium.Amount", ElementKind::Label)),
      high_(play.GetScene().Require("GetCashPanel.High.Amount", ElementKind::Label)),
      nextVideo_(play.GetScene().Require("GetCashPanel.NextVideo", ElementKind::Label)) {}

// A surplus pays a share of itself, a deficit a larger share of the loss, each within fixed bounds.
void AdRewards::CashAds() {
  const int64_t net = Sub64(play_.TotalIncome, play_.TotalExpenses);
  int64_t low, medium, high;
  if (net >= 0) {
    low = net / 150;
    medium = net / 30;
    high = net / 10;
  } else {
    // The most negative net has no positive counterpart; it is past every upper bound anyway.
    const int64_t loss = net == INT64_MIN ? INT64_MAX : -net;
    low = loss / 30;
    medium = loss / 12;
    high = loss / 4;
  }
  play_.AdsCashLow = std::clamp<int64_t>(low, 200, 5'000);
  play_.AdsCashMedium = std::clamp<int64_t>(medium, 500, 50'000);
  play_.AdsCashHigh = std::clamp<int64_t>(high, 1'000, 500'000);
}

void AdRewards::GiveCashforAds(int32_t num) {
  int64_t amount = 0;
  switch (num) {
    case 1: amount = play_.AdsCashHigh; break;
    case 2: amount = play_.AdsCashMedium; break;
    case 3: amount = play_.AdsCashLow; break;
    default: return;
  }
  SavedState& s = play_.Store().state;
  s.Cash_in_Hand = Add64(s.Cash_in_Hand, amount);
  const std::string message = "Cash increased by " + fmt::N0(amount);
  play_.ShowNotice(message);
  play_.RecordHistoryItem(message);
  // The main screen shows the cash the notice speaks of at once, not at its next refresh. Its status line only
  // writes the figures as last computed, so nothing else moves.
  play_.MainPanelUI();
}

void AdRewards::GetCashPanelUI() {
  Scene& scene = play_.GetScene();
  scene.SetText(low_, "$" + fmt::N0(play_.AdsCashLow));
  scene.SetText(medium_, "$" + fmt::N0(play_.AdsCashMedium));
  scene.SetText(high_, "$" + fmt::N0(play_.AdsCashHigh));
}

void AdRewards::ShowRewardedWait(double seconds) {
  std::string text;
  if (seconds > 0) {
    // Whole minutes, rounded up, so the line never says 0 while the videos still rest.
    const auto minutes = static_cast<int64_t>(std::ceil(std::min(seconds, 86400.0) / 60));
    text = "You have watched this hour's videos.\nThe next one is ready in " + std::to_string(minutes) +
           (minutes == 1 ? " minute." : " minutes.");
  }
  play_.GetScene().SetText(nextVideo_, text);
}

}  // namespace vantorel
