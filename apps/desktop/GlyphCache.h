#pragma once
// The baked glyph atlas kept in the cache folder: rasterising the text sizes of a screen was most of the first
// frame. A file is named by a digest of everything the bake read (the font files' bytes, the sizes in order, the
// characters, the rasteriser's version), so a change in any of them looks up another file and is never served a
// stale one; the file also holds that digest and one of its own bytes, and a damaged file is baked again.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ImFontAtlas;

namespace vantorel::desktop {

// The atlas as built, its fonts in order, as bytes and back; nullopt for bytes that are not a whole atlas made
// under `key`, or whose fonts do not match the atlas's in number.
std::string EncodeAtlas(uint64_t key, const ImFontAtlas& atlas);
bool DecodeAtlasInto(uint64_t key, std::string_view bytes, ImFontAtlas& atlas);

// The cache file for `key` in `folder`.
std::filesystem::path AtlasCacheFile(const std::filesystem::path& folder, uint64_t key);

}  // namespace vantorel::desktop
