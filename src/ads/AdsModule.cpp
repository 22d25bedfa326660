#include "ads/AdsModule.h"

#include "ads/AdController.h"
#include "engine/GamePlay.h"
#include "state/FieldRegistry.h"

namespace vantorel {

namespace {

class AdsModule : public Module {
 public:
  AdController controller;
};

}  // namespace

std::unique_ptr<Module> CreateAdsModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("ads");
  auto module = std::make_unique<AdsModule>();
  AdController& ads = module->controller;
  services.engine.SetAds(ads);
  registrar.Command("AdController.ShowMainAd", [&ads] { ads.ShowMainAd(); });
  registrar.Field("AdController.AdMonthNumber", FieldRegistry::Bind(ads.AdMonthNumber));
  registrar.Coming({"GamePlay.GetCashPanelOn", "AdController.RewardedAdHigh", "AdController.RewardedAdMedium",
                    "AdController.RewardedAdLow"});
  return module;
}

}  // namespace vantorel
