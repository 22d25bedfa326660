#pragma once
// Builds the scene from content/layout.json. Faults stop the load with a ContentError naming the file,
// the element id (or its path in the tree) and the fault.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Scene.h"

namespace vantorel {

Scene LoadLayout(const std::filesystem::path& file);
// Elements may be {"include": "panels/x.json"}, read from includeDir (LoadLayout: the layout's folder).
Scene ParseLayout(std::string_view jsonText, const std::string& fileNameForMessages,
                  const std::filesystem::path& includeDir = {});

}  // namespace vantorel
