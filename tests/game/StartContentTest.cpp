// The start's content cache: a start that reads it back gets what the JSON builds, part for part; a change to
// any content file, a damaged or cut cache, or another content folder builds it all again; and the cache never
// hides a fault of the content.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "game/Game.h"
#include "game/StartContent.h"
#include "platform/Errors.h"
#include "platform/SceneCache.h"
#include "state/CatalogueLoader.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// Every part, compared through its encoding (the codecs are checked field for field on their own: the scene's in
// SceneCacheTest, the others below).
void ExpectSameContent(const StartContent& a, const StartContent& b) {
  EXPECT_EQ(EncodeCatalogue(a.catalogue), EncodeCatalogue(b.catalogue));
  EXPECT_EQ(EncodeArtIndex(a.art), EncodeArtIndex(b.art));
  EXPECT_EQ(EncodeScene(a.scene), EncodeScene(b.scene));
  EXPECT_EQ(EncodeHouseAdConfig(a.ads), EncodeHouseAdConfig(b.ads));
  EXPECT_TRUE(a.newGame == b.newGame);
  ASSERT_TRUE(a.goals && b.goals);
  EXPECT_EQ(goals::EncodeGoals(*a.goals), goals::EncodeGoals(*b.goals));
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StartCache : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(VANTOREL_CONTENT_DIR, Content(), fs::copy_options::recursive); }
  fs::path Content() const { return dir_ / "content"; }
  fs::path CacheFile() const { return dir_ / "cache" / kContentCacheName; }
  StartContent Load() { return LoadStartContent(Content(), CacheFile()); }
  StartContent Built() { return LoadStartContent(Content(), std::nullopt); }

  static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  testing::ScratchDir dir_;
};

TEST_F(StartCache, TheSecondStartReadsEveryPartBack) {
  const StartContent first = Load();
  EXPECT_FALSE(first.fromCache);
  ASSERT_TRUE(fs::is_regular_file(CacheFile()));
  const StartContent second = Load();
  EXPECT_TRUE(second.fromCache);
  ExpectSameContent(second, Built());
  // The parts hold what the rules read, not only what the encoder writes.
  EXPECT_EQ(second.catalogue.Names_Jobs, first.catalogue.Names_Jobs);
  EXPECT_EQ(second.catalogue.StockRecords.size(), second.catalogue.Stocks.size());
  EXPECT_EQ(second.catalogue.PictureOf("Pictures_Cars", 0), first.catalogue.PictureOf("Pictures_Cars", 0));
  EXPECT_EQ(second.art.imageFile, first.art.imageFile);
  ASSERT_NE(second.art.Find("automobile"), nullptr);
  EXPECT_EQ(second.art.Find("automobile")->w, first.art.Find("automobile")->w);
  EXPECT_EQ(second.ads.tips, first.ads.tips);
  EXPECT_EQ(second.newGame.Cash_in_Hand, 1000);
  ASSERT_TRUE(second.goals && first.goals);
  ASSERT_EQ(second.goals->size(), first.goals->size());
  EXPECT_EQ(second.goals->front().id, "first-job");
  EXPECT_EQ(second.goals->back().title, first.goals->back().title);
  EXPECT_EQ(second.goals->back().measure, first.goals->back().measure);
  EXPECT_EQ(second.goals->back().target, first.goals->back().target);
}

