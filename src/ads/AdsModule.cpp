/*
 * Builds the advertising module and wires it into the engine. One heap object owns the rewards,
 * the controller and the house card; commands, fields and a panel refresh reach them by name, and
 * a frame callback drives them. The callbacks hold references into that object, so it must outlive
 * both the engine's use of them and the registrar's.
 */
#include "ads/AdsModule.h"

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

// The service's game identifier is a setting ("AdGameId"); without one, the service's own default.
std::string GameId(const ModuleServices& s, const std::string& fallback) {
  // A stored number is turned into text, so 42 becomes "42".
  return s.settings.HasKey("AdGameId") ? std::to_string(s.settings.GetInt("AdGameId")) : fallback;
}

class AdsModule : public Module {
 public:
  AdsModule(const ModuleServices& s, const std::string& defaultGameId)
      : rewards(s.engine),
        controller(s.engine, s.ads, s.delayed, rewards, GameId(s, defaultGameId)),
        card(s.scene, s.ads) {}
  // Must stay declared before controller, which takes a reference to it: members are built in
  // declaration order.
  AdRewards rewards;
  AdController controller;
  HouseAdCard card;
};

}  // namespace

std::unique_ptr<Module> CreateAdsModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("ads");
  auto module = std::make_unique<AdsModule>(services, services.adGameId);
  AdsModule& m = *module;
  AdController& ads = m.controller;
  services.engine.SetAds(ads);
  Scene& scene = services.scene;
  AdService& service = services.ads;
  // The card follows the controller, so a showing begun in the controller's step appears in the
  // same frame. Banner text and waiting time are read last, after both have acted.
  services.engine.OnFrame([&m, &scene, &service](float seconds) {
    m.controller.Frame(seconds);
    m.card.Frame(seconds);
    scene.bannerText = service.BannerText();
    m.rewards.ShowRewardedWait(service.RewardedWaitSeconds());
  });

  registrar.Command("AdController.ShowBannerAd", [&ads] { ads.ShowBannerAd(); });
  registrar.Command("AdController.ShowMainAd", [&ads] { ads.ShowMainAd(); });
  registrar.Command("AdController.RewardedAdHigh", [&ads] { ads.RewardedAdHigh(); });
  registrar.Command("AdController.RewardedAdMedium", [&ads] { ads.RewardedAdMedium(); });
  registrar.Command("AdController.RewardedAdLow", [&ads] { ads.RewardedAdLow(); });
  registrar.Command("HouseAdCard.Skip", [&m] { m.card.Skip(); });
  registrar.Command("HouseAdCard.Close", [&m] { m.card.Close(); });
  registrar.PanelRefresh(panel::kGetCash, "GamePlay.GetCashPanelUI", [&m] { m.rewards.GetCashPanelUI(); });
  registrar.Field("AdController.AdMonthNumber", FieldRegistry::Bind(ads.AdMonthNumber));
  registrar.Field("AdController.timer", FieldRegistry::Bind(ads.timer));
  registrar.Field("AdController.gameId", FieldRegistry::BindReadOnly(ads.gameId));

  // Runs once the engine knows the controller and its names are registered.
  ads.Start();
  return module;
}

}  // namespace vantorel
