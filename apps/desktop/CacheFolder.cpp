/*
 * Trims a cache folder to its most recently written matching files, passing over what it cannot
 * read or delete.
 */
#include "CacheFolder.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vantorel::desktop {

void PruneCacheFiles(const std::filesystem::path& folder, std::string_view prefix, size_t keep) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  // A missing folder sets `ec`, so the loop does not run and nothing is removed.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".cache") || !it->is_regular_file(ec)) continue;
    const auto when = it->last_write_time(ec);
    if (!ec) files.emplace_back(when, it->path());
  }
  if (files.size() <= keep) return;
  // Newest first, so with five files and `keep` 2 the indexes 2 to 4 are removed.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = keep; i < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace vantorel::desktop
