#pragma once
// The possession shops: cars, bikes, boats, planes, pets, cameras and rare items.

#include <memory>

#include "engine/Module.h"

namespace vantorel {

class GameSystems;
class Scene;

std::unique_ptr<Module> CreatePossessionsModule(const ModuleServices& services, Registrar& registrar);

// The layout check the module runs: every list row and buy panel element the shops write, and the rows'
// components, one per item, in item order.
void CheckShopLayout(const Scene& scene);

}  // namespace vantorel
