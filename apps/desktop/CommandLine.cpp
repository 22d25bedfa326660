/*
 * Turns the desktop program's arguments into a CommandLine, or into a message about the argument
 * at fault. ParseCommandLine walks the list once, handing a --size value to ParseSize, and checks
 * which options go together only after the last argument, so their order does not matter there.
 * The help and version options end the walk at once, leaving later arguments unread.
 */
#include "CommandLine.h"

#include "platform/NumberFormat.h"

namespace vantorel::desktop {

namespace {

constexpr int kMaxSide = 8192;
constexpr int kMinSide = 16;

// Splits at the first x, and writes width and height only when both numbers pass.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  const auto w = fmt::ParseInt32(std::string_view(text).substr(0, x));
  const auto h = fmt::ParseInt32(std::string_view(text).substr(x + 1));
  if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide) return false;
  if (text[0] == '+' || text[x + 1] == '+') return false;
  width = *w;
  height = *h;
  return true;
}

}  // namespace

std::variant<CommandLine, std::string> ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  cl.game.layoutCache = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      cl.help = true;
      return cl;
    }
    if (arg == "--version") {
      cl.version = true;
      return cl;
    }
    if (arg == "--headless") {
      cl.headless = true;
      continue;
    }
    const bool takesValue = arg == "--data-dir" || arg == "--config-dir" || arg == "--content" ||
                            arg == "--seed" || arg == "--script" || arg == "--screenshot" || arg == "--size";
    if (!takesValue) return "unknown option " + arg;
    if (i + 1 >= args.size()) return arg + " needs a value";
    // The next argument is the value whatever it looks like: --data-dir --headless names a folder
    // "--headless" and leaves the headless switch off.
    const std::string& value = args[++i];
    if (value.empty()) return arg + " needs a value, not an empty text";
    if (arg == "--data-dir") {
      cl.game.dataDir = value;
    } else if (arg == "--config-dir") {
      cl.game.configDir = value;
    } else if (arg == "--content") {
      cl.game.contentDir = value;
      cl.contentGiven = true;
    } else if (arg == "--seed") {
      const auto seed = fmt::ParseInt64(value);
      if (!seed || *seed < 0) return "--seed needs a whole number of 0 or more, not \"" + value + "\"";
      cl.game.seed = static_cast<uint64_t>(*seed);
    } else if (arg == "--script") {
      cl.script = value;
    } else if (arg == "--screenshot") {
      cl.screenshot = value;
    } else if (!ParseSize(value, cl.width, cl.height)) {
      return "--size needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
             std::to_string(kMaxSide) + ", not \"" + value + "\"";
    }
  }
  // ParseSize accepts nothing below kMinSide, so a width above 0 means that --size was given.
  if (!cl.headless && (cl.script || cl.screenshot || cl.width > 0)) {
    return "--script, --screenshot and --size belong to --headless";
  }
  // RunHeadless dereferences the screenshot path without testing it, so a headless run must not
  // get past here without one.
  if (cl.headless && !cl.screenshot) return "--headless needs --screenshot OUT.png";
  return cl;
}

}  // namespace vantorel::desktop
