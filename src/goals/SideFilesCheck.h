#pragma once
// The side files of a data folder judged as the game would judge them at its start, for `vantorel-save check`.

#include <filesystem>
#include <string>
#include <vector>

namespace vantorel::goals {

// One line for each side file the game would set aside and rebuild, or leave unread ("goals.json: set aside:
// not JSON"); nothing for files that read or are simply missing.
std::vector<std::string> CheckSideFiles(const std::filesystem::path& dataDir);

}  // namespace vantorel::goals
