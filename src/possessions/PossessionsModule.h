#pragma once
// The possession shops: cars, bikes, boats, planes, pets, cameras and rare items.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

std::unique_ptr<Module> CreatePossessionsModule(const ModuleServices& services, Registrar& registrar);

}  // namespace vantorel
