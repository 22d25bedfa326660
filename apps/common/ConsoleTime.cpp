/*
 * Splits a line at whitespace and works out its running time from the first three words, a number
 * that does not parse counting as zero.
 */
#include "ConsoleTime.h"

#include <cstdint>
#include <sstream>
#include <string>

#include "platform/NumberFormat.h"

namespace vantorel::ui {

float ConsoleFrameSeconds(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::string command, seconds, count;
  words >> command >> seconds >> count;
  if (command == "back") return 1.0f / 60.0f;
  if (command != "frame") return 0;
  const float s = seconds.empty() ? 1.0f / 60.0f : fmt::ParseFloat(seconds).value_or(0);
  const int64_t n = count.empty() ? 1 : fmt::ParseInt64(count).value_or(0);
  const double total = static_cast<double>(s) * static_cast<double>(n);
  // Multiplied as double, then capped: "frame 1000 5000" makes 5e6 and returns 1e6.
  return total > 1e6 ? 1e6f : static_cast<float>(total);
}

}  // namespace vantorel::ui
