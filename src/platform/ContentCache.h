#pragma once
// What a start builds from the content (the layout's scene, the catalogue, the new game...), kept as bytes in
// one file of the cache folder, so that the next start reads it back instead of parsing the JSON. The file names
// every file the build read with a digest of the bytes read, and a key for everything else the build took (the
// program, the panel names); it is used only while every one of those is the same, and its parts carry a digest
// of their own, so a changed file, a damaged or cut cache, or another program's cache is simply built again.
// Natively each file also has its stamp (device, inode, size, modification and change times): a file whose
// stamp is unchanged and was taken seconds before the cache was written is not read again (see kSettledSeconds).
// The cache is never needed: a cache that cannot be read or written costs a start its speed, nothing else.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorel {

// Each file a build read, with the bytes it read, in order.
using CacheSources = std::vector<std::pair<std::filesystem::path, std::string>>;

// A cache file that holds: its parts, viewed in the bytes it owns.
class ContentCache {
 public:
  ContentCache(ContentCache&&) = default;  // the views stay on the same bytes
  ContentCache& operator=(ContentCache&&) = default;
  ContentCache(const ContentCache&) = delete;

  // Frees the file's bytes: mapped (the pages the system already holds, no copy), or read into memory.
  struct Release {
    size_t mapped;  // the mapping's length, or 0 for memory read
    void operator()(const char* bytes) const;
  };
  // Null when the part is not in the file.
  const std::string_view* Part(std::string_view name) const;

 private:
  friend std::optional<ContentCache> ReadContentCache(const std::filesystem::path&, uint64_t);
  ContentCache() = default;
  std::unique_ptr<const char[], Release> bytes_;
  std::vector<std::pair<std::string_view, std::string_view>> parts_;
};

// The cache of `cacheFile`, if it is whole, of this version and of this key, and every file it was built from
// still has the bytes it had; nullopt otherwise (missing, damaged, stale), and never an error.
std::optional<ContentCache> ReadContentCache(const std::filesystem::path& cacheFile, uint64_t key);

// Replaces the cache file (its folder is made when missing) with these parts, built from `sources` under `key`.
void WriteContentCache(const std::filesystem::path& cacheFile, uint64_t key, const CacheSources& sources,
                       std::span<const std::pair<std::string_view, std::string>> parts);

// The key of everything a build takes besides its files: the program itself (a changed loader must not read
// a cache of the old one) and the given texts.
uint64_t ContentCacheKey(std::span<const std::string_view> texts);

}  // namespace vantorel
