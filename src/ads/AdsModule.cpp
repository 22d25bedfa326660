#include "ads/AdsModule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ads/AdController.h"
#include "ads/AdRewards.h"
#include "ads/HouseAdCard.h"
#include "engine/GamePlay.h"
#include "platform/AdService.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "state/FieldRegistry.h"

namespace vantorel {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// The service's game identifier is a setting ("AdGameId"); without one, the service's own default.
std::string GameId(const ModuleServices& s, const std::string& fallback) {
  return s.settings.HasKey("AdGameId") ? std::to_string(s.settings.GetInt("AdGameId")) : fallback;
}

class AdsModule : public Module {
 public:
  AdsModule(const ModuleServices& s, const std::string& defaultGameId)
      : rewards(s),
        controller(s, s.ads, s.delayed, rewards, GameId(s, defaultGameId)),
        card(s.scene, s.ads) {}
  AdRewards rewards;
  AdController controller;
  HouseAdCard card;
};

}  // namespace

std::unique_ptr<Module> CreateAdsModule(const ModuleServices& services, Registrar& registrar) {
  auto module = std::make_unique<AdsModule>(services, services.adGameId);
  AdsModule& m = *module;
  AdController& ads = m.controller;
  services.engine.SetAds(ads);
  Scene& scene = services.scene;
  AdService& service = services.ads;
  services.engine.OnFrame([&m, &scene, &service](float seconds) {
    m.controller.Frame(seconds);
    m.card.Frame(seconds);
    scene.bannerText = service.BannerText();
    m.rewards.ShowRewardedWait(service.RewardedWaitSeconds());
  }, [&m, &service] {
    // The service check changes nothing shown once the service runs, but a frame then costs nothing.
    const double check = m.controller.timer > 0 ? static_cast<double>(m.controller.timer) : 0.0;
    // The wait for the next rewarded video shows whole minutes, rounded up.
    const double wait = service.RewardedWaitSeconds();
    const double minute = wait > 0 ? std::max(0.0, wait - (std::ceil(std::min(wait, 86400.0) / 60) - 1) * 60) : kNever;
    return std::min({check, m.card.SecondsUntilChange(), minute});
  });

  registrar.Bind(ads);
  registrar.Bind(m.card);
  registrar.PanelRefresh(panel::kGetCash, "GamePlay.GetCashPanelUI", [&m] { m.rewards.GetCashPanelUI(); });
  registrar.Field("AdController.AdMonthNumber", FieldRegistry::Bind(ads.AdMonthNumber));
  registrar.Field("AdController.timer", FieldRegistry::Bind(ads.timer));
  registrar.Field("AdController.gameId", FieldRegistry::BindReadOnly(ads.gameId));

  ads.Start();
  return module;
}

}  // namespace vantorel
