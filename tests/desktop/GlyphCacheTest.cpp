// The baked glyph atlas kept in the cache folder: read back, it is the atlas a bake gives (the same pixels on
// screen); a damaged file or one of other fonts, sizes or characters is never served, and is baked again.
#include <gtest/gtest.h>
#include <unistd.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CacheFolder.h"
#include "DesktopFixture.h"
#include "GlyphCache.h"
#include "NoticeAnimation.h"
#include "SceneRenderer.h"
#include "platform/Files.h"

namespace vantorel::desktop::testing {
namespace {

// Checks the glyph atlas cache on three levels: pruning of the folder, encoding and decoding of an
// atlas in memory, and whole frames drawn with a cache folder. The in-memory tests bake one atlas,
// encode it and decode the bytes into a second one given the same fonts. The screen tests draw
// with a fresh renderer each time and compare pixels, along with the counts of atlases baked and
// read back. Bytes gives an empty vector for a file that cannot be opened, which is how the tests
// notice a missing font and skip.
std::vector<unsigned char> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // the next line can read it. No bytes leave an empty file.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                static_cast<std::streamsize>(bytes.size()));
}

// Two atlases of the same fonts: one baked, one read back from the first's bytes.
class AtlasRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ttf_ = Bytes(FontFiles{}.regular);
    // A skip in SetUp also keeps the test's body from running.
    if (ttf_.empty()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  }
  // Both atlases of a round trip must be set up through here, because decoding needs the fonts
  // already added and matching those encoded.
  void AddFonts(ImFontAtlas& atlas) {
    // Inclusive pairs ended by a zero: printable ASCII, e with an acute accent, and the ellipsis.
    // The array is static because ImGui keeps the pointer, and reads it when the atlas is built
    // after this method has returned.
    static const ImWchar kRanges[] = {0x0020, 0x007E, 0x00E9, 0x00E9, 0x2026, 0x2026, 0};
    for (float px : {13.0f, 16.0f, 31.0f}) {
      ImFontConfig config;
      // The default would have each atlas free the font data, but the bytes belong to ttf_ and are
      // shared by several fonts and atlases.
      config.FontDataOwnedByAtlas = false;
      config.OversampleH = config.OversampleV = 1;
      config.PixelSnapH = true;
      atlas.AddFontFromMemoryTTF(ttf_.data(), static_cast<int>(ttf_.size()), px, &config, kRanges);
    }
  }
  std::vector<unsigned char> ttf_;
};

// Each window size leaves an atlas behind: only the newest stay, and nothing else in the folder is touched.
TEST(AtlasCachePrune, KeepsTheNewestAtlasesAndLeavesOtherFiles) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("vantorel-prune-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "glyphs-0000000000000099.cache");  // a folder of that name is not an atlas
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 6; ++i) {
    const fs::path file = AtlasCacheFile(dir, static_cast<uint64_t>(i));
    Overwrite(file, {1, 2, 3});
    // File 0 is six hours old and file 5 one hour, so keeping two leaves files 4 and 5.
    fs::last_write_time(file, now - std::chrono::hours(6 - i));  // file 5 is the newest
  }
  // These two are newer than any of the atlases, and so is the folder made above. If one of them
  // counted among the two kept, file 4 would be gone. The first lacks the prefix, the second has
  // it but not the .cache ending.
  Overwrite(dir / "content-vantorel.cache", {4});
  Overwrite(dir / "glyphs-notes.txt", {5});

  PruneCacheFiles(dir, "glyphs-", 2);

  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
  // A directory is listed in no particular order.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"content-vantorel.cache", "glyphs-0000000000000004.cache",
                                            "glyphs-0000000000000005.cache", "glyphs-0000000000000099.cache",
                                            "glyphs-notes.txt"}));
  PruneCacheFiles(dir / "missing", "glyphs-", 2);  // no folder: nothing to do, no throw
  fs::remove_all(dir);
}

