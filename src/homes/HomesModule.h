#pragma once
// The homes module: choosing a home to rent or live in, and the Home panel.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

class GameSystems;
class Scene;

std::unique_ptr<Module> CreateHomesModule(const ModuleServices& services, Registrar& registrar);

// The layout check the module runs: every home row the Home panel writes.
void CheckHomeLayout(const Scene& scene, const GameSystems& catalogue);

}  // namespace vantorel
