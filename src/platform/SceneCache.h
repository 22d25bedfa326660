#pragma once
// The layout's scene as bytes (a part of the content cache, platform/ContentCache.h), and the layout alone
// through a cache file of its own for the tools and benchmarks that build only a layout: reading the scene back
// is a small part of building it from the JSON. The cache names every file the build read with a digest of its
// bytes, and the tables and panel names it was given; a start whose inputs differ in any byte builds the layout
// again and replaces the cache, so it is never stale. A cache that is missing, damaged or of another version is
// simply rebuilt.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Layout.h"
#include "platform/Scene.h"

namespace vantorel {

// The scene alone, as bytes, and back; nullopt for bytes that are not a whole, consistent scene.
std::string EncodeScene(const Scene& scene);
std::optional<Scene> DecodeScene(std::string_view bytes);

struct CachedLayout {
  Scene scene;
  bool fromCache = false;  // read back rather than built
};

// LoadLayout(file, inputs), through the cache file `cacheFile` (its folder is made when missing). Faults of the
// layout are ContentErrors exactly as LoadLayout gives them; faults of the cache never are.
CachedLayout LoadLayoutCached(const std::filesystem::path& file, const LayoutInputs& inputs,
                              const std::filesystem::path& cacheFile);

}  // namespace vantorel
