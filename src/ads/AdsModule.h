#pragma once
// Rewarded advertising: the ad service, the banner, the interstitial and the Get cash panel.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

std::unique_ptr<Module> CreateAdsModule(const ModuleServices& services, Registrar& registrar);

}  // namespace vantorel
