#include "game/Modules.h"

#include <array>

#include "ads/AdsModule.h"
#include "career/CareerControllers.h"
#include "finance/FinanceModule.h"
#include "goals/GoalsModule.h"
#include "homes/HomesModule.h"
#include "possessions/PossessionsModule.h"
#include "screens/ScreensModule.h"
#include "taxi/TaxiModule.h"

namespace vantorel {

namespace {

// The screens come last: they open the panels of the features, except those a feature still declares coming.
constexpr std::array<ModuleEntry, 8> kModules = {{
    {"career", &CreateCareerModule},
    {"homes", &CreateHomesModule},
    {"possessions", &CreatePossessionsModule},
    {"finance", &CreateFinanceModule},
    {"taxi", &CreateTaxiModule},
    {"ads", &CreateAdsModule},
    {"goals", &CreateGoalsModule},
    {"screens", &CreateScreensModule},
}};

}  // namespace

std::span<const ModuleEntry> GameModules() { return kModules; }

}  // namespace vantorel
