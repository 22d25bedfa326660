#pragma once
// The game's side of the advertising service: the placements, the banner, the service check every 20 seconds,
// the interstitial countdown and the four callbacks.

#include <array>
#include <span>
#include <string>

#include "engine/AdHooks.h"
#include "engine/Commands.h"
#include "engine/Services.h"
#include "platform/AdService.h"

namespace vantorel {

class AdRewards;
class DelayedCalls;
class GamePlay;

class AdController : public AdHooks, public AdListener {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<AdController>> Commands();

  AdController(const ModuleServices& services, AdService& service, DelayedCalls& delayed, AdRewards& rewards,
               std::string gameId);
  AdController(const AdController&) = delete;
  AdController& operator=(const AdController&) = delete;

  std::string gameId;
  float timer = 5;                                     // seconds until the next service check
  std::string rewarded_video_ad1 = "rewardedVideo01";  // the high reward
  std::string rewarded_video_ad2 = "rewardedVideo02";  // the medium reward
  std::string rewarded_video_ad3 = "rewardedVideo03";  // the low reward
  std::string Menu_ad1 = "Menu_ad01";                  // the interstitials, tried in this order
  std::string Menu_ad2 = "Menu_ad02";
  std::string Menu_ad3 = "Menu_ad03";
  std::string Menu_ad4 = "Menu_ad04";
  std::string banner_ad = "DuringLevel";

  // Listens, initialises the service and asks for the banner, once, before the first frame.
  void Start();
  void Frame(float seconds);
  void ShowBannerAd();
  void ShowMainAd() override;
  void CashAds() override;
  void RewardedAdHigh() { ShowRewarded(rewarded_video_ad1); }
  void RewardedAdMedium() { ShowRewarded(rewarded_video_ad2); }
  void RewardedAdLow() { ShowRewarded(rewarded_video_ad3); }

  void OnAdReady(const std::string& placement) override;
  void OnAdError(const std::string& message) override;
  void OnAdStarted(const std::string& placement) override;
  void OnAdFinished(const std::string& placement, AdResult result) override;

 private:
  void ShowRewarded(const std::string& placement);
  bool IsInterstitial(const std::string& placement) const;
  std::array<const std::string*, 4> Interstitials() const {
    return {&Menu_ad1, &Menu_ad2, &Menu_ad3, &Menu_ad4};
  }
  GamePlay& play_;
  AdService& service_;
  DelayedCalls& delayed_;
  AdRewards& rewards_;
};

}  // namespace vantorel
