#pragma once
// Files the desktop game keeps in its cache folder, named PREFIX-KEY.cache: each is made again when missing,
// so old ones can go.

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vantorel::desktop {

// Removes all but the `keep` newest files of `folder` whose names start with `prefix` and end in ".cache"; other
// files are left alone, and a file that cannot be removed is skipped.
void PruneCacheFiles(const std::filesystem::path& folder, std::string_view prefix, size_t keep);

}  // namespace vantorel::desktop
