// The picture atlas's decoded rows kept in the cache folder: read back they are the rows the PNG decodes to,
// and a file that is not whole rows of this picture is never used: the PNG is decoded and the file made again.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "PictureCache.h"
#include "PngRead.h"
#include "SceneRenderer.h"

namespace vantorel::desktop::testing {
namespace {

std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool SameRows(const PngRows& a, const PngRows& b) {
  return a.width == b.width && a.height == b.height && a.bytesPerPixel == b.bytesPerPixel &&
         a.palette == b.palette && a.RowsBytes() == b.RowsBytes() &&
         std::memcmp(a.Rows(), b.Rows(), a.RowsBytes()) == 0;
}

// The game's own atlas, decoded from its PNG.
class PictureCacheRows : public DesktopGame {
 protected:
  void SetUp() override {
    DesktopGame::SetUp();
    png_ = Bytes(game_->art.imageFile);
    auto rows = ReadPngRows(png_);
    ASSERT_TRUE(rows);
    decoded_ = std::move(*rows);
    key_ = PictureCacheKey(png_);
    file_ = PictureCacheFile(dir_ / "cache", key_);
  }
  std::vector<uint8_t> png_;
  PngRows decoded_;
  uint64_t key_ = 0;
  std::filesystem::path file_;
};

TEST_F(PictureCacheRows, ReadBackAreTheDecodedRows) {
  ASSERT_EQ(WritePictureCache(file_, key_, decoded_), "");
  const auto back = ReadPictureCache(file_, key_);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->mapped);
  EXPECT_TRUE(SameRows(*back, decoded_));
  // Another picture has another key, and so another file.
  std::vector<uint8_t> other = png_;
  other.back() ^= 1;
  EXPECT_NE(PictureCacheKey(other), key_);
}

TEST_F(PictureCacheRows, AFileThatIsNotWholeRowsOfThisPictureIsRefused) {
  ASSERT_EQ(WritePictureCache(file_, key_, decoded_), "");
  const std::vector<uint8_t> good = Bytes(file_);
  const size_t header = good.size() - decoded_.RowsBytes();
  const auto flipped = [&](size_t at) {
    std::vector<uint8_t> b = good;
    b[at] ^= 0x40;
    return b;
  };
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    uint64_t key;
  } cases[] = {
      {"another key", good, key_ + 1},
      {"empty", {}, key_},
      {"the header alone", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(header)), key_},
      {"cut by a byte", std::vector<uint8_t>(good.begin(), good.end() - 1), key_},
      {"a byte more", [&] { auto b = good; b.push_back(0); return b; }(), key_},
      {"magic", flipped(0), key_},
      {"the digest", flipped(16), key_},
      {"width", flipped(24), key_},
      {"bytes a pixel", flipped(32), key_},
      {"a palette entry", flipped(48), key_},
      {"a row's byte", flipped(header + decoded_.RowsBytes() / 2), key_},
      {"the last row's byte", flipped(good.size() - 1), key_},
  };
  for (const auto& c : cases) {
    Overwrite(file_, c.bytes);
    EXPECT_FALSE(ReadPictureCache(file_, c.key)) << c.name;
  }
  EXPECT_FALSE(ReadPictureCache(dir_ / "missing.cache", key_));
}

// Through the decoding thread: the first decode makes the file, the next reads it, and a damaged one is decoded
// past and replaced; the rows expand the same every time.
TEST_F(PictureCacheRows, TheDecodeMakesReadsAndMendsTheFile) {
  const auto expanded = [&](ArtDecode& d) {
    d.KeepRows();
    EXPECT_TRUE(d.Kept()) << d.Error();
    std::vector<unsigned char> out(static_cast<size_t>(d.Width()) * 4 * static_cast<size_t>(d.Height()));
    d.ExpandRows(0, d.Height(), out.data(), static_cast<size_t>(d.Width()) * 4);
    return out;
  };
  ArtDecode plain(game_->art.imageFile);
  const auto reference = expanded(plain);
  const auto cache = dir_ / "cache";
  for (const char* pass : {"first", "second", "damaged"}) {
    SCOPED_TRACE(pass);
    if (std::string(pass) == "damaged") {
      std::vector<uint8_t> b = Bytes(file_);
      b[b.size() / 2] ^= 1;
      Overwrite(file_, b);
    }
    ArtDecode cached(game_->art.imageFile, cache);
    EXPECT_EQ(expanded(cached), reference);
    ASSERT_TRUE(ReadPictureCache(file_, key_)) << "the file is whole after the decode";
  }
}

}  // namespace
}  // namespace vantorel::desktop::testing
