#pragma once
// Where the game keeps its save file and its settings (XDG base directories, overridable on the command line).

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vantorel {

struct AppDirs {
  std::filesystem::path data;    // $XDG_DATA_HOME/vantorel, default ~/.local/share/vantorel
  std::filesystem::path config;  // $XDG_CONFIG_HOME/vantorel, default ~/.config/vantorel
  std::filesystem::path cache;   // $XDG_CACHE_HOME/vantorel, default ~/.cache/vantorel: what can be made again
};

using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
EnvLookup ProcessEnvironment();

// Overrides win; otherwise the XDG variables (only absolute paths count, as the XDG rules say), then $HOME.
AppDirs ResolveAppDirs(const std::optional<std::filesystem::path>& dataOverride,
                       const std::optional<std::filesystem::path>& configOverride, const EnvLookup& env);

}  // namespace vantorel
