#pragma once
// The index of the picture atlas (content/art/atlas.json): where each picture sits in the atlas image. The game
// checks every picture its content names against it at load; the painters draw from it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ContentCache.h"

namespace vantorel {

struct ArtRect {
  int x = 0, y = 0, w = 0, h = 0;  // pixels of the atlas image
};

struct ArtIndex {
  std::string image;  // the atlas image's file name, beside the index
  std::filesystem::path imageFile;  // where it is (LoadArtIndex: beside the index)
  int width = 0, height = 0;
  std::map<std::string, ArtRect, std::less<>> pictures;

  const ArtRect* Find(std::string_view name) const {
    const auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : &it->second;
  }
};

// Where the index sits in the content folder.
inline constexpr std::string_view kAtlasIndex = "art/atlas.json";

// The requirement marks and the stock chart's arrows and dots, which the painters draw as shapes.
bool IsDrawnPicture(std::string_view name);

// A content error naming the file and the fault: not JSON, a missing field, a rectangle outside the image.
ArtIndex ParseArtIndex(std::string_view json, const std::string& fileNameForMessages);
ArtIndex LoadArtIndex(const std::filesystem::path& file, CacheSources* read = nullptr);

// The index as the content cache keeps it, and back; nullopt for bytes that are not a whole index.
std::string EncodeArtIndex(const ArtIndex& art);
std::optional<ArtIndex> DecodeArtIndex(std::string_view bytes);

}  // namespace vantorel
