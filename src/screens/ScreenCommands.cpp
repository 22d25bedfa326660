/*
 * Scans the scene's elements for the commands they carry, either to list the names or to look for
 * one.
 */
#include "screens/ScreenCommands.h"

#include <algorithm>

namespace vantorel {

std::vector<std::string> BoundCommands(const Scene& scene) {
  std::vector<std::string> names;
  for (size_t i = 0; i < scene.Size(); ++i) {
    const std::string& command = scene.Get(static_cast<Scene::Handle>(i)).command;
    if (!command.empty()) names.push_back(command);
  }
  // std::unique drops only neighbouring duplicates, so the sort has to come first.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool IsBoundCommand(const Scene& scene, std::string_view name) {
  for (size_t i = 0; i < scene.Size(); ++i) {
    if (scene.Get(static_cast<Scene::Handle>(i)).command == name) return true;
  }
  return false;
}

}  // namespace vantorel
