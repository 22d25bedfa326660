// SDL opened on the first SDL call rather than by the dynamic linker, so that a start which draws nothing
// (--version, --help, a refused option) maps none of SDL's libraries. SdlLoader.cpp defines the SDL functions
// of SdlFunctions.def; each calls through the program's table below. This header is for those definitions and
// their tests: the game itself just includes <SDL.h>.
#pragma once

#include <SDL.h>

#include <type_traits>

namespace vantorel::desktop {

// The soname the dynamic linker would have taken from the build's SDL (libSDL2-2.0.so.0).
inline constexpr const char* kSdlSoname = VANTOREL_SDL_SONAME;

// One pointer per function of SdlFunctions.def; all null unless every one was found.
struct SdlFunctions {
#define VANTOREL_SDL(ret, name, params, args) decltype(&::name) name = nullptr;
#define VANTOREL_SDL_PRINTF(ret, name) decltype(&::name) name = nullptr;
#include "SdlFunctions.def"
#undef VANTOREL_SDL
#undef VANTOREL_SDL_PRINTF
};

// An opened SDL, or why it could not be opened. Trivially destructible: the program's own table outlives
// every static object that may still call SDL while the program ends.
struct SdlLibrary {
  void* handle = nullptr;
  SdlFunctions functions;
  char error[512] = {};  // "cannot load SONAME: what dlopen or dlsym said"; empty once loaded

  bool Loaded() const { return handle != nullptr; }
};
static_assert(std::is_trivially_destructible_v<SdlLibrary>);

// Opens the library by its soname (the dynamic linker's own search, nothing more) and finds every function;
// a missing library or function leaves the whole table empty and says why.
SdlLibrary LoadSdl(const char* soname);

// The program's SDL, opened once on the first call from any thread, and never closed.
const SdlLibrary& ProgramSdl();

// What a call gives when SDL is not there: zero, except that SDL_Init and SDL_InitSubSystem fail as SDL
// itself fails (-1) and SDL_GetError tells why the library is missing.
template <auto Member, typename R>
R Unloaded(const SdlLibrary&) {
  if constexpr (!std::is_void_v<R>) return R{};
}
template <>
inline int Unloaded<&SdlFunctions::SDL_Init, int>(const SdlLibrary&) {
  return -1;
}
template <>
inline int Unloaded<&SdlFunctions::SDL_InitSubSystem, int>(const SdlLibrary&) {
  return -1;
}
template <>
inline const char* Unloaded<&SdlFunctions::SDL_GetError, const char*>(const SdlLibrary& library) {
  return library.error;
}

// Calls one function of a table: Through<&SdlFunctions::SDL_Init>(library)(SDL_INIT_VIDEO).
template <auto Member>
class Through {
 public:
  explicit Through(const SdlLibrary& library) : library_(library) {}

  template <typename... A>
  auto operator()(A... a) const {
    using R = decltype((library_.functions.*Member)(a...));
    if (const auto function = library_.functions.*Member) return function(a...);
    return Unloaded<Member, R>(library_);
  }

 private:
  const SdlLibrary& library_;
};

}  // namespace vantorel::desktop
