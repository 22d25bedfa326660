// SDL opened on first use: the program names no SDL library, a missing SDL gives clear failures and zero
// values instead of a crash, and a loaded one gets every argument and result through.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "SdlLoader.h"

namespace vantorel::desktop {
namespace {

// A failed table's function called with zero arguments gives its zero value, and calls nothing.
template <auto Member, typename R, typename... P>
void ExpectZeroThrough(const SdlLibrary& library, R (*)(P...), const char* name) {
  if constexpr (std::is_void_v<R>) {
    Through<Member>{library}(P{}...);
  } else {
    EXPECT_EQ(Through<Member>(library)(P{}...), R{}) << name;
  }
}

struct Refusal {
  const char* soname;
  const char* why;  // part of what the dynamic linker says
};

TEST(SdlLoader, ALibraryThatCannotServeLeavesEveryCallHarmless) {
  const Refusal cases[] = {
      {"libvantorel-no-such-library.so.0",
       "libvantorel-no-such-library.so.0: cannot open shared object file"},
      // Found, but without SDL's functions: all or nothing.
      {"libc.so.6", "undefined symbol: SDL_"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.soname);
    const SdlLibrary library = LoadSdl(c.soname);
    EXPECT_FALSE(library.Loaded());
    const std::string error = library.error;
    EXPECT_EQ(error.rfind("cannot load " + std::string(c.soname) + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;

    EXPECT_EQ(Through<&SdlFunctions::SDL_Init>(library)(SDL_INIT_VIDEO), -1);
    EXPECT_EQ(Through<&SdlFunctions::SDL_InitSubSystem>(library)(SDL_INIT_VIDEO), -1);
    EXPECT_EQ(Through<&SdlFunctions::SDL_GetError>(library)(), error);
    Through<&SdlFunctions::SDL_Log>{library}("%s", "nowhere to go");
    const std::string own[] = {"SDL_Init", "SDL_InitSubSystem", "SDL_GetError"};
#define VANTOREL_SDL(ret, name, params, args)                                       \
  if (std::find(std::begin(own), std::end(own), #name) == std::end(own)) {          \
    EXPECT_EQ(library.functions.name, nullptr) << #name;                            \
    ExpectZeroThrough<&SdlFunctions::name>(library, library.functions.name, #name); \
  }
#define VANTOREL_SDL_PRINTF(ret, name) EXPECT_EQ(library.functions.name, nullptr) << #name;
#include "SdlFunctions.def"
#undef VANTOREL_SDL
#undef VANTOREL_SDL_PRINTF
  }
}

TEST(SdlLoader, TheProgramsSdlHasEveryFunction) {
  const SdlLibrary& library = ProgramSdl();
  ASSERT_TRUE(library.Loaded()) << library.error;
  EXPECT_STREQ(library.error, "");
  EXPECT_EQ(&ProgramSdl(), &library);  // opened once
#define VANTOREL_SDL(ret, name, params, args) EXPECT_NE(library.functions.name, nullptr) << #name;
#define VANTOREL_SDL_PRINTF(ret, name) EXPECT_NE(library.functions.name, nullptr) << #name;
#include "SdlFunctions.def"
#undef VANTOREL_SDL
#undef VANTOREL_SDL_PRINTF
}

TEST(SdlLoader, ArgumentsAndResultsGoThrough) {
  EXPECT_EQ(SDL_SetHint("VANTOREL_LOADER_TEST", "through"), SDL_TRUE);
  EXPECT_STREQ(SDL_GetHint("VANTOREL_LOADER_TEST"), "through");

  const SDL_Rect a{0, 0, 10, 10}, b{5, 6, 10, 10}, far{20, 20, 1, 1};
  SDL_Rect both{};
  EXPECT_EQ(SDL_IntersectRect(&a, &b, &both), SDL_TRUE);
  EXPECT_EQ(std::vector<int>({both.x, both.y, both.w, both.h}), std::vector<int>({5, 6, 5, 4}));
  EXPECT_EQ(SDL_IntersectRect(&a, &far, &both), SDL_FALSE);
}

// SDL_Log is formatted before it is passed on; SDL's own limit cuts a long message.
TEST(SdlLoader, ALogLineIsFormattedHere) {
  const SdlLibrary& library = ProgramSdl();
  ASSERT_TRUE(library.Loaded()) << library.error;
  // Not among the game's functions: found in the opened library for this test alone.
  using GetOutput = void (*)(SDL_LogOutputFunction*, void**);
  using SetOutput = void (*)(SDL_LogOutputFunction, void*);
  const auto getOutput = reinterpret_cast<GetOutput>(dlsym(library.handle, "SDL_LogGetOutputFunction"));
  const auto setOutput = reinterpret_cast<SetOutput>(dlsym(library.handle, "SDL_LogSetOutputFunction"));
  ASSERT_TRUE(getOutput && setOutput);
  SDL_LogOutputFunction previous = nullptr;
  void* previousData = nullptr;
  getOutput(&previous, &previousData);
  std::vector<std::string> lines;
  setOutput([](void* data, int, SDL_LogPriority,
               const char* message) { static_cast<std::vector<std::string>*>(data)->push_back(message); },
            &lines);
  SDL_Log("%d apples, %s and 100%%", 3, "pears");
  SDL_Log("%s", std::string(5000, 'x').c_str());
  setOutput(previous, previousData);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "3 apples, pears and 100%");
  EXPECT_EQ(lines[1], std::string(SDL_MAX_LOG_MESSAGE - 1, 'x'));
}

struct Output {
  int status = -1;
  std::string text;
};
Output RunShell(const std::string& command) {
  Output out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.text.append(buffer, n);
  const int status = pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

struct Linking {
  const char* what;
  std::string program;
  bool reference;  // a bare SDL program, linked with SDL itself rather than through the loader
};

// The loader's SDL_ functions and SDL's own never meet in one program; nor may a program's dynamic symbols
// hold a defined SDL_ name, which the opened SDL could bind to.
TEST(SdlLoader, OnlyTheReferenceProgramsNeedSdl) {
  if (RunShell("readelf --version").status != 0)
    GTEST_SKIP() << "no readelf (binutils) to read the programs with";
  std::vector<Linking> cases = {
      {"the game", VANTOREL_DESKTOP_BIN, false},
      {"these tests", std::filesystem::read_symlink("/proc/self/exe").string(), false}};
#ifdef VANTOREL_BARE_SDL_FRAME_BIN
  cases.push_back({"the bare SDL frame", VANTOREL_BARE_SDL_FRAME_BIN, true});
#endif
#ifdef VANTOREL_BARE_SDL_WINDOW_BIN
  cases.push_back({"the bare SDL window", VANTOREL_BARE_SDL_WINDOW_BIN, true});
#endif
  for (const Linking& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.program);
    const Output dynamic = RunShell("readelf -d -W " + c.program);
    ASSERT_EQ(dynamic.status, 0) << dynamic.text;
    ASSERT_NE(dynamic.text.find("[libc.so.6]"), std::string::npos) << dynamic.text;
    EXPECT_EQ(dynamic.text.find("[" + std::string(kSdlSoname) + "]") != std::string::npos, c.reference)
        << dynamic.text;
    const Output loader =
        RunShell("readelf -s -W " + c.program + " | grep -q -E ' FUNC +GLOBAL +DEFAULT +[0-9]+ SDL_'");
    EXPECT_EQ(loader.status == 0, !c.reference) << "defines SDL functions of its own";
    const Output exported =
        RunShell("readelf --dyn-syms -W " + c.program + " | grep ' SDL_' | grep -v ' UND '");
    EXPECT_EQ(exported.text, "");
  }
}

// The dynamic linker's own account of what it maps: a start that draws nothing maps no SDL.
TEST(SdlLoader, AStartThatDrawsNothingMapsNoSdl) {
  const std::string program = VANTOREL_DESKTOP_BIN;
  const std::pair<const char*, int> starts[] = {{"--version", 0}, {"--help", 0}, {"--frobnicate", 64}};
  for (const auto& [option, status] : starts) {
    SCOPED_TRACE(option);
    const Output out = RunShell("LD_DEBUG=files " + program + " " + option);
    EXPECT_EQ(out.status, status) << out.text;
    ASSERT_NE(out.text.find("file=libc.so.6"), std::string::npos) << "LD_DEBUG had no effect:\n" << out.text;
    EXPECT_EQ(out.text.find("libSDL2"), std::string::npos) << out.text;
  }
}

// A headless screenshot draws with our own rasteriser: the whole run, game and PNG, maps none of SDL.
TEST(SdlLoader, AHeadlessScreenshotMapsNoSdl) {
  vantorel::testing::ScratchDir dir;
  const std::string command = std::string("LD_DEBUG=files ") + VANTOREL_DESKTOP_BIN + " --headless --data-dir " +
                              (dir / "data").string() + " --config-dir " + (dir / "config").string() +
                              " --screenshot " + (dir / "shot.png").string();
  const Output out = RunShell("XDG_CACHE_HOME=" + (dir / "cache").string() + " " + command);
  EXPECT_EQ(out.status, 0) << out.text;
  ASSERT_NE(out.text.find("file=libc.so.6"), std::string::npos) << "LD_DEBUG had no effect:\n" << out.text;
  EXPECT_EQ(out.text.find("libSDL2"), std::string::npos) << out.text;
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
}

// No SDL on the machine, shown in a mount namespace of its own where SDL's file is an empty one: the window
// says why it cannot open, and the version still prints (the dynamic linker refused both before).
TEST(SdlLoader, WithoutSdlTheWindowSaysWhy) {
  const SdlLibrary& library = ProgramSdl();
  ASSERT_TRUE(library.Loaded()) << library.error;
  link_map* map = nullptr;
  ASSERT_EQ(dlinfo(library.handle, RTLD_DI_LINKMAP, &map), 0);
  const std::string sdl = std::filesystem::canonical(map->l_name).string();
  vantorel::testing::ScratchDir dir;
  const std::string empty = (dir / "empty").string();
  std::fclose(std::fopen(empty.c_str(), "w"));
  const std::string hide = "unshare -rm sh -c 'mount --bind " + empty + " " + sdl + " && exec \"$@\"' sh ";
  if (RunShell(hide + "true").status != 0) GTEST_SKIP() << "no mount namespace here to hide SDL in";

  const std::string program = VANTOREL_DESKTOP_BIN;
  const Output window = RunShell(hide + "env SDL_VIDEODRIVER=dummy " + program + " --data-dir " +
                                 (dir / "data").string() + " --config-dir " + (dir / "config").string());
  EXPECT_EQ(window.status, 1) << window.text;
  EXPECT_EQ(
      window.text.rfind("vantorel: cannot open a window: cannot load " + std::string(kSdlSoname) + ": ", 0),
      0u)
      << window.text;
  EXPECT_NE(window.text.find(": file too short"), std::string::npos) << window.text;
  const Output version = RunShell(hide + program + " --version");
  EXPECT_EQ(version.status, 0) << version.text;
  EXPECT_EQ(version.text.rfind("vantorel ", 0), 0u) << version.text;
}

}  // namespace
}  // namespace vantorel::desktop
