/*
 * Shows banner, interstitial and rewarded ads through an ad service and turns its callbacks into
 * game effects. Start registers the controller as listener, then starts the service and the
 * banner; Frame retries initialization while the service is down. Showing an ad pays nothing by
 * itself: rewards and the interstitial month count follow from the started and finished callbacks,
 * matched by placement name.
 */
#include "ads/AdController.h"

#include "ads/AdRewards.h"
#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/DelayedCalls.h"

namespace vantorel {

namespace {

constexpr float kServiceCheckSeconds = 20;
constexpr float kBannerRetrySeconds = 4;
constexpr int32_t kMonthsAfterAnInterstitial = 18;

}  // namespace

AdController::AdController(const ModuleServices& services, AdService& service, DelayedCalls& delayed,
                           AdRewards& rewards, std::string id)
    : gameId(std::move(id)),
      play_(services.engine),
      service_(service),
      delayed_(delayed),
      rewards_(rewards) {}

void AdController::Start() {
  // Set before Initialize, so callbacks raised during initialization already reach this
  // controller.
  service_.SetListener(this);
  service_.Initialize(gameId, false);
  ShowBannerAd();
}

void AdController::Frame(float seconds) {
  if (timer > 0) {
    timer -= seconds;
    // The frame that uses up the timer also returns here, so the check runs one frame later: 0.01
    // left minus 0.016 gives -0.006, and the next frame checks and resets to 20.
    return;
  }
  timer = kServiceCheckSeconds;
  if (!service_.IsInitialized()) service_.Initialize(gameId, false);
}

void AdController::ShowBannerAd() {
  if (!service_.IsReady(banner_ad)) {
    // Reschedules itself every 4 seconds until the banner is ready; the call captures this, so the
    // controller must outlive it.
    delayed_.Schedule(kBannerRetrySeconds, [this] { ShowBannerAd(); });
    return;
  }
  service_.SetBannerBottomCentre();
  service_.ShowBanner(banner_ad);
}

void AdController::ShowMainAd() {
  for (const std::string* placement : Interstitials()) {
    if (!service_.IsReady(*placement)) continue;
    // AdMonthNumber stays as it is here; OnAdStarted sets it once the ad really runs.
    service_.Show(*placement);
    return;
  }
  AdMonthNumber = 1;  // the next month advance tries again
}

void AdController::CashAds() { rewards_.CashAds(); }

void AdController::ShowRewarded(const std::string& placement) {
  if (service_.IsReady(placement)) {
    service_.Show(placement);
    return;
  }
  play_.ShowNotice("No Ad Available. Check your internet connection or Try again later");
}

bool AdController::IsInterstitial(const std::string& placement) const {
  for (const std::string* p : Interstitials())
    if (*p == placement) return true;
  return false;
}

void AdController::OnAdReady(const std::string&) {}
void AdController::OnAdError(const std::string&) {}

void AdController::OnAdStarted(const std::string& placement) {
  if (IsInterstitial(placement)) AdMonthNumber = kMonthsAfterAnInterstitial;
}

// Only a video watched to the end pays.
void AdController::OnAdFinished(const std::string& placement, AdResult result) {
  // A skipped interstitial also stops here and keeps the count OnAdStarted gave it.
  if (result != AdResult::Completed) return;
  if (placement == rewarded_video_ad1) {
    rewards_.GiveCashforAds(1);
  } else if (placement == rewarded_video_ad2) {
    rewards_.GiveCashforAds(2);
  } else if (placement == rewarded_video_ad3) {
    rewards_.GiveCashforAds(3);
  } else if (IsInterstitial(placement)) {
    AdMonthNumber = kMonthsAfterAnInterstitial;
  }
}

std::span<const CommandOf<AdController>> AdController::Commands() {
  // Static, so the returned span stays valid after the call.
  static constexpr CommandOf<AdController> kCommands[] = {
      {"AdController.ShowBannerAd", &AdController::ShowBannerAd},
      {"AdController.ShowMainAd", &AdController::ShowMainAd},
      {"AdController.RewardedAdHigh", &AdController::RewardedAdHigh},
      {"AdController.RewardedAdMedium", &AdController::RewardedAdMedium},
      {"AdController.RewardedAdLow", &AdController::RewardedAdLow},
  };
  return kCommands;
}

}  // namespace vantorel
