#pragma once
// The advertising service the game's ad controller talks to: initialise with a game identifier, ask whether a
// placement is ready, show a placement or the banner, and hear back through four callbacks.

#include <string>
#include <string_view>

namespace vantorel {

enum class AdResult { Completed, Skipped, Failed };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdReady(const std::string& placement) = 0;
  virtual void OnAdError(const std::string& message) = 0;
  virtual void OnAdStarted(const std::string& placement) = 0;
  virtual void OnAdFinished(const std::string& placement, AdResult result) = 0;
};

// What a service that shows its ads with the game's own screen is showing now.
struct AdShowing {
  std::string placement;
  bool rewarded = false;
  std::string tip;  // a line about the game, shown on the card
  float seconds = 0;  // how long it runs before it may be collected
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void SetListener(AdListener* listener) = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement) = 0;
  virtual void SetBannerBottomCentre() = 0;
  virtual void ShowBanner(std::string_view placement) = 0;

  // A service that draws nothing of its own says here what it is showing (nullptr when nothing), and is told
  // how the showing ended; the game shows it as a full-screen card.
  virtual const AdShowing* CurrentShowing() const { return nullptr; }
  virtual void EndShowing(AdResult) {}
  // The banner's text while a banner shows ("" when none).
  virtual std::string BannerText() const { return {}; }
  // Seconds of play until a rewarded video may fill again; 0 when one may now.
  virtual double RewardedWaitSeconds() const { return 0; }
};

}  // namespace vantorel
