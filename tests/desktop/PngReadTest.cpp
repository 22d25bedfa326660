// The atlas's own PNG reader against stb_image: what it takes it reads to the same RGBA, and what it does not
// take (other kinds, damage) it leaves to stb_image rather than guess.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "PngRead.h"
#include "PngWrite.h"
#include "ScratchDir.h"

namespace vantorel::desktop {
namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// stb_image's RGBA beside ours, or empty when ours declines.
void ExpectSameAsStb(const std::vector<uint8_t>& file, const char* what) {
  int w = 0, h = 0, channels = 0;
  unsigned char* stb = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
  ASSERT_NE(stb, nullptr) << what;
  const auto png = ReadPngRows(file);
  ASSERT_TRUE(png) << what;
  ASSERT_EQ(png->width, w) << what;
  ASSERT_EQ(png->height, h) << what;
  // A row pitch wider than the row, as a texture's may be.
  const size_t pitch = static_cast<size_t>(w) * 4 + 12;
  std::vector<unsigned char> ours(pitch * static_cast<size_t>(h), 0xAB);
  ExpandToRgba(*png, ours.data(), pitch);
  size_t differ = 0;
  for (int y = 0; y < h; ++y) {
    differ += std::memcmp(ours.data() + static_cast<size_t>(y) * pitch, stb + static_cast<size_t>(y) * w * 4,
                          static_cast<size_t>(w) * 4) != 0;
  }
  stbi_image_free(stb);
  EXPECT_EQ(differ, 0u) << what << ": rows that differ";
}

TEST(PngRead, ThePictureAtlasReadsAsStbImageReadsIt) {
  ExpectSameAsStb(Bytes(VANTOREL_CONTENT_DIR "/art/atlas.png"), "the atlas (palette, tRNS)");
}

TEST(PngRead, AnRgbScreenshotReadsAsStbImageReadsIt) {
  vantorel::testing::ScratchDir dir;
  std::vector<uint32_t> words(97 * 61);
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint32_t>(i * 2654435761u);
  ASSERT_EQ(WriteOpaquePng(dir / "rgb.png", words.data(), 97, 61, 97 * 4), "");
  ExpectSameAsStb(Bytes(dir / "rgb.png"), "RGB");
}

TEST(PngRead, WhatItDoesNotTakeIsLeftToStbImage) {
  const std::vector<uint8_t> atlas = Bytes(VANTOREL_CONTENT_DIR "/art/atlas.png");
  ASSERT_GT(atlas.size(), 100u);
  std::vector<uint8_t> deep = atlas;
  deep[24] = 16;  // 16 bits a channel
  std::vector<uint8_t> interlaced = atlas;
  interlaced[28] = 1;
  std::vector<uint8_t> grey = atlas;
  grey[25] = 0;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"cut short", std::vector<uint8_t>(atlas.begin(), atlas.begin() + static_cast<long>(atlas.size() / 2))},
      {"16 bits", deep},
      {"interlaced", interlaced},
      {"grey", grey},
      {"not a PNG", std::vector<uint8_t>(200, 'x')},
      {"empty", {}},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadPngRows(c.bytes)) << c.what;
}

}  // namespace
}  // namespace vantorel::desktop
