#pragma once
// The game's own advertising service: it advertises the game itself. Placements load after a short delay and
// come out ready or failed by a fill rate; a showing is a card with a countdown and a tip, which the player
// watches to the end or skips. Its draws come from a random stream of its own, so the game's draws replay
// the same whatever the ads do.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdService.h"
#include "platform/ContentCache.h"
#include "platform/Random.h"

namespace vantorel {

class DelayedCalls;

struct HouseAdConfig {
  std::string gameId = "vantorel-house";  // the default identifier; the settings may name another
  std::vector<std::string> rewardedPlacements;
  std::vector<std::string> interstitialPlacements;
  std::vector<std::string> bannerPlacements;
  float loadSeconds = 1.5f;     // from a request to ready or failed
  float retrySeconds = 30;      // a failed load tries again after this
  int32_t fillPercent = 100;    // how many loads come out ready
  float rewardedSeconds = 5;    // a rewarded video's countdown
  float interstitialSeconds = 3;
  float bannerSeconds = 12;     // each tip stays this long on the banner
  int32_t rewardedPerHour = 6;  // rewarded videos filled in any hour of play, at most
  std::vector<std::string> tips;
};

// content/ads.json; a fault is a ContentError naming the file and the key.
HouseAdConfig LoadHouseAdConfig(const std::filesystem::path& file, CacheSources* read = nullptr);

// The configuration as the content cache keeps it, and back; nullopt for bytes that are not a whole one.
std::string EncodeHouseAdConfig(const HouseAdConfig& config);
std::optional<HouseAdConfig> DecodeHouseAdConfig(std::string_view bytes);

class HouseAdService : public AdService {
 public:
  HouseAdService(HouseAdConfig config, DelayedCalls& delayed, uint64_t seed);

  void SetListener(AdListener* listener) override { listener_ = listener; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  void SetBannerBottomCentre() override {}
  void ShowBanner(std::string_view placement) override;
  const AdShowing* CurrentShowing() const override { return showing_ ? &*showing_ : nullptr; }
  void EndShowing(AdResult result) override;
  std::string BannerText() const override;
  double RewardedWaitSeconds() const override;
  // The rolling window of the rewarded cap, in seconds of play.
  static constexpr double kRewardedWindowSeconds = 3600;

  // For the console and tests: a placement made ready or failed at once, whatever its load was doing. A
  // placement forced ready shows once even past the rewarded cap.
  bool ForceReady(const std::string& placement);
  bool ForceFailed(const std::string& placement);
  // The frame clocks: the time played, for the rewarded cap's window, and the banner's, which runs round once
  // per turn of the tips so that it stays a small number however long the game or a frame runs. A frame time
  // that is not a number of 0 or more is ignored.
  void Advance(float seconds);
  // Frame time until the banner turns to its next tip; infinity when it shows none or only one.
  double SecondsUntilBannerTurns() const;
  const HouseAdConfig& Config() const { return config_; }

 private:
  enum class Load { Idle, Loading, Ready, Failed };
  struct Placement {
    Load state = Load::Idle;
    unsigned generation = 0;  // a load that was overtaken (forced, or shown) reports nothing
    bool forced = false;      // made ready by ForceReady: past the cap
  };
  bool Known(std::string_view placement) const;
  bool Rewarded(std::string_view placement) const;
  // Rewarded videos shown within the window that ends now.
  size_t RewardedInWindow() const;
  void StartLoad(const std::string& placement, float seconds);
  void Loaded(const std::string& placement, unsigned generation);

  HouseAdConfig config_;
  DelayedCalls& delayed_;
  RandomSource random_;
  AdListener* listener_ = nullptr;
  bool initialized_ = false;
  std::map<std::string, Placement, std::less<>> placements_;
  std::optional<AdShowing> showing_;
  bool bannerShown_ = false;
  double clock_ = 0;
  double bannerClock_ = 0;  // below bannerSeconds × the number of tips
  size_t nextTip_ = 1;  // the banner starts on the first tip
  std::deque<double> rewardedShown_;  // clock_ at each rewarded showing, oldest first
};

}  // namespace vantorel
