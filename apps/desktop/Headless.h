#pragma once
// `vantorel --headless`: the console commands of a script, then one frame drawn into a PNG. No display needed.

#include <iosfwd>

#include "CommandLine.h"

namespace vantorel::desktop {

// Prints each reply line of the script to `out` and faults to `err`; returns the exit status.
// No SDL function is called on the way.
int RunHeadless(const CommandLine& commandLine, std::ostream& out, std::ostream& err);
// The same; with `endProcess` the process then ends at once with that status, once `out`, `err` and the C
// streams are written out (a failed write of the replies makes the status 1), without tearing the game down.
int RunHeadless(const CommandLine& commandLine, std::ostream& out, std::ostream& err, bool endProcess);

}  // namespace vantorel::desktop
