// vantorel-console: the game without a screen, driven one command a line (see the README).
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "PlainIo.h"
#include "game/Console.h"
#include "game/Game.h"
#include "platform/InstallLayout.h"
#include "platform/NumberFormat.h"
#include "platform/StopSignals.h"
#include "platform/Version.h"

namespace {

constexpr const char* kUsage =
    "usage: vantorel-console [--data-dir DIR] [--config-dir DIR] [--content DIR] [--seed N]\n"
    "       vantorel-console --version\n";

void Say(int fd, std::string_view text) { vantorel::console::WriteAll(fd, text); }

}  // namespace

int main(int argc, char** argv) {
  vantorel::GameOptions options;
  options.layoutCache = true;
  std::optional<std::filesystem::path> content;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Say(STDOUT_FILENO, kUsage);
      return 0;
    }
    if (arg == "--version") {
      Say(STDOUT_FILENO, "vantorel-console " + std::string(vantorel::GameVersion()) + "\n");
      return 0;
    }
    // Past this point an argument needs a value after it, so a last one standing alone is either
    // an option lacking its value or a stray word.
    if (i + 1 >= argc) {
      Say(STDERR_FILENO, "vantorel-console: " + (arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unexpected " + arg) +
                             "\n" + kUsage);
      return 64;
    }
    const std::string value = argv[++i];
    if (arg == "--data-dir") {
      options.dataDir = value;
    } else if (arg == "--config-dir") {
      options.configDir = value;
    } else if (arg == "--content") {
      content = value;
    } else if (arg == "--seed") {
      // The sign is checked before the cast, which would turn -1 into a huge unsigned seed.
      const auto seed = vantorel::fmt::ParseInt64(value);
      if (!seed || *seed < 0) {
        Say(STDERR_FILENO, "vantorel-console: --seed needs a whole number of 0 or more, not \"" + value + "\"\n");
        return 64;
      }
      options.seed = static_cast<uint64_t>(*seed);
    } else {
      Say(STDERR_FILENO, "vantorel-console: unknown option " + arg + "\n" + kUsage);
      return 64;
    }
  }
  // The result holds either the folder or the text of what went wrong, and the search waits until
  // the arguments have proved valid.
  const auto found = vantorel::FindContent(vantorel::ThisProgramsLayout(), content);
  if (const auto* fault = std::get_if<std::string>(&found)) {
    Say(STDERR_FILENO, "vantorel-console: " + *fault + "\n");
    return 1;
  }
  options.contentDir = std::get<std::filesystem::path>(found);
  try {
    vantorel::Game game(options);
    game.Start();
    // Problems at the start go to standard error and do not end the run, so standard output
    // carries only the replies.
    Say(STDERR_FILENO, vantorel::StartProblemsText(game, "vantorel-console"));
    vantorel::Console console(game);
    // Installed before the loop, so that a stop signal ends the reading and Finish still runs.
    vantorel::InstallStopSignals();
    vantorel::console::LineInput input(STDIN_FILENO);
    std::string line;
    // The signal is asked about first: lines already buffered when it arrives are not executed.
    while (!vantorel::StopSignalReceived() && input.Next(line)) {
      const vantorel::Console::Reply reply = console.Execute(line);
      if (reply.quit) break;
      // A command without an answer prints nothing, not an empty line. The reply to a quit is not
      // printed, since the loop has ended by then.
      if (reply.line) Say(STDOUT_FILENO, *reply.line + '\n');
    }
    // End of input, `quit` or a signal: what the last command asked to save is saved before the end.
    if (!console.Finish()) Say(STDERR_FILENO, "vantorel-console: the game could not be saved at the end\n");
    // The shells' convention for a program ended by a signal: SIGTERM, 15, gives 143.
    if (const int signal = vantorel::StopSignalReceived()) return 128 + signal;
  } catch (const std::exception& e) {
    Say(STDERR_FILENO, std::string("vantorel-console: ") + e.what() + "\n");
    return 1;
  }
  return 0;
}
