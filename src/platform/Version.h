#pragma once
// The game's version, the one the build is configured with (CMake's project version): printed by every
// program's --version, and carried by the AppStream record and the package.

namespace vantorel {

const char* GameVersion();

}  // namespace vantorel
