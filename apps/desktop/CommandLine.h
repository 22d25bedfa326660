#pragma once
// The desktop game's command line.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/Game.h"

namespace vantorel::desktop {

constexpr const char* kUsage =
    "usage: vantorel [--data-dir DIR] [--config-dir DIR] [--content DIR] [--seed N]\n"
    "       vantorel --headless [--script FILE] --screenshot OUT.png [--size WxH] [--data-dir DIR] ...\n"
    "       vantorel --version\n"
    "  --headless    run without a window: the console commands of FILE, one frame, a PNG\n"
    "  --size WxH    the screenshot's size in pixels (default 800x1522)\n";

struct CommandLine {
  GameOptions game;
  bool help = false;
  bool version = false;
  bool contentGiven = false;  // --content; else the program finds its own (platform/InstallLayout.h)
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> screenshot;
  int width = 0, height = 0;  // 0: the default size
};

// The arguments after the program's name. A fault gives the message to print: which argument, and why.
std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args);

}  // namespace vantorel::desktop
