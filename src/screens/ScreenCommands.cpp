#include "screens/ScreenCommands.h"

#include "game/Game.h"

namespace vantorel {

void RegisterScreenCommands(Game&) {}

}  // namespace vantorel
