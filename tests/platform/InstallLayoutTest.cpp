// Where a program finds its content and icon: beside itself once installed, the source tree's only while it
// sits in the build tree, the command line's above both. A fixture of folders stands for the trees.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "ScratchDir.h"
#include "platform/InstallLayout.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

class InstallLayoutTest : public ::testing::Test {
 protected:
  InstallLayoutTest() {
    Touch("src/content/layout.json");
    Touch("src/data/icons/vantorel-512.png");
    Touch("build/apps/console/vantorel-console");
    Touch("build/apps/share/vantorel/catalogue.json");  // a stray folder without a layout is not content
    Touch("prefix/bin/vantorel-console");
    Touch("prefix/share/vantorel/layout.json");
    Touch("prefix/share/icons/hicolor/128x128/apps/app.png");
    Touch("build/staged/bin/vantorel-console");
    Touch("build/staged/share/vantorel/layout.json");
    Touch("moved-alone/bin/vantorel-console");
    Touch("build-old/apps/console/vantorel-console");
    fs::create_directory_symlink(root_ / "build", root_ / "build-link");
  }

  void Touch(const std::string& name) {
    fs::create_directories((root_ / name).parent_path());
    std::ofstream(root_ / name) << "{}";
  }

  // The layout a program at `exe` (under the fixture) was built with.
  InstallLayout Layout(const std::string& exe) const {
    InstallLayout layout;
    if (!exe.empty()) layout.executable = root_ / exe;
    layout.installedContent = "../share/vantorel";
    layout.installedIcon = "../share/icons/hicolor/128x128/apps/app.png";
    layout.buildTree = root_ / "build";
    layout.sourceContent = root_ / "src/content";
    layout.sourceIcon = root_ / "src/data/icons/vantorel-512.png";
    return layout;
  }

  // The folder found, relative to the fixture, or "error: " and the message.
  std::string Content(const InstallLayout& layout, const std::optional<fs::path>& given = std::nullopt) const {
    const auto found = FindContent(layout, given);
    if (const auto* fault = std::get_if<std::string>(&found)) return "error: " + *fault;
    return std::get<fs::path>(found).lexically_relative(root_).generic_string();
  }

  testing::ScratchDir dir_;
  const fs::path root_ = dir_.path();
};

struct Case {
  const char* what;
  const char* exe;
  const char* expected;
};

TEST_F(InstallLayoutTest, FindsTheContentInOrder) {
  const Case cases[] = {
      {"an installed program reads the content beside it", "prefix/bin/vantorel-console", "prefix/share/vantorel"},
      {"an install staged inside the build tree still reads its own copy", "build/staged/bin/vantorel-console",
       "build/staged/share/vantorel"},
      {"a program in the build tree reads the source tree's", "build/apps/console/vantorel-console",
       "src/content"},
  };
  for (const Case& c : cases) EXPECT_EQ(Content(Layout(c.exe)), c.expected) << c.what;
}

TEST_F(InstallLayoutTest, TheCommandLineWinsOverBoth) {
  for (const char* exe : {"prefix/bin/vantorel-console", "build/apps/console/vantorel-console", "moved-alone/bin/x"}) {
    // Used as given, even when missing: loading it names the folder.
    EXPECT_EQ(Content(Layout(exe), root_ / "elsewhere"), "elsewhere") << exe;
  }
}

// A copy outside the build tree never falls back on the source tree, though it is there.
TEST_F(InstallLayoutTest, AProgramOutsideTheBuildTreeNeverReadsTheSourceTree) {
  const Case cases[] = {
      {"a program moved without its share folder", "moved-alone/bin/vantorel-console", "moved-alone/share/vantorel"},
      {"a folder whose name only begins like the build tree's", "build-old/apps/console/vantorel-console",
       "build-old/apps/share/vantorel"},
  };
  for (const Case& c : cases) {
    const std::string found = Content(Layout(c.exe));
    EXPECT_EQ(found.rfind("error: cannot find the game's content", 0), 0u) << c.what << ": " << found;
    EXPECT_NE(found.find((root_ / c.expected).string()), std::string::npos) << c.what << ": " << found;
    EXPECT_NE(found.find("--content DIR"), std::string::npos) << found;
  }
}

TEST_F(InstallLayoutTest, TheBuildTreeIsMatchedThroughSymbolicLinks) {
  InstallLayout layout = Layout("build/apps/console/vantorel-console");
  layout.buildTree = root_ / "build-link";
  EXPECT_EQ(Content(layout), "src/content");
  layout = Layout("build-link/apps/console/vantorel-console");
  EXPECT_EQ(Content(layout), "src/content");
}

TEST_F(InstallLayoutTest, NoContentAnywhereIsNamed) {
  fs::remove_all(root_ / "src");
  EXPECT_EQ(Content(Layout("build/apps/console/vantorel-console")).rfind("error: cannot find", 0), 0u);
  const std::string unknown = Content(Layout(""));
  EXPECT_NE(unknown.find("cannot tell where it is"), std::string::npos) << unknown;
}

TEST_F(InstallLayoutTest, FindsTheIconByTheSameOrder) {
  EXPECT_EQ(FindIcon(Layout("prefix/bin/vantorel-console")),
            root_ / "prefix/share/icons/hicolor/128x128/apps/app.png");
  EXPECT_EQ(FindIcon(Layout("build/apps/console/vantorel-console")), root_ / "src/data/icons/vantorel-512.png");
  EXPECT_EQ(FindIcon(Layout("moved-alone/bin/vantorel-console")), std::nullopt);
}

// The real program, copied out of the build tree as a moved install would be: without its share folder it
// names where it looked; given one, it plays.
TEST(InstalledConsole, FindsTheContentBesideItself) {
  testing::ScratchDir dir;
  fs::create_directories(dir / "bin");
  fs::copy_file(VANTOREL_CONSOLE_BIN, dir / "bin" / "vantorel-console");
  const std::string command = (dir / "bin" / "vantorel-console").string() + " --seed 1 --data-dir " +
                              (dir / "d").string() + " --config-dir " + (dir / "c").string() +
                              " < /dev/null 2>&1; echo status $?";
  const auto run = [&] {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
  };
  const std::string alone = run();
  EXPECT_EQ(alone, "vantorel-console: cannot find the game's content (layout.json) in " +
                       (dir / "share" / "vantorel").string() + "; give its folder with --content DIR\nstatus 1\n");
  fs::create_directories(dir / "share");
  fs::copy(VANTOREL_CONTENT_DIR, dir / "share" / "vantorel", fs::copy_options::recursive);
  EXPECT_EQ(run(), "status 0\n");
  EXPECT_TRUE(fs::exists(dir / "d" / "p_d.dat"));
}

}  // namespace
}  // namespace vantorel
