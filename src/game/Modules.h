#pragma once
// The game's modules, in the order they are created and registered.

#include <span>
#include <string_view>

#include "engine/Module.h"

namespace vantorel {

struct ModuleEntry {
  std::string_view name;
  ModuleFactory create;
};

std::span<const ModuleEntry> GameModules();

}  // namespace vantorel
