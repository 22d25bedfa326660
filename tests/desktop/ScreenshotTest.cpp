// Every panel of the layout's panel table, the name entry and the main screen, shown the way the game shows
// them and rendered headless: the PNG is written, is not blank, and the panel changed the picture where it
// lies.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "DesktopFixture.h"
#include "NoticeAnimation.h"

namespace vantorel::desktop::testing {
namespace {

// The openers of the panel table by index; the detail panels have none of their own (a row's command opens
// them), so the test shows those through the scene.
constexpr std::array<const char*, 43> kOpeners = {
    "IncomePanelOn", "ExpensesPanelOn", "AssetsPanelOn", "LiabilitiesPanelOn", "JobsPanelOn",
    "EducationPanelOn", "FoodPanelOn", "ClothesPanelOn", nullptr, "HomePanelOn",
    "BusinessPanelOn", nullptr, nullptr, "ShopPanelOn", "StatsPanelOn",
    "BankPanelOn", "CarsPanelOn", nullptr, nullptr, "BikesPanelOn",
    nullptr, "PlanesPanelOn", nullptr, "BoatsPanelOn", nullptr,
    "PetsPanelOn", nullptr, "CamerasPanelOn", nullptr, "RareitemsPanelOn",
    nullptr, "HealthPanelOn", "CharityPanelOn", "SocialMediaPanelOn", "MarketPanelOn",
    nullptr, nullptr, "StocksPanelOn", nullptr, "HistoryPanelOn",
    "GetCashPanelOn", "TaxiCabPanelOn", nullptr};

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // RGBA packed

  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

Image LoadPng(const std::filesystem::path& file) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return {};
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = static_cast<uint32_t>(data[4 * i]) | static_cast<uint32_t>(data[4 * i + 1]) << 8 |
                      static_cast<uint32_t>(data[4 * i + 2]) << 16 | static_cast<uint32_t>(data[4 * i + 3]) << 24;
  }
  stbi_image_free(data);
  return image;
}

size_t DistinctColours(const Image& image) {
  std::unordered_set<uint32_t> seen(image.pixels.begin(), image.pixels.end());
  return seen.size();
}

// Pixels that differ between two images within a canvas box (screenshots are one pixel per unit).
size_t DifferingPixels(const Image& a, const Image& b, const Box& box) {
  size_t n = 0;
  const int x0 = std::max(0, static_cast<int>(box.x0)), x1 = std::min(a.width, static_cast<int>(std::ceil(box.x1)));
  const int y0 = std::max(0, static_cast<int>(box.y0)), y1 = std::min(a.height, static_cast<int>(std::ceil(box.y1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

class Screenshot : public DesktopGame {
 protected:
  Image Shoot(const std::string& name) {
    const std::filesystem::path file = dir_ / (name + ".png");
    const std::string error = RenderScreenshot(TheScene(), file);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    Image image = LoadPng(file);
    EXPECT_EQ(image.width, kScreenshotWidth);
    EXPECT_EQ(image.height, kScreenshotHeight);
    return image;
  }
};

TEST_F(Screenshot, MainScreenOfANewGameShowsItsFigures) {
  EnterName();
  const Image main = Shoot("main");
  ASSERT_FALSE(main.pixels.empty());
  EXPECT_GT(DistinctColours(main), 1u);
  // The cash label's text is drawn: its box is not one flat colour.
  const Box cash = PlacedBox(TheScene(), ViewState{}, Id("GamePlay.TotalCash"));
  std::unordered_set<uint32_t> inCash;
  for (int y = static_cast<int>(cash.y0); y < static_cast<int>(cash.y1); ++y)
    for (int x = static_cast<int>(cash.x0); x < static_cast<int>(cash.x1); ++x) inCash.insert(main.At(x, y));
  EXPECT_GT(inCash.size(), 2u);
}

TEST_F(Screenshot, NameEntryCoversTheMainScreen) {
  const Image withName = Shoot("name-entry");
  EnterName();
  const Image main = Shoot("main");
  const Box panel = LayoutBox(TheScene(), Id("PlayerNamePanel.Card"));
  EXPECT_GT(DifferingPixels(withName, main, panel), 1000u);
}

TEST_F(Screenshot, ANoticeJustShownIsInThePicture) {
  EnterName();
  const Image before = Shoot("before");
  ASSERT_EQ(Run("type PlayerNamePanel.textField "), "ok");
  ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");  // an empty name: refused with a notice
  ASSERT_EQ(Run("notices"), "[\"Write a valid name!\"]");
  const Image after = Shoot("after");
  const Box notice = LayoutBox(TheScene(), Id(NoticeAnimation::kElementId));
  EXPECT_GT(DifferingPixels(before, after, notice), 1000u);
}

class PanelScreenshot : public Screenshot, public ::testing::WithParamInterface<int> {};

TEST_P(PanelScreenshot, ShownAndDrawn) {
  const size_t index = static_cast<size_t>(GetParam());
  if (index >= TheScene().panels.size()) {
    GTEST_SKIP() << "the layout's panel table has no panel " << index << " yet";
  }
  EnterName();
  const Image main = Shoot("main");
  const Scene::Handle panel = TheScene().panels[index];
  const char* opener = kOpeners[index];
  if (opener && game_->commands.Has(std::string("GamePlay.") + opener)) {
    ASSERT_EQ(Run(std::string("call GamePlay.") + opener), "ok");
  } else {
    for (Scene::Handle at = panel; at != Scene::kNone; at = TheScene().Get(at).parent) TheScene().SetShown(at, true);
  }
  ASSERT_TRUE(TheScene().IsShownInHierarchy(panel)) << TheScene().Get(panel).id;
  TheScene().TakeTriggers();  // a notice from opening is not what this test looks at

  const Image shot = Shoot("panel-" + std::to_string(index));
  ASSERT_FALSE(shot.pixels.empty());
  EXPECT_GT(DistinctColours(shot), 1u);
  EXPECT_GT(DifferingPixels(shot, main, PlacedBox(TheScene(), ViewState{}, panel)), 0u)
      << TheScene().Get(panel).id << " left the picture as it was";
}

// Without the fixture: SDL is never started.
TEST(ScreenshotWithoutSdl, IsDrawnWithSdlNeverStarted) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "an earlier test left SDL started";
  vantorel::testing::ScratchDir dir;
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 3;
  Game game(options);
  game.Start();
  const std::filesystem::path file = dir / "shot.png";
  ASSERT_EQ(RenderScreenshot(game.scene, file, kScreenshotWidth, kScreenshotHeight, nullptr, &game.art), "");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
  const Image shot = LoadPng(file);
  EXPECT_EQ(shot.width, kScreenshotWidth);
  EXPECT_GT(DistinctColours(shot), 100u);
}

INSTANTIATE_TEST_SUITE_P(PanelTable, PanelScreenshot, ::testing::Range(0, 43),
                         [](const ::testing::TestParamInfo<int>& info) { return "Panel" + std::to_string(info.param); });

}  // namespace
}  // namespace vantorel::desktop::testing
