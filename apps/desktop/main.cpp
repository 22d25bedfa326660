// vantorel: the desktop game, or with --headless a screenshot of a scripted game.
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"
#include "Headless.h"
#include "WindowApp.h"
#include "platform/InstallLayout.h"
#include "platform/Version.h"

int main(int argc, char** argv) {
  using namespace vantorel::desktop;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = ParseCommandLine(args);
  if (const auto* fault = std::get_if<std::string>(&parsed)) {
    std::cerr << "vantorel: " << *fault << "\n" << kUsage;
    // A command line that does not parse exits with 64 and the usage text; later faults caught
    // here exit with 1.
    return 64;
  }
  CommandLine commandLine = std::get<CommandLine>(parsed);
  // Help and version are answered before the content is looked for, so they work even when none
  // can be found.
  if (commandLine.help) {
    std::cout << kUsage;
    return 0;
  }
  if (commandLine.version) {
    std::cout << "vantorel " << vantorel::GameVersion() << "\n";
    return 0;
  }
  // The parsed directory is passed on only if the player gave one; otherwise nullopt leaves the
  // search to the install layout.
  const auto content = vantorel::FindContent(
      vantorel::ThisProgramsLayout(),
      commandLine.contentGiven ? std::optional(commandLine.game.contentDir) : std::nullopt);
  if (const auto* fault = std::get_if<std::string>(&content)) {
    std::cerr << "vantorel: " << *fault << "\n";
    return 1;
  }
  // Must come before either run starts, since both get the directory that was found through
  // `commandLine`.
  commandLine.game.contentDir = std::get<std::filesystem::path>(content);
  try {
    return commandLine.headless ? RunHeadless(commandLine, std::cout, std::cerr, true) : RunWindow(commandLine);
  } catch (const std::exception& e) {
    std::cerr << "vantorel: " << e.what() << "\n";
    return 1;
  }
}
