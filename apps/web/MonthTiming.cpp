// The native half of the comparison of a month advance: the same code the page times in wasm
// (vt_time_months), here in the native build. Prints milliseconds for the given number of months.
//   vantorel-month-timing [MONTHS [--save [DIR]]]
// With --save each advance is followed by the frame that writes the save file, into DIR (default: the
// temporary directory).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "WebGame.h"

int main(int argc, char** argv) {
  const int months = argc > 1 ? std::atoi(argv[1]) : 200;
  const bool save = argc > 2 && std::string(argv[2]) == "--save";
  if (months <= 0 || (argc > 2 && !save) || argc > 4) {
    std::cerr << "usage: vantorel-month-timing [MONTHS [--save [DIR]]]\n";
    return 64;
  }
  std::error_code ec;
  const std::filesystem::path base = argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path(ec);
  const std::filesystem::path dir = base / "vantorel-month-timing";
  std::filesystem::remove_all(dir, ec);
  vantorel::GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 7;
  try {
    const double ms = vantorel::web::TimeMonthAdvances(options, months, save, [] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    std::cout << ms << "\n";
  } catch (const std::exception& e) {
    std::cerr << "vantorel-month-timing: " << e.what() << "\n";
    return 1;
  }
  std::filesystem::remove_all(dir, ec);
  return 0;
}
