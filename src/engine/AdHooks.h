#pragma once
// What the month advance asks of the advertising feature: the interstitial countdown, the interstitial
// itself, and the reward sizes of the ad offers. The ads module installs its controller here; until then
// nothing shows.

#include <cstdint>

namespace vantorel {

class AdHooks {
 public:
  virtual ~AdHooks() = default;

  int32_t AdMonthNumber = 0;  // months until the next interstitial

  virtual void ShowMainAd() {}
  // Reward sizes of the ad offers (GamePlay.CashAds).
  virtual void CashAds() {}
};

}  // namespace vantorel