TEST_F(AtlasRoundTrip, ReadBackIsTheBakedAtlas) {
  ImFontAtlas baked;
  AddFonts(baked);
  ASSERT_TRUE(baked.Build());
  const std::string bytes = EncodeAtlas(42, baked);
  ASSERT_FALSE(bytes.empty());

  ImFontAtlas read;
  AddFonts(read);
  // The key must be the one given to EncodeAtlas; the test below shows 43 refused for bytes
  // written under 42.
  ASSERT_TRUE(DecodeAtlasInto(42, bytes, read));
  EXPECT_TRUE(read.IsBuilt());
  // Encoding again shows that what the bytes hold came through whole; the loop below covers what
  // is rebuilt from it.
  EXPECT_EQ(EncodeAtlas(42, read), bytes);
  ASSERT_EQ(read.Fonts.Size, baked.Fonts.Size);
  // What the lookups derive from the glyphs, as text is measured and drawn.
  for (int i = 0; i < baked.Fonts.Size; ++i) {
    const ImFont& a = *baked.Fonts[i];
    const ImFont& b = *read.Fonts[i];
    // The font must point at the atlas it was read into, not at the baked one it came from.
    EXPECT_EQ(b.ContainerAtlas, &read);
    EXPECT_EQ(b.FallbackChar, a.FallbackChar);
    EXPECT_EQ(b.EllipsisChar, a.EllipsisChar);
    EXPECT_EQ(b.DotChar, a.DotChar);
    EXPECT_EQ(b.FallbackAdvanceX, a.FallbackAdvanceX);
    ASSERT_EQ(b.IndexAdvanceX.Size, a.IndexAdvanceX.Size);
    for (int c = 0; c < a.IndexAdvanceX.Size; ++c) EXPECT_EQ(b.IndexAdvanceX[c], a.IndexAdvanceX[c]) << c;
    ASSERT_EQ(b.IndexLookup.Size, a.IndexLookup.Size);
    for (int c = 0; c < a.IndexLookup.Size; ++c) EXPECT_EQ(b.IndexLookup[c], a.IndexLookup[c]) << c;
    // The text mixes plain characters with the accented e, a tab and the ellipsis. The last
    // character, the euro sign, is outside the ranges and so is measured through the fallback
    // glyph.
    const ImVec2 sa = a.CalcTextSizeA(a.FontSize, FLT_MAX, 0, "Caf\xc3\xa9 $1,000\t\xe2\x80\xa6 \xe2\x82\xac");
    const ImVec2 sb = b.CalcTextSizeA(b.FontSize, FLT_MAX, 0, "Caf\xc3\xa9 $1,000\t\xe2\x80\xa6 \xe2\x82\xac");
    EXPECT_EQ(sa.x, sb.x);
    EXPECT_EQ(sa.y, sb.y);
  }
}

TEST_F(AtlasRoundTrip, BytesThatAreNotThisAtlasAreRefusedAndLeaveItUnbuilt) {
  ImFontAtlas baked;
  AddFonts(baked);
  ASSERT_TRUE(baked.Build());
  const std::string good = EncodeAtlas(42, baked);
  std::string flipped = good;
  // One bit changes in the middle and the length stays the same, so a check of key and size alone
  // would let it through.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);
  const struct {
    const char* what;
    uint64_t key;
    std::string bytes;
  } cases[] = {
      {"another key", 43, good},
      {"a byte changed", 42, flipped},
      {"cut short", 42, good.substr(0, good.size() - 9)},
      {"cut to its header", 42, good.substr(0, 24)},
      {"empty", 42, ""},
  };
  for (const auto& c : cases) {
    ImFontAtlas read;
    AddFonts(read);
    EXPECT_FALSE(DecodeAtlasInto(c.key, c.bytes, read)) << c.what;
    EXPECT_FALSE(read.IsBuilt()) << c.what;
    // Uses the very atlas that was refused, since a caller falls back to baking it; a decode that
    // left it half filled would show here.
    EXPECT_TRUE(read.Build()) << c.what << ": the atlas can still be baked";
  }
  // Another number of fonts than the atlas holds.
  ImFontAtlas fewer;
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;
  fewer.AddFontFromMemoryTTF(ttf_.data(), static_cast<int>(ttf_.size()), 13.0f, &config);
  // Key and bytes are the ones accepted in the round trip, but they hold three fonts and this
  // atlas has one.
  EXPECT_FALSE(DecodeAtlasInto(42, good, fewer));
}

// The renderer on the game's main screen, with the cache folder.
class GlyphCacheOnScreen : public DesktopGame {
 protected:
  struct Shot {
    std::vector<uint32_t> pixels;
    int fromCache, baked;
  };
  // Each call makes its own renderer, so an atlas can pass from one shot to the next only through
  // the cache folder.
  Shot Draw(const FontFiles& fonts) {
    Offscreen target(450, 800);
    SceneRenderer renderer(target.Renderer(), nullptr, fonts);
    const FittedFrame fitted(TheScene(), 450, 800);
    renderer.Build(fitted.frame);
    renderer.Submit();
    target.Flush();
    return {target.Pixels(), renderer.AtlasesFromCache(), renderer.AtlasesBaked()};
  }
  // The folder lies in the test's scratch directory, so each test starts with no atlases kept.
  FontFiles Cached() {
    FontFiles fonts;
    fonts.glyphCache = dir_ / "cache";
    return fonts;
  }
  std::vector<std::filesystem::path> CacheFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error code a folder that does not exist yields no entries instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "cache", ec)) files.push_back(entry.path());
    return files;
  }
};

