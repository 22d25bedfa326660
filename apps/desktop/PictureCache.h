#pragma once
// The picture atlas's decoded rows kept in the cache folder: inflating the PNG took longer than the rest of a
// screenshot's start together, while reading the rows back is mapping a file. A file is named by a digest of the
// PNG's bytes (and of this file's layout), so another picture looks up another file; the file holds that digest
// and one of its own rows, and a file that is damaged, cut or of another picture is never used.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "PngRead.h"

namespace vantorel::desktop {

// The key for the picture whose PNG file is `png`.
uint64_t PictureCacheKey(std::span<const uint8_t> png);
std::filesystem::path PictureCacheFile(const std::filesystem::path& folder, uint64_t key);

// The rows `file` holds for `key`, mapped in place; nullopt for a file that is missing or not whole rows made
// under that key.
std::optional<PngRows> ReadPictureCache(const std::filesystem::path& file, uint64_t key);
// Writes `rows` as the file for `key` (whole or not at all); "" or what went wrong.
std::string WritePictureCache(const std::filesystem::path& file, uint64_t key, const PngRows& rows);

}  // namespace vantorel::desktop
