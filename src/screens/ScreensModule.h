#pragma once
// The screens: the panel table's openers and closers, and the summary panels.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

std::unique_ptr<Module> CreateScreensModule(const ModuleServices& services, Registrar& registrar);

}  // namespace vantorel