TEST_F(GlyphCacheOnScreen, ASecondStartReadsTheAtlasBackAndDrawsTheSamePixels) {
  if (Bytes(FontFiles{}.regular).empty()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  EnterName();
  const Shot reference = Draw(FontFiles{});
  // The first draw with the folder has to bake everything; the warm one then has to find each of
  // those atlases, hence the equal counts.
  const Shot cold = Draw(Cached());
  EXPECT_EQ(cold.fromCache, 0);
  EXPECT_GE(cold.baked, 2) << "the first size, then the screen's sizes";
  EXPECT_EQ(CacheFiles().size(), static_cast<size_t>(cold.baked));
  const Shot warm = Draw(Cached());
  EXPECT_EQ(warm.baked, 0);
  EXPECT_EQ(warm.fromCache, cold.baked);
  EXPECT_EQ(cold.pixels, reference.pixels);
  EXPECT_EQ(warm.pixels, reference.pixels);

  // A character the atlas lacks is another atlas: baked, never taken for the one without it.
  ASSERT_EQ(Run("type PlayerNamePanel.textField Zo\xc3\xab"), "ok");
  ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  Run("notices");
  TheScene().TakeTriggers();
  const Shot renamed = Draw(Cached());
  EXPECT_GE(renamed.baked, 1);
  EXPECT_EQ(renamed.pixels, Draw(FontFiles{}).pixels);
}

TEST_F(GlyphCacheOnScreen, ADamagedFileIsBakedAgainAndReplaced) {
  if (Bytes(FontFiles{}.regular).empty()) GTEST_SKIP() << "no DejaVu Sans on this machine";
  EnterName();
  // This draw also fills the folder, so the files are listed after it.
  const Shot reference = Draw(Cached());
  const auto files = CacheFiles();
  ASSERT_FALSE(files.empty());
  const struct {
    const char* what;
    void (*damage)(std::vector<unsigned char>&);
  } cases[] = {
      {"a byte flipped", [](std::vector<unsigned char>& b) { b[b.size() / 2] ^= 0x01; }},
      {"cut short", [](std::vector<unsigned char>& b) { b.resize(b.size() / 3); }},
      {"emptied", [](std::vector<unsigned char>& b) { b.clear(); }},
  };
  // Each round relies on the one before having put whole files back under the same names, as the
  // damage is done to what the file holds now.
  for (const auto& c : cases) {
    // All the files are damaged, so not one atlas may come from the folder in the next draw.
    for (const auto& file : files) {
      std::vector<unsigned char> bytes = Bytes(file);
      c.damage(bytes);
      Overwrite(file, bytes);
    }
    const Shot again = Draw(Cached());
    EXPECT_EQ(again.fromCache, 0) << c.what;
    EXPECT_EQ(again.pixels, reference.pixels) << c.what;
    const Shot next = Draw(Cached());
    EXPECT_EQ(next.baked, 0) << c.what << ": the damaged files were replaced";
  }
}

TEST_F(GlyphCacheOnScreen, OtherFontFilesLookUpOtherAtlases) {
  FontFiles regular = Cached();
  if (Bytes(regular.regular).empty() || Bytes(regular.bold).empty()) GTEST_SKIP() << "no DejaVu Sans here";
  EnterName();
  // Leaves the regular fonts' atlases in the folder, there to be found by mistake when the swapped
  // fonts are looked up.
  Draw(regular);
  // The same file names with other bytes behind them: the bold face copied over the regular one.
  std::filesystem::create_directories(dir_ / "fonts");
  FontFiles swapped = Cached();
  swapped.regular = dir_ / "fonts" / "DejaVuSans.ttf";
  swapped.bold = dir_ / "fonts" / "DejaVuSans-Bold.ttf";
  std::filesystem::copy_file(regular.bold, swapped.regular);
  std::filesystem::copy_file(regular.bold, swapped.bold);
  const Shot other = Draw(swapped);
  EXPECT_EQ(other.fromCache, 0);
  FontFiles uncached = swapped;
  // With the cache path cleared the same fonts are drawn without the folder, which gives the
  // picture to compare with.
  uncached.glyphCache.clear();
  EXPECT_EQ(other.pixels, Draw(uncached).pixels);
}

}  // namespace
}  // namespace vantorel::desktop::testing
