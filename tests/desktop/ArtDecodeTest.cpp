// The picture atlas decoded on a thread of its own while the frame is built: the screenshot is the one a
// picture loaded beforehand gives, and a file that is not a whole picture is named, without a crash.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "NoticeAnimation.h"
#include "SceneRenderer.h"

namespace vantorel::desktop::testing {
namespace {

std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> Decoded(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  unsigned char* rgb = stbi_load(file.c_str(), &w, &h, &channels, 3);
  if (!rgb) return {};
  std::vector<unsigned char> out(rgb, rgb + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  stbi_image_free(rgb);
  return out;
}

class ArtDecoding : public DesktopGame {
 protected:
  // The main screen with its pictures, loaded whole before the frame (as the window does).
  std::vector<uint32_t> LoadedFirst() {
    Offscreen target(kScreenshotWidth, kScreenshotHeight);
    SceneRenderer renderer(target.Renderer(), nullptr);
    EXPECT_EQ(renderer.LoadArt(game_->art.imageFile), "");
    Draw(renderer);
    target.Flush();
    return target.Pixels();
  }
  void Draw(SceneRenderer& renderer) {
    const FittedFrame fitted(TheScene(), kScreenshotWidth, kScreenshotHeight, &game_->art);
    renderer.Build(fitted.frame);
    renderer.Submit();
  }
};

TEST_F(ArtDecoding, DecodedMeanwhileDrawsWhatLoadedFirstDraws) {
  EnterName();
  const std::vector<uint32_t> reference = LoadedFirst();

  Offscreen target(kScreenshotWidth, kScreenshotHeight);
  SceneRenderer renderer(target.Renderer(), nullptr);
  ASSERT_EQ(renderer.LoadArt(std::make_shared<ArtDecode>(game_->art.imageFile)), "");
  EXPECT_TRUE(renderer.HasArt());
  Draw(renderer);  // Submit waits for the pixels
  target.Flush();
  EXPECT_EQ(target.Pixels(), reference);

  // The screenshot decoding from the start, and decoding on its own, write the same picture; without the
  // pictures it differs (the main screen's buttons have icons).
  const auto early = dir_ / "early.png", own = dir_ / "own.png", none = dir_ / "none.png";
  ASSERT_EQ(RenderScreenshot(TheScene(), early, kScreenshotWidth, kScreenshotHeight, nullptr, &game_->art,
                             std::make_shared<ArtDecode>(game_->art.imageFile)),
            "");
  ASSERT_EQ(RenderScreenshot(TheScene(), own, kScreenshotWidth, kScreenshotHeight, nullptr, &game_->art), "");
  ASSERT_EQ(RenderScreenshot(TheScene(), none), "");
  EXPECT_FALSE(Decoded(early).empty());
  EXPECT_EQ(Decoded(early), Decoded(own));
  EXPECT_NE(Decoded(early), Decoded(none));
}

// Rows kept as the file holds them expand, any run of them, to the rows of the whole picture.
TEST_F(ArtDecoding, KeptRowsExpandToThePicturesRows) {
  ArtDecode whole(game_->art.imageFile);
  const unsigned char* pixels = whole.Pixels();
  ASSERT_NE(pixels, nullptr) << whole.Error();
  ArtDecode kept(game_->art.imageFile);
  kept.KeepRows();
  ASSERT_TRUE(kept.Kept()) << kept.Error();
  const int w = whole.Width(), h = whole.Height();
  const size_t row = static_cast<size_t>(w) * 4, pitch = row + 12;  // a texture's rows may be padded
  for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {100, 357}, {h - 3, h}, {0, h}}) {
    std::vector<unsigned char> out(static_cast<size_t>(to - from) * pitch, 0xAB);
    kept.ExpandRows(from, to, out.data(), pitch);
    size_t wrong = 0;
    for (int y = from; y < to; ++y) {
      wrong += std::memcmp(out.data() + static_cast<size_t>(y - from) * pitch, pixels + static_cast<size_t>(y) * row,
                           row) != 0;
      // The padding is not written.
      wrong += out[static_cast<size_t>(y - from) * pitch + row] != 0xAB;
    }
    EXPECT_EQ(wrong, 0u) << "rows " << from << " to " << to;
  }
}

TEST_F(ArtDecoding, AFileThatIsNotAWholePictureIsNamed) {
  const std::vector<unsigned char> atlas = Bytes(game_->art.imageFile);
  ASSERT_GT(atlas.size(), 1000u);
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    bool headerReads;  // the size is known, the pixels are not
  } cases[] = {
      {"garbage.png", std::vector<unsigned char>(500, 'x'), false},
      {"empty.png", {}, false},
      {"cut.png", std::vector<unsigned char>(atlas.begin(), atlas.begin() + static_cast<long>(atlas.size() / 2)),
       true},
  };
  for (const auto& c : cases) {
    const auto file = dir_ / c.name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()),
                                                static_cast<std::streamsize>(c.bytes.size()));
    auto decode = std::make_shared<ArtDecode>(file);
    EXPECT_EQ(decode->Error().empty(), c.headerReads) << c.name << ": " << decode->Error();
    Offscreen target(200, 300);
    SceneRenderer renderer(target.Renderer(), nullptr);
    const std::string started = renderer.LoadArt(decode);
    const std::string finished = renderer.FinishArt();
    const std::string error = started + finished;
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find("not a PNG"), std::string::npos) << c.name << ": " << error;
    // A frame built while the texture waited still draws, with nothing where the pictures go, in bands too.
    Draw(renderer);
    EXPECT_GE(renderer.SubmitInBands(target.Surface()), 1) << c.name;
    // The one-step load keeps no texture that shows nothing.
    SceneRenderer loader(target.Renderer(), nullptr);
    EXPECT_NE(loader.LoadArt(file), "") << c.name;
    EXPECT_FALSE(loader.HasArt()) << c.name;
  }
  auto missing = std::make_shared<ArtDecode>(dir_ / "missing.png");
  EXPECT_NE(missing->Error().find("missing.png"), std::string::npos) << missing->Error();
}

}  // namespace
}  // namespace vantorel::desktop::testing
