#pragma once
// How much game time a console line that answered "ok" ran: what the notice's animation ages by when a script,
// not a clock, drives the game.

#include <string_view>

namespace vantorel::ui {

// `frame [SECONDS [COUNT]]` runs SECONDS * COUNT, `back` one frame; any other line runs none.
float ConsoleFrameSeconds(std::string_view line);

}  // namespace vantorel::ui

namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
