#pragma once
// Everything a game builds from its content folder before its modules: the catalogue with its pictures, the
// atlas's index, the layout's scene, the house ads' configuration, the new game's state and the goals. With a cache file,
// all of it is read back from one content cache (platform/ContentCache.h) while no file it was built from has
// changed, and built from the JSON, then cached, otherwise.

#include <filesystem>
#include <optional>
#include <string>

#include "goals/GoalRules.h"
#include "platform/ArtIndex.h"
#include "platform/HouseAdService.h"
#include "platform/Scene.h"
#include "state/GameSystems.h"
#include "state/SavedState.h"

namespace vantorel {

struct StartContent {
  GameSystems catalogue;  // with its pictures
  ArtIndex art;
  Scene scene;
  HouseAdConfig ads;
  SavedState newGame;
  // The goals module's list; nullopt when goals.json has a fault, which the module tells at its turn, as it
  // did when it read the file itself.
  std::optional<std::vector<goals::Goal>> goals;
  bool fromCache = false;  // read back rather than built
};

// The cache file's name in the cache folder (the page's build ships one under this name).
inline constexpr const char* kContentCacheName = "layout.cache";

// The name the running program keeps its cache under. A cache is keyed by the program that wrote it, so the
// desktop game and the console each keep their own file rather than rebuilding one shared file whenever the
// other ran last; the page has one program and ships kContentCacheName.
std::string ContentCacheFileName();

// Faults of the content are ContentErrors, the same and in the same order with a cache as without; faults of
// the cache never are.
StartContent LoadStartContent(const std::filesystem::path& contentDir,
                              const std::optional<std::filesystem::path>& cacheFile);

}  // namespace vantorel