// A change to any file the start read is seen, and what is built then is what the changed content builds.
TEST_F(StartCache, AChangedContentFileBuildsEverythingAgain) {
  Load();
  const struct Case {
    const char* file;
    std::string from, to;
  } cases[] = {
      {"catalogue.json", "\"Dishwasher\"", "\"Dish washer\""},
      {"pictures.json", "\"Pictures_Cars\": [\"automobile\"", "\"Pictures_Cars\": [\"airplane\""},
      {"art/atlas.json", "\"airplane\": [2, 2, 128, 128]", "\"airplane\": [2, 2, 127, 128]"},
      {"layout.json", "\"elements\"", "\"elements\" "},
      {"panels/career.json", "\"elements\"", "\"elements\" "},
      {"ads.json", "\"tips\": [", "\"tips\": [\"One more tip.\", "},
      {"new_game.json", "\"Cash_in_Hand\": 1000", "\"Cash_in_Hand\": 1001"},
      {"goals.json", "\"Get your first job\"", "\"Get a first job\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Replace(Content() / c.file, c.from, c.to);
    const StartContent changed = Load();
    EXPECT_FALSE(changed.fromCache);
    ExpectSameContent(changed, Built());
    EXPECT_TRUE(Load().fromCache);
  }
  EXPECT_EQ(Load().newGame.Cash_in_Hand, 1001);
  EXPECT_EQ(Load().ads.tips.front(), "One more tip.");
  EXPECT_EQ(Load().goals->front().title, "Get a first job");
}

// Once a cache is older than its sources' stamps by a few seconds (here: its time set ahead), a start trusts a
// source whose stamp is unchanged without reading it; every change to a file's bytes still shows, even one that
// keeps its size and puts its modification time back, and a file replaced by the same bytes is no change.
TEST_F(StartCache, ChangesAreSeenWhenTheSourcesAreJudgedByTheirStamps) {
  const auto settle = [this] {
    fs::last_write_time(CacheFile(), fs::file_time_type::clock::now() + std::chrono::hours(1));
  };
  Load();
  settle();
  ASSERT_TRUE(Load().fromCache);
  const struct Case {
    const char* what;
    const char* file;
    std::string from, to;
    bool keepTime;
  } cases[] = {
      {"a text of the same length", "catalogue.json", "\"Dishwasher\"", "\"Dishwashes\"", false},
      {"the same, its time put back", "panels/career.json", "\"Quit job\"", "\"Quit Job\"", true},
      {"a figure, its time put back", "new_game.json", "\"Cash_in_Hand\": 1000", "\"Cash_in_Hand\": 1001", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Content() / c.file;
    const auto time = fs::last_write_time(file);
    const auto size = fs::file_size(file);
    Replace(file, c.from, c.to);
    if (c.keepTime) fs::last_write_time(file, time);
    ASSERT_EQ(fs::file_size(file), size);
    const StartContent changed = Load();
    EXPECT_FALSE(changed.fromCache);
    ExpectSameContent(changed, Built());
    settle();
    EXPECT_TRUE(Load().fromCache);
  }
  EXPECT_EQ(Load().newGame.Cash_in_Hand, 1001);
  // Another file (another inode, new times) with the very bytes the cache was built from.
  const fs::path goals = Content() / "goals.json";
  fs::copy_file(goals, dir_ / "goals-copy.json");
  fs::rename(dir_ / "goals-copy.json", goals);
  EXPECT_TRUE(Load().fromCache);
}

// Whatever is in the cache file, the start gets the right content and never fails because of it.
TEST_F(StartCache, ADamagedOrCutCacheIsBuiltAgain) {
  Load();
  const std::string good = ReadAll(CacheFile());
  ASSERT_GT(good.size(), 1000u);
  const StartContent want = Built();
  const auto flipped = [&good](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
    return bytes;
  };
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the magic alone", good.substr(0, 4)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"cut by one byte", good.substr(0, good.size() - 1)},
      {"one byte more", good + "x"},
      {"another version", good.substr(0, 4) + std::string("\x7f\0\0\0", 4) + good.substr(8)},
      {"another key", flipped(9)},
      {"a flipped byte in a source's digest", flipped(good.find("catalogue.json") + 14 + 8 + 2)},
      {"a flipped byte in the last part", flipped(good.size() - 100)},
      {"a flipped byte in the scene", flipped(good.size() / 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    StartContent loaded;
    ASSERT_NO_THROW(loaded = Load());
    EXPECT_FALSE(loaded.fromCache);
    ExpectSameContent(loaded, want);
    EXPECT_EQ(ReadAll(CacheFile()), good);  // and rebuilt as it was
  }
  fs::remove(CacheFile());
  fs::create_directory(CacheFile());  // not a file at all, and cannot be replaced by one
  ASSERT_NO_THROW(Load());
  EXPECT_FALSE(Load().fromCache);
}

// The cache of one content folder is not read for another, even with the same files in it.
TEST_F(StartCache, AnotherContentFolderBuildsItsOwn) {
  Load();
  const fs::path other = dir_ / "other";
  fs::copy(Content(), other, fs::copy_options::recursive);
  EXPECT_FALSE(LoadStartContent(other, CacheFile()).fromCache);
  EXPECT_TRUE(LoadStartContent(other, CacheFile()).fromCache);
}

// A content folder made bad after a good start is refused with the fault it has without a cache.
TEST_F(StartCache, TheCacheNeverHidesAFaultOfTheContent) {
  const struct Case {
    const char* what;
    const char* file;
    std::string from, to;  // from empty: the file is removed
  } cases[] = {
      {"a panel", "panels/career.json", "\"kind\"", "\"kinds\""},
      {"the catalogue", "catalogue.json", "\"Dishwasher\"", "7"},
      {"the new game", "new_game.json", "\"Cash_in_Hand\": 1000", "\"Cash_in_Hand\": \"lots\""},
      {"a removed file", "ads.json", "", ""},
  };
  // (goals.json's faults are the goals module's to tell: see TheGoalsFaultIsToldByTheGame below.)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Content());
    fs::copy(VANTOREL_CONTENT_DIR, Content(), fs::copy_options::recursive);
    Load();  // the good content, cached
    if (c.from.empty()) {
      fs::remove(Content() / c.file);
    } else {
      Replace(Content() / c.file, c.from, c.to);
    }
    std::string without, with;
    try {
      Built();
    } catch (const ContentError& e) {
      without = e.what();
    }
    try {
      Load();
    } catch (const ContentError& e) {
      with = e.what();
    }
    EXPECT_FALSE(without.empty());
    EXPECT_EQ(with, without);
  }
}

// A fault of goals.json is told where it always was, by the game when it creates the goals module, with a
// cache as without; such content is never cached, and the next good start caches it again.
TEST_F(StartCache, TheGoalsFaultIsToldByTheGame) {
  Load();
  Replace(Content() / "goals.json", "\"target\": 1}", "\"target\": 0}");
  EXPECT_FALSE(Built().goals);
  EXPECT_FALSE(Load().goals);
  EXPECT_FALSE(Load().fromCache);  // the good content's cache is stale, and nothing replaced it
  std::string without, with;
  GameOptions options;
  options.contentDir = Content();
  options.dataDir = dir_ / "data";
  options.configDir = dir_ / "config";
  options.seed = 1;
  // The game's cache folder under the scratch folder, not the user's.
  const char* wasCache = std::getenv("XDG_CACHE_HOME");
  const std::string keep = wasCache ? wasCache : "";
  setenv("XDG_CACHE_HOME", (dir_ / "xdg-cache").c_str(), 1);
  for (const bool cached : {false, true}) {
    options.layoutCache = cached;
    try {
      Game game(options);
      ADD_FAILURE() << "the game started";
    } catch (const ContentError& e) {
      (cached ? with : without) = e.what();
    }
  }
  if (wasCache) {
    setenv("XDG_CACHE_HOME", keep.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
  EXPECT_NE(without.find("goals.json"), std::string::npos) << without;
  EXPECT_NE(without.find("\"target\""), std::string::npos) << without;
  EXPECT_EQ(with, without);
  // The good bytes again: the cache the faulty content left in place holds for them.
  Replace(Content() / "goals.json", "\"target\": 0}", "\"target\": 1}");
  const StartContent again = Load();
  EXPECT_TRUE(again.fromCache);
  ASSERT_TRUE(again.goals);
  EXPECT_EQ(again.goals->front().target, 1);
}

// The parts' codecs refuse what they did not write, so a cache that passed its digests by chance still cannot
// hand the game a half-made part.
TEST(StartContentCodecs, CutPartsAreRefused) {
  const StartContent c = LoadStartContent(VANTOREL_CONTENT_DIR, std::nullopt);
  const std::string catalogue = EncodeCatalogue(c.catalogue);
  const std::string art = EncodeArtIndex(c.art);
  const std::string ads = EncodeHouseAdConfig(c.ads);
  const std::string state = EncodeSavedState(c.newGame);
  ASSERT_TRUE(c.goals);
  const std::string goalList = goals::EncodeGoals(*c.goals);
  ASSERT_TRUE(goals::DecodeGoals(goalList));
  EXPECT_EQ(goals::EncodeGoals(*goals::DecodeGoals(goalList)), goalList);
  ASSERT_TRUE(DecodeCatalogue(catalogue));
  ASSERT_TRUE(DecodeArtIndex(art));
  ASSERT_TRUE(DecodeHouseAdConfig(ads));
  ASSERT_TRUE(DecodeSavedState(state));
  EXPECT_TRUE(*DecodeSavedState(state) == c.newGame);
  for (const size_t cut : {size_t{1}, size_t{5}, size_t{64}}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(DecodeCatalogue(catalogue.substr(0, catalogue.size() - cut)));
    EXPECT_FALSE(DecodeArtIndex(art.substr(0, art.size() - cut)));
    EXPECT_FALSE(DecodeHouseAdConfig(ads.substr(0, ads.size() - cut)));
    EXPECT_FALSE(DecodeSavedState(state.substr(0, state.size() - cut)));
    EXPECT_FALSE(goals::DecodeGoals(goalList.substr(0, goalList.size() - cut)));
  }
  EXPECT_FALSE(goals::DecodeGoals(goalList + "x"));
  EXPECT_FALSE(goals::DecodeGoals(""));
  EXPECT_FALSE(DecodeSavedState(state + "x"));
}

}  // namespace
}  // namespace vantorel
