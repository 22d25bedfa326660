#pragma once
// The game's side of the advertising service. For now it holds the interstitial countdown; the service itself,
// the banner and the rewarded videos come with the advertising feature.

#include <cstdint>

namespace vantorel {

class AdController {
 public:
  int32_t AdMonthNumber = 0;  // months until the next interstitial

  // Asks for an interstitial. Until the ad service exists this only counts the requests.
  void ShowMainAd() { ++mainAdRequests; }
  int mainAdRequests = 0;
};

}  // namespace vantorel
