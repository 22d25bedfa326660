#include "platform/Version.h"

namespace vantorel {

// Defined for this one file, so a new version rebuilds only it.
const char* GameVersion() { return VANTOREL_VERSION; }

}  // namespace vantorel
