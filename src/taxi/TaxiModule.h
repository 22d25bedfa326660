#pragma once
// The taxi business: the permit, city offices, garages and cabs.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

std::unique_ptr<Module> CreateTaxiModule(const ModuleServices& services, Registrar& registrar);

}  // namespace vantorel
