/*
 * Works out the data, config and cache directories by trying sources in a fixed order and taking
 * the first usable one. The environment is read through a passed-in lookup, so a caller can supply
 * its own variables. Only paths are computed; no directory is created.
 */
#include "platform/AppDirs.h"

#include <cstdlib>
#include <system_error>

namespace vantorel {

namespace {

constexpr const char* kAppName = "vantorel";

// Treats a variable set to an empty string like one not set.
std::optional<std::string> NonEmpty(const EnvLookup& env, const char* name) {
  std::optional<std::string> value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::filesystem::path ResolveOne(const std::optional<std::filesystem::path>& overridePath,
                                 const EnvLookup& env, const char* xdgName,
                                 const std::filesystem::path& homeRelative, const char* fallbackLeaf) {
  // Used exactly as given, without the application folder appended.
  if (overridePath) return *overridePath;
  if (std::optional<std::string> xdg = NonEmpty(env, xdgName)) {
    std::filesystem::path p(*xdg);
    // A relative value is skipped and the search goes on to HOME; "/srv/data" becomes
    // "/srv/data/vantorel".
    if (p.is_absolute()) return p / kAppName;
  }
  if (std::optional<std::string> home = NonEmpty(env, "HOME")) {
    return std::filesystem::path(*home) / homeRelative / kAppName;
  }
  // No home at all (a bare service environment): keep the files beside the working directory.
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  // If the working directory cannot be read, the result becomes a relative path instead of an
  // exception.
  if (ec) cwd.clear();
  return cwd / ".vantorel" / fallbackLeaf;
}

}  // namespace

EnvLookup ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

AppDirs ResolveAppDirs(const std::optional<std::filesystem::path>& dataOverride,
                       const std::optional<std::filesystem::path>& configOverride, const EnvLookup& env) {
  AppDirs dirs;
  dirs.data =
      ResolveOne(dataOverride, env, "XDG_DATA_HOME", std::filesystem::path(".local") / "share", "data");
  dirs.config = ResolveOne(configOverride, env, "XDG_CONFIG_HOME", ".config", "config");
  // The cache takes no override from the caller.
  dirs.cache = ResolveOne(std::nullopt, env, "XDG_CACHE_HOME", ".cache", "cache");
  return dirs;
}

}  // namespace vantorel
