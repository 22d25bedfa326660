/*
 * Resolves the data, config and cache directories against a made-up environment, so the results do
 * not depend on the machine. An explicit override comes first, then an absolute XDG variable, then
 * a path under HOME, and last a folder in the working directory. One test reads the real process
 * environment through the same kind of lookup function.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/AppDirs.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// The returned lookup owns a copy of the map, so it outlives the argument. An unset name gives
// nullopt while a variable set to nothing gives an empty string, a difference the cases with empty
// values rely on.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars](const char* name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(AppDirs, ResolvesEachDirectoryByItsOwnRules) {
  const struct {
    const char* what;
    std::map<std::string, std::string> env;
    const char* data;
    const char* config;
    const char* cache;
  } cases[] = {
      {"home only", {{"HOME", "/home/ana"}}, "/home/ana/.local/share/vantorel", "/home/ana/.config/vantorel",
       "/home/ana/.cache/vantorel"},
      {"xdg set",
       {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc"}, {"XDG_CACHE_HOME", "/xk"}},
       "/xd/vantorel",
       "/xc/vantorel",
       "/xk/vantorel"},
      {"relative xdg is ignored",
       {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", "/xc"}, {"XDG_CACHE_HOME", "k"}},
       "/home/ana/.local/share/vantorel",
       "/xc/vantorel",
       "/home/ana/.cache/vantorel"},
      {"empty xdg is ignored",
       {{"HOME", "/home/ana"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}, {"XDG_CACHE_HOME", ""}},
       "/home/ana/.local/share/vantorel",
       "/home/ana/.config/vantorel",
       "/home/ana/.cache/vantorel"},
  };
  for (const auto& c : cases) {
    // Each directory is decided alone: with a relative data path and an absolute config path, only
    // the config follows XDG.
    const AppDirs dirs = ResolveAppDirs(std::nullopt, std::nullopt, FakeEnv(c.env));
    EXPECT_EQ(dirs.data, fs::path(c.data)) << c.what;
    EXPECT_EQ(dirs.config, fs::path(c.config)) << c.what;
    EXPECT_EQ(dirs.cache, fs::path(c.cache)) << c.what;
  }
}

TEST(AppDirs, OverridesWinOverEverything) {
  const EnvLookup env =
      FakeEnv({{"HOME", "/home/ana"}, {"XDG_DATA_HOME", "/xd"}, {"XDG_CONFIG_HOME", "/xc"}});
  const AppDirs both = ResolveAppDirs(fs::path("saves"), fs::path("/etc/v"), env);
  EXPECT_EQ(both.data, fs::path("saves"));  // taken as given, relative or not
  EXPECT_EQ(both.config, fs::path("/etc/v"));
  // Overriding one directory leaves the other to the environment. The override is used without the
  // "vantorel" suffix that the XDG path receives.
  const AppDirs dataOnly = ResolveAppDirs(fs::path("/d"), std::nullopt, env);
  EXPECT_EQ(dataOnly.data, fs::path("/d"));
  EXPECT_EQ(dataOnly.config, fs::path("/xc/vantorel"));
}

TEST(AppDirs, WithoutHomeFallsBackToTheWorkingDirectory) {
  // An empty HOME counts the same as a missing one.
  for (const auto& env :
       {std::map<std::string, std::string>{}, std::map<std::string, std::string>{{"HOME", ""}}}) {
    const AppDirs dirs = ResolveAppDirs(std::nullopt, std::nullopt, FakeEnv(env));
    EXPECT_EQ(dirs.data, fs::current_path() / ".vantorel" / "data");
    EXPECT_EQ(dirs.config, fs::current_path() / ".vantorel" / "config");
  }
}

TEST(AppDirs, ProcessEnvironmentReadsRealVariables) {
  // The lookup is made before the variable is set, so finding "abc" shows that it reads the
  // environment at each call.
  const EnvLookup env = ProcessEnvironment();
  EXPECT_FALSE(env("VANTOREL_SURELY_UNSET_VARIABLE_42").has_value());
  ASSERT_EQ(setenv("VANTOREL_TEST_VARIABLE", "abc", 1), 0);
  EXPECT_EQ(env("VANTOREL_TEST_VARIABLE"), std::optional<std::string>("abc"));
  unsetenv("VANTOREL_TEST_VARIABLE");
}

}  // namespace
}  // namespace vantorel
