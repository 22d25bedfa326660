#pragma once
// `vantorel`: the game in a window.

#include "CommandLine.h"

namespace vantorel::desktop {

// Runs until the window is closed; returns the exit status.
int RunWindow(const CommandLine& commandLine);

}  // namespace vantorel::desktop
