// The layout cache: what is read back is the scene the layout builds, field for field, and any change to what
// the layout was built from, or any damage to the cache, builds it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"
#include "platform/Errors.h"
#include "platform/Layout.h"
#include "platform/SceneCache.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// Every field of every element, the components, the roots and the panel table.
void ExpectSameScene(const Scene& a, const Scene& b) {
  ASSERT_EQ(a.Size(), b.Size());
  for (Scene::Handle h = 0; h < static_cast<Scene::Handle>(a.Size()); ++h) {
    Element x = a.Get(h);
    const Element& y = b.Get(h);
    int differing = 0;
    std::string names;
    VisitElementFields(x, [&](const char* name, auto& field) {
      const Element& other = y;
      VisitElementFields(other, [&](const char* otherName, const auto& otherField) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::decay_t<decltype(otherField)>>) {
          if (std::string_view(name) == otherName && !(field == otherField)) {
            ++differing;
            names += std::string(" ") + name;
          }
        }
      });
    });
    ASSERT_EQ(differing, 0) << "element " << h << " (" << x.id << ") differs in" << names;
    if (!x.id.empty()) {
      EXPECT_EQ(b.Find(x.id), h);
    }
  }
  ASSERT_EQ(a.Components().size(), b.Components().size());
  for (size_t i = 0; i < a.Components().size(); ++i) {
    EXPECT_EQ(a.Components()[i].className, b.Components()[i].className);
    EXPECT_EQ(a.Components()[i].num, b.Components()[i].num);
    EXPECT_EQ(a.Components()[i].element, b.Components()[i].element);
  }
  EXPECT_EQ(a.Roots(), b.Roots());
  EXPECT_EQ(a.panels, b.panels);
  EXPECT_EQ(a.canvasWidth, b.canvasWidth);
  EXPECT_EQ(a.canvasHeight, b.canvasHeight);
}

class SceneCache : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VANTOREL_CONTENT_DIR, dir_ / "content", fs::copy_options::recursive);
  }
  fs::path Layout() const { return dir_ / "content" / "layout.json"; }
  fs::path CacheFile() const { return dir_ / "cache" / "layout.cache"; }
  CachedLayout Load(const LayoutInputs& inputs = {}) { return LoadLayoutCached(Layout(), inputs, CacheFile()); }

  static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

  testing::ScratchDir dir_;
};

TEST_F(SceneCache, TheRealLayoutReadsBackFieldForField) {
  const Scene built = LoadLayout(Layout());
  const std::optional<Scene> back = DecodeScene(EncodeScene(built));
  ASSERT_TRUE(back);
  ExpectSameScene(built, *back);
}

TEST_F(SceneCache, TheSecondStartReadsTheCacheAndGetsTheSameScene) {
  const CachedLayout first = Load();
  EXPECT_FALSE(first.fromCache);
  ASSERT_TRUE(fs::is_regular_file(CacheFile()));
  const CachedLayout second = Load();
  EXPECT_TRUE(second.fromCache);
  ExpectSameScene(first.scene, second.scene);
}

// A change to any file the layout read, included panels and the tables file among them, is seen.
TEST_F(SceneCache, AChangedInputBuildsTheLayoutAgain) {
  Load();
  const fs::path content = dir_ / "content";
  struct Case {
    const char* what;
    fs::path file;
    std::string from, to;
  } cases[] = {
      {"the layout itself", content / "layout.json", "\"elements\"", "\"elements\" "},
      {"an included panel file", content / "panels" / "career.json", "\"elements\"", "\"elements\" "},
      {"the tables file", content / "catalogue.json", "\"Dishwasher\"", "\"Dish washer\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replace(c.file, c.from, c.to);
    const CachedLayout changed = Load();
    EXPECT_FALSE(changed.fromCache);
    ExpectSameScene(changed.scene, LoadLayout(Layout()));
    EXPECT_TRUE(Load().fromCache);
  }
}

TEST_F(SceneCache, OtherTablesOrPanelNamesBuildTheLayoutAgain) {
  LayoutTables tables = ReadLayoutTables(dir_ / "content" / "catalogue.json");
  tables.merge(ReadLayoutTables(dir_ / "content" / "pictures.json"));
  Load({{}, &tables});
  EXPECT_TRUE(Load({{}, &tables}).fromCache);
  tables["Names_Jobs"][0] = "Plate Washer";
  const CachedLayout changed = Load({{}, &tables});
  EXPECT_FALSE(changed.fromCache);
  const Scene::Handle job = changed.scene.Find("JobsPanel.Job0");
  ASSERT_NE(job, Scene::kNone);
  EXPECT_EQ(changed.scene.Get(job).text, "Plate Washer");
  EXPECT_FALSE(Load().fromCache);  // no tables given: those of the layout's file
}

// Whatever is in the cache file, the start gets the right scene and never fails because of it.
TEST_F(SceneCache, ADamagedCacheIsBuiltAgain) {
  Load();
  std::ifstream in(CacheFile(), std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 1000u);
  const Scene want = LoadLayout(Layout());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"one byte more", good + "x"},
      {"another version", good.substr(0, 4) + std::string("\x7f\0\0\0", 4) + good.substr(8)},
      {"a flipped byte in the scene", good.substr(0, good.size() - 500) + std::string(1, good[good.size() - 500] ^ 0x40) +
                                          good.substr(good.size() - 499)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << c.bytes;
    CachedLayout loaded;
    ASSERT_NO_THROW(loaded = Load());
    EXPECT_FALSE(loaded.fromCache);
    ExpectSameScene(loaded.scene, want);
  }
  fs::remove(CacheFile());
  fs::create_directory(CacheFile());  // not a file at all, and cannot be replaced by one
  ASSERT_NO_THROW(Load());
  EXPECT_FALSE(Load().fromCache);
}

// The cache never hides a fault of the layout: a layout made bad after a good start is refused as ever.
TEST_F(SceneCache, ABadLayoutIsRefusedEvenWithACacheOfTheGoodOne) {
  Load();
  Replace(dir_ / "content" / "panels" / "career.json", "\"kind\"", "\"kinds\"");
  EXPECT_THROW(Load(), ContentError);
}

// Bytes that decode but point outside the scene are refused, so no later access can run off the elements.
TEST(SceneCodec, HandlesOutsideTheSceneAreRefused) {
  Scene scene;
  Element root;
  root.id = "Root";
  const Scene::Handle h = scene.Add(root);
  Element child;
  child.id = "Child";
  scene.Add(child, h);
  std::string bytes = EncodeScene(scene);
  ASSERT_TRUE(DecodeScene(bytes));
  // The root's one child is stored as a count of 1 and then the handle 1: make the handle 7.
  const std::string one("\x01\0\0\0\x01\0\0\0", 8);
  const size_t at = bytes.find(one);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 4] = 7;
  EXPECT_FALSE(DecodeScene(bytes));
}

}  // namespace
}  // namespace vantorel
