#pragma once
// `vantorel --headless`: the console commands of a script, then one frame drawn into a PNG. No display needed.

#include <iosfwd>

#include "CommandLine.h"

namespace vantorel::desktop {

// Prints each reply line of the script to `out` and faults to `err`; returns the exit status.
int RunHeadless(const CommandLine& commandLine, std::ostream& out, std::ostream& err);

}  // namespace vantorel::desktop
