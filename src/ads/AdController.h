#pragma once
// The game's side of the advertising service. For now it holds the interstitial countdown; the service
// itself, the banner and the rewarded videos come with the advertising feature.

#include "engine/AdHooks.h"

namespace vantorel {

class AdController : public AdHooks {
 public:
  // Asks for an interstitial. Until the ad service exists this only counts the requests.
  void ShowMainAd() override { ++mainAdRequests; }
  int mainAdRequests = 0;
};

}  // namespace vantorel
