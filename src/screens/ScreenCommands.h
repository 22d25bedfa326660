#pragma once
// What the layout's buttons bind.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Scene.h"

namespace vantorel {

// Every command name some button of the scene is bound to, sorted, once each.
std::vector<std::string> BoundCommands(const Scene& scene);
// Whether some button of the scene is bound to `name`.
bool IsBoundCommand(const Scene& scene, std::string_view name);

}  // namespace vantorel
