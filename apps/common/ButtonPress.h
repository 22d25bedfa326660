#pragma once
// Pressing a button from the screen takes the console's own road (`press ID`), so the window and the console
// run a button exactly alike.

#include <string>

#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::ui {

// The console's reply: "ok", or "error: ..." when the button cannot be pressed (hidden, not interactable, no
// command). A button without a usable id is run the same way by hand.
std::string PressButton(Game& game, Console& console, Scene::Handle button);

}  // namespace vantorel::ui

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
