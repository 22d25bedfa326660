// Layout files that splice in the panels of other files.
#include <gtest/gtest.h>

#include <fstream>

#include "ScratchDir.h"
#include "platform/Errors.h"
#include "platform/Layout.h"

namespace vantorel {
namespace {

// Gives each test its own content folder. Tests write layout.json and the files it includes, then
// load the layout from disk, because include paths are resolved against that folder.
class LayoutInclude : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  // Returns the message of a ContentError, or an empty string when the layout loads. Other
  // exception types pass through and fail the test.
  std::string LoadError() {
    try {
      LoadLayout(dir / "layout.json");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  testing::ScratchDir dir;
};

TEST_F(LayoutInclude, SplicesTheIncludedRootsInPlace) {
  Write("layout.json", R"({"panels": ["B"], "elements": [
      {"id": "A", "kind": "panel"}, {"include": "panels/b.json"}, {"id": "C", "kind": "panel"}]})");
  Write("panels/b.json", R"({"elements": [{"id": "B", "kind": "panel", "children": [{"id": "B.L", "kind": "label"}]}]})");
  const Scene scene = LoadLayout(dir / "layout.json");
  ASSERT_EQ(scene.Roots().size(), 3u);
  EXPECT_EQ(scene.Get(scene.Roots()[0]).id, "A");
  EXPECT_EQ(scene.Get(scene.Roots()[1]).id, "B");
  EXPECT_EQ(scene.Get(scene.Roots()[2]).id, "C");
  // The panel list names B, which exists only in the included file, so the names must be resolved
  // after splicing.
  ASSERT_EQ(scene.panels.size(), 1u);
  EXPECT_NE(scene.Find("B.L"), Scene::kNone);
}

TEST_F(LayoutInclude, RefusesPathsOutsideTheFolderNestingAndFaultsNamingTheIncludedFile) {
  struct Case {
    std::string include;
    std::string included;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"../outside.json", "", "must be a relative path inside the content folder"},
      {"/etc/passwd", "", "must be a relative path inside the content folder"},
      {"missing.json", "", "cannot open included file"},
      {"x.json", R"({"elements": [{"include": "y.json"}]})", "an included file cannot include another"},
      {"x.json", R"({"elements": [{"id": "A", "kind": "panel"}]})", "\"A\""},  // duplicate id
      {"x.json", R"({"elements": [{"id": "Q", "kind": "gadget"}]})", "x.json"},
      {"x.json", R"([1])", "x.json: the file: must be a JSON object"},
  };
  for (const Case& c : cases) {
    Write("layout.json", R"({"elements": [{"id": "A", "kind": "panel"}, {"include": ")" + c.include + R"("}]})");
    // An empty text means no file is written, which keeps missing.json really missing. Later cases
    // overwrite the same x.json.
    if (!c.included.empty()) Write("x.json", c.included);
    const std::string error = LoadError();
    // No expected text is empty, so a layout that loads without an error fails here as well.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.include << " -> " << error;
  }
}

}  // namespace
}  // namespace vantorel
