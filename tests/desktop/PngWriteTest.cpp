// The screenshot's PNG, written in bands deflated on threads of their own: whatever the size and the number of
// bands, it is one valid zlib stream (checksum and all) that reads back to exactly the surface's pixels.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PngWrite.h"
#include "ScratchDir.h"

namespace vantorel::desktop {
namespace {

uint32_t BigEndian(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

struct Picture {
  int width, height;
  size_t pitch;  // bytes, at least width * 4
  std::vector<uint32_t> words;
};

// Flat panels (long runs), a gradient and scattered noise, with the top byte of each word set to junk.
Picture Make(int width, int height, size_t padWords) {
  Picture p{width, height, (static_cast<size_t>(width) + padWords) * 4, {}};
  p.words.assign(p.pitch / 4 * static_cast<size_t>(height), 0xDEADBEEFu);
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      uint32_t rgb = (y / 40) % 2 ? 0x1E1E28u : static_cast<uint32_t>((x * 255) / std::max(1, width - 1)) << 16 |
                                                   static_cast<uint32_t>((y * 7) & 0xFF) << 8 | 0x40u;
      if (noise % 17 == 0) rgb = noise >> 8;
      p.words[static_cast<size_t>(y) * (p.pitch / 4) + static_cast<size_t>(x)] = (noise & 0xFF000000u) | rgb;
    }
  }
  return p;
}

class PngWrite : public ::testing::TestWithParam<std::tuple<int, int, size_t>> {};

TEST_P(PngWrite, ReadsBackToTheSamePixels) {
  const auto [width, height, pad] = GetParam();
  const Picture picture = Make(width, height, pad);
  vantorel::testing::ScratchDir dir;
  const auto file = dir / "shot.png";
  ASSERT_EQ(WriteOpaquePng(file, picture.words.data(), width, height, picture.pitch), "");

  int w = 0, h = 0, channels = 0;
  unsigned char* rgb = stbi_load(file.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
  ASSERT_EQ(w, width);
  ASSERT_EQ(h, height);
  EXPECT_EQ(channels, 3) << "the picture is opaque RGB";
  size_t differ = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t word = picture.words[static_cast<size_t>(y) * (picture.pitch / 4) + static_cast<size_t>(x)];
      const unsigned char* px = rgb + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      differ += px[0] != ((word >> 16) & 0xFF) || px[1] != ((word >> 8) & 0xFF) || px[2] != (word & 0xFF);
    }
  }
  stbi_image_free(rgb);
  EXPECT_EQ(differ, 0u);

  // The chunks' checksums hold, and zlib itself inflates the joined pieces with the stream's own checksum.
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 8u);
  std::vector<unsigned char> idat;
  std::vector<std::string> chunks;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t n = BigEndian(&bytes[at]);
    ASSERT_LE(at + 12 + n, bytes.size());
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    chunks.push_back(type);
    EXPECT_EQ(crc32(0, &bytes[at + 4], n + 4), BigEndian(&bytes[at + 8 + n])) << type;
    if (type == "IDAT") idat.insert(idat.end(), &bytes[at + 8], &bytes[at + 8 + n]);
    at += 12 + n;
  }
  ASSERT_FALSE(chunks.empty());
  EXPECT_EQ(chunks.front(), "IHDR");
  EXPECT_EQ(chunks.back(), "IEND");
  std::vector<unsigned char> raw(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 3) + 1);
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawSize, idat.data(), idat.size()), Z_OK);
  EXPECT_EQ(rawSize, raw.size() - 1) << "every row with its filter byte, nothing more";
}

// One row, one band; bands of a few rows; the screenshot's own size; a picture of more bands than cores.
INSTANTIATE_TEST_SUITE_P(Sizes, PngWrite,
                         ::testing::Values(std::make_tuple(1, 1, size_t{0}), std::make_tuple(7, 3, size_t{5}),
                                           std::make_tuple(333, 129, size_t{1}),
                                           std::make_tuple(3, 1000, size_t{0}),
                                           std::make_tuple(800, 1522, size_t{0}),
                                           std::make_tuple(2048, 2100, size_t{16})));

TEST(PngWriteRefusal, AnUnwritableFileIsNamed) {
  const uint32_t pixel = 0;
  const std::string error = WriteOpaquePng("/nonexistent-folder/shot.png", &pixel, 1, 1, 4);
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  EXPECT_NE(WriteOpaquePng("/tmp/x.png", nullptr, 1, 1, 4), "");
  EXPECT_NE(WriteOpaquePng("/tmp/x.png", &pixel, 0, 1, 4), "");
}

}  // namespace
}  // namespace vantorel::desktop
