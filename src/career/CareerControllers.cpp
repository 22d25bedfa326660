#include "career/CareerControllers.h"

#include "game/Game.h"

namespace vantorel {

CareerControllers::CareerControllers(Game& game) : game_(game) {}

void CareerControllers::RegisterCommands() {}

void CareerControllers::RegisterFields() {}

}  // namespace vantorel
