// The SDL functions the game calls, each a call through the table of the library opened on first use.
#include "SdlLoader.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace vantorel::desktop {
namespace {

// A bare name: dlopen then searches as the dynamic linker would for a needed library, never the working
// folder.
static_assert(std::string_view(VANTOREL_SDL_SONAME).find('/') == std::string_view::npos);

SdlLibrary Failed(const char* soname, const char* why) {
  SdlLibrary library;
  std::snprintf(library.error, sizeof library.error, "cannot load %s: %s", soname,
                why ? why : "unknown error");
  return library;
}

}  // namespace

SdlLibrary LoadSdl(const char* soname) {
  // Local: SDL's names stay out of the program's scope, where they would meet the definitions below.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return Failed(soname, dlerror());
  SdlLibrary library;
  library.handle = handle;
  bool complete = true;
  char why[sizeof library.error] = {};
  const auto find = [&](auto& pointer, const char* name) {
    if (!complete) return;
    dlerror();
    void* address = dlsym(handle, name);
    if (const char* error = dlerror()) {
      std::snprintf(why, sizeof why, "%s", error);
      complete = false;
      return;
    }
    pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(address);
  };
#define VANTOREL_SDL(ret, name, params, args) find(library.functions.name, #name);
#define VANTOREL_SDL_PRINTF(ret, name) find(library.functions.name, #name);
#include "SdlFunctions.def"
#undef VANTOREL_SDL
#undef VANTOREL_SDL_PRINTF
  if (complete) return library;
  // All or nothing: an SDL too old for one function is no SDL for the game.
  dlclose(handle);
  return Failed(soname, why);
}

const SdlLibrary& ProgramSdl() {
  static const SdlLibrary library = LoadSdl(kSdlSoname);
  return library;
}

}  // namespace vantorel::desktop

using vantorel::desktop::ProgramSdl;
using vantorel::desktop::SdlFunctions;
using vantorel::desktop::Through;

#define VANTOREL_SDL(ret, name, params, args) \
  ret name params { return Through<&SdlFunctions::name>(ProgramSdl()) args; }
// Cut at SDL's own limit for one message, as SDL would cut it.
#define VANTOREL_SDL_PRINTF(ret, name)                             \
  ret name(const char* format, ...) {                              \
    char text[SDL_MAX_LOG_MESSAGE];                                \
    std::va_list list;                                             \
    va_start(list, format);                                        \
    std::vsnprintf(text, sizeof text, format, list);               \
    va_end(list);                                                  \
    return Through<&SdlFunctions::name>(ProgramSdl())("%s", text); \
  }
extern "C" {
#include "SdlFunctions.def"
}
#undef VANTOREL_SDL
#undef VANTOREL_SDL_PRINTF
