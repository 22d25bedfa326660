// Row templates made from tables, and the layout's panel list checked against the caller's panel table.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "engine/PanelTable.h"
#include "game/Game.h"
#include "platform/Errors.h"
#include "platform/Layout.h"
#include "state/CatalogueLoader.h"

namespace vantorel {
namespace {

// The real content folder, set at build time. The tests only read it; those that need a changed
// file work on a ContentCopy.
const std::filesystem::path kContent = VANTOREL_CONTENT_DIR;

// The entries are uneven on purpose. Names has five, so a template over it makes rows 0 to 4.
// Fields within a Records entry are split by "|": "Sable" has no field 1, and field 1 of
// "Quill|10,20|0" is "10,20", which is not a whole number. Short ends after row 0.
const LayoutTables kTables = {
    {"Names", {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}},
    {"Amount", {"0", "1500", "20", "1234567", "-3000"}},
    {"Records", {"Quill|10,20|0", "Rook|5,9", "Sable", "Tern|1|2", "Umber|x"}},
    {"Short", {"one"}},
};

// Both arguments are pasted in as raw JSON, so the caller supplies the quotes and the commas
// between items. Without panels the layout still has the key, with an empty list.
std::string WithElements(const std::string& elements, const std::string& panels = "") {
  return R"({"panels": [)" + panels + R"(], "elements": [)" + elements + "]}";
}

// Gives the refusal's message, or an empty string when the text loads, so callers test for
// emptiness first. Only ContentError is caught: any other exception escapes and fails the test.
std::string LoadError(const std::string& text, const LayoutInputs& inputs) {
  try {
    ParseLayout(text, "test-layout.json", {}, inputs);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// Binary mode keeps every byte, which the comparison of generated files relies on. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parent folders are made first, so a name such as data/tables.json works in an empty folder.
// The unnamed stream closes at the end of its statement, so the text is on disk before a loader
// opens the file.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A copy of the real content folder that a test may change.
class ContentCopy {
 public:
  // dir is built before this body runs, though it is declared further down. The copy must be
  // recursive, since the panel files lie in a subfolder.
  ContentCopy() {
    std::filesystem::copy(kContent, dir / "content", std::filesystem::copy_options::recursive);
  }
  std::filesystem::path Layout() const { return dir / "content/layout.json"; }
  nlohmann::json Read(const std::string& name) const { return nlohmann::json::parse(ReadFile(dir / "content" / name)); }
  // Writing a parsed document back may reorder the keys of its objects, but arrays keep their
  // order, and the tests depend on array order alone.
  void Write(const std::string& name, const nlohmann::json& doc) const {
    WriteFile(dir / "content" / name, doc.dump(2));
  }

  // Public so that a test can put the game's data and config folders beside the content.
  testing::ScratchDir dir;
};

TEST(LayoutTemplate, RowsAreMadeFromATableInPlaceAmongTheirSiblings) {
  const LayoutInputs inputs{{}, &kTables};
  const Scene scene = ParseLayout(WithElements(R"(
    {"id": "Grid", "kind": "list", "children": [
      {"id": "Grid.Heading", "kind": "label", "text": "Pick one"},
      {"id": "Grid.Item{i}", "kind": "button", "each": {"table": "Names", "columns": 2, "step": [100, 50]},
       "rect": [10, 20, 90, 40], "text": "{name}", "command": "Pick.It",
       "component": {"class": "Pick", "num": "{i}"}, "children": [
        {"id": "Grid.Item{i}.Price", "kind": "label", "rect": [1, 2, 3, 4], "text": "${Amount:N0} for {name} #{i}"},
        {"id": "Grid.Item{i}.Company", "kind": "label", "text": "{Records|0}"}
      ]},
      {"id": "Grid.Footer", "kind": "label"}
    ]})"),
                                  "grid.json", {}, inputs);
  const Element& grid = scene.Get(scene.Find("Grid"));
  // One heading, five rows from the five Names and one footer make 7. The template leaves no
  // element of its own behind.
  ASSERT_EQ(grid.children.size(), 7u);
  EXPECT_EQ(scene.Get(grid.children.front()).id, "Grid.Heading");
  EXPECT_EQ(scene.Get(grid.children.back()).id, "Grid.Footer");
  // With 2 columns, row i is moved by i % 2 steps across and i / 2 steps down from the template's
  // rect. Row 3 lands at 10 + 100 = 110 and 20 + 50 = 70; row 4 starts a third line at 10 and 20 +
  // 2 * 50 = 120. The dollar sign is plain text before the placeholder, so -3000 comes out as
  // "$-3,000".
  const struct {
    float x, y;
    const char* name;
    const char* price;
    const char* company;
  } rows[] = {
      {10, 20, "Alpha", "$0 for Alpha #0", "Quill"},          {110, 20, "Beta", "$1,500 for Beta #1", "Rook"},
      {10, 70, "Gamma", "$20 for Gamma #2", "Sable"},         {110, 70, "Delta", "$1,234,567 for Delta #3", "Tern"},
      {10, 120, "Epsilon", "$-3,000 for Epsilon #4", "Umber"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string id = "Grid.Item" + std::to_string(i);
    const Scene::Handle row = scene.Find(id);
    ASSERT_NE(row, Scene::kNone);
    // The heading holds child slot 0, so row i is in slot i + 1, which shows that rows take the
    // template's place in table order.
    EXPECT_EQ(grid.children[static_cast<size_t>(i) + 1], row);
    const Element& e = scene.Get(row);
    EXPECT_EQ(e.rect, (Rect{rows[i].x, rows[i].y, 90, 40}));
    EXPECT_EQ(e.text, rows[i].name);
    EXPECT_EQ(e.command, "Pick.It");
    // The template's num is the text "{i}"; once filled, it must count as the number i for this
    // lookup to succeed.
    ASSERT_NE(scene.FindComponent("Pick", i), nullptr);
    EXPECT_EQ(scene.FindComponent("Pick", i)->element, row);
    // Only the row itself moves; its children keep their places inside it.
    const Element& price = scene.Get(scene.Find(id + ".Price"));
    EXPECT_EQ(price.rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(price.text, rows[i].price);
    EXPECT_EQ(scene.Get(scene.Find(id + ".Company")).text, rows[i].company);
  }
}

// No tables are passed, since counted rows need none. Only {i} is replaced: a brace followed by a
// space, an empty pair and a brace that is never closed all stay as text, inside a row and outside
// one.
TEST(LayoutTemplate, CountedRowsAndBracesThatAreText) {
  const Scene scene = ParseLayout(WithElements(R"(
    {"id": "L", "kind": "list", "children": [
      {"id": "L.Row{i}", "kind": "label", "each": {"count": 3, "step": [0, 10]}, "text": "{ {i} } {not a placeholder"}
    ]},
    {"id": "Plain", "kind": "label", "text": "{ } and {} stay"})"),
                                  "count.json");
  for (int i = 0; i < 3; ++i) {
    const Element& e = scene.Get(scene.Find("L.Row" + std::to_string(i)));
    EXPECT_EQ(e.text, "{ " + std::to_string(i) + " } {not a placeholder");
    // The template has no rect, so its rows start from 0 and the step alone places them: row 2 is
    // at y = 20.
    EXPECT_EQ(e.rect.y, 10.0f * static_cast<float>(i));
  }
  EXPECT_EQ(scene.Get(scene.Find("Plain")).text, "{ } and {} stay");
}

TEST(LayoutTemplate, RefusalsNameTheFileTheElementAndTheFault) {
  const LayoutInputs inputs{{}, &kTables};
  // Builds a panel holding one template, R{i}, with the given keys added, so each case shows only
  // the part that is at fault.
  const auto row = [](const std::string& keys) {
    return WithElements(R"({"id": "P", "kind": "panel", "children": [{"id": "R{i}", "kind": "label", )" + keys +
                        "}]}");
  };
  // The id expected in a message tells when the fault is found. A bad "each" is named by the
  // template's own id, R{i}, before any row exists; a bad placeholder is named by the row being
  // filled. Short runs out at R1, and R2 is the first row whose Records entry, "Sable", lacks
  // field 1.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      {"unknown table", row(R"("each": {"table": "Nope"})"), {"\"R{i}\"", "unknown table", "\"Nope\""}},
      {"unknown table in a text", row(R"("each": {"count": 2}, "text": "{Nope}")"), {"\"R0\"", "{Nope}", "\"Nope\""}},
      {"{name} in counted rows", row(R"("each": {"count": 2}, "text": "{name}")"), {"\"R0\"", "{name}", "table"}},
      {"placeholder in a text outside a row",
       WithElements(R"({"id": "T", "kind": "label", "text": "Hello {name}"})"),
       {"\"T\"", "{name}", "outside a repeated row"}},
      {"placeholder in an id outside a row",
       WithElements(R"({"id": "T{Names}", "kind": "label"})"),
       {"T{Names}", "outside a repeated row"}},
      {"a table too short for the rows", row(R"("each": {"table": "Names"}, "text": "{Short}")"),
       {"\"R1\"", "{Short}", "1 entries", "row 1"}},
      {"a missing field", row(R"("each": {"table": "Records"}, "text": "{name|1}")"), {"\"R2\"", "Sable", "field 1"}},
      {"N0 of a text", row(R"("each": {"table": "Records"}, "text": "{name|1:N0}")"),
       {"\"R0\"", "10,20", "whole number"}},
      {"unknown format", row(R"("each": {"table": "Names"}, "text": "{name:C2}")"), {"\"R0\"", "C2"}},
      {"bad field number", row(R"("each": {"table": "Names"}, "text": "{name|x}")"), {"\"R0\"", "field"}},
      {"neither table nor count", row(R"("each": {"columns": 2})"), {"\"R{i}\"", "table", "count"}},
      {"both table and count", row(R"("each": {"table": "Names", "count": 2})"), {"\"R{i}\"", "table", "count"}},
      {"unknown key in each", row(R"("each": {"table": "Names", "colums": 2})"), {"\"R{i}\"", "\"colums\""}},
      {"zero columns", row(R"("each": {"table": "Names", "columns": 0})"), {"\"R{i}\"", "columns"}},
      {"a step of one number", row(R"("each": {"table": "Names", "step": [5]})"), {"\"R{i}\"", "step"}},
      {"each is not an object", row(R"("each": "Names")"), {"\"R{i}\"", "each"}},
      {"a row template inside a row",
       WithElements(R"({"id": "R{i}", "kind": "panel", "each": {"count": 2}, "children": [
         {"id": "R{i}.S{i}", "kind": "label", "each": {"count": 2}}]})"),
       {"R{i}.S{i}", "inside a repeated row"}},
      {"a repeated list's row is a template too",
       WithElements(R"({"id": "L", "kind": "list", "repeat": 2, "children": [
         {"id": "R{i}", "kind": "label", "each": {"count": 2}}]})"),
       {"\"R{i}\"", "each"}},
  };
  for (const auto& c : cases) {
    const std::string error = LoadError(c.text, inputs);
    // A case that loads ends the whole test here, while a wrong message below lets the remaining
    // cases run.
    ASSERT_FALSE(error.empty()) << c.what << ": loaded";
    // A search that may match only at position 0 is a test for a prefix: the message must open
    // with the source name passed to ParseLayout.
    EXPECT_EQ(error.rfind("test-layout.json: ", 0), 0u) << c.what << ": " << error;
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
  }
  // With no tables given and no tables file named, a table row says so.
  EXPECT_NE(LoadError(row(R"("each": {"table": "Names"})"), {}).find("names no \"tables\" file"), std::string::npos);
}

// The path under "tables" is taken from the layout's own folder. The same layout is loaded with
// its file, then with the caller's tables once the file is gone, then with neither.
TEST(LayoutTemplate, TablesComeFromTheLayoutsFileUnlessTheCallerGivesThem) {
  testing::ScratchDir dir;
  WriteFile(dir / "layout.json", R"({"tables": "data/tables.json", "elements": [
      {"id": "L", "kind": "list", "children": [{"id": "L.{i}", "kind": "label", "each": {"table": "Names"},
                                                "text": "{name}: {Pay:N0}"}]}]})");
  // Size and Mixed are there to be left out: a table that does not fit is passed over and does not
  // make the whole file fail.
  WriteFile(dir / "data/tables.json", R"({"Names": ["Ann", "Bo"], "Pay": [1000, 25], "Size": 3,
                                         "Mixed": ["a", 1.5]})");
  const Scene fromFile = LoadLayout(dir / "layout.json");
  EXPECT_EQ(fromFile.Get(fromFile.Find("L.0")).text, "Ann: 1,000");
  EXPECT_EQ(fromFile.Get(fromFile.Find("L.1")).text, "Bo: 25");
  EXPECT_EQ(fromFile.Find("L.2"), Scene::kNone);

  const LayoutTables tables = ReadLayoutTables(dir / "data/tables.json");
  EXPECT_EQ(tables.count("Size"), 0u);   // not an array
  EXPECT_EQ(tables.count("Mixed"), 0u);  // not texts and whole numbers
  ASSERT_EQ(tables.count("Pay"), 1u);
  // Whole numbers are kept as their digits in text, the same form as the Amount table above, which
  // is what N0 turns into "1,000".
  EXPECT_EQ(tables.at("Pay"), (std::vector<std::string>{"1000", "25"}));

  // The caller's tables stand in for the file, which is then not read at all.
  std::filesystem::remove(dir / "data/tables.json");
  const LayoutTables given = {{"Names", {"Cy"}}, {"Pay", {"7"}}};
  // The empty first member means no panel table is checked; the second hands over the tables. One
  // name gives one row, so L.1 must not exist.
  const Scene fromCaller = LoadLayout(dir / "layout.json", {{}, &given});
  EXPECT_EQ(fromCaller.Get(fromCaller.Find("L.0")).text, "Cy: 7");
  EXPECT_EQ(fromCaller.Find("L.1"), Scene::kNone);
  try {
    LoadLayout(dir / "layout.json");
    ADD_FAILURE() << "loaded without its tables file";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("tables.json"), std::string::npos) << e.what();
  }
  // The elements are empty and no t.json is ever written, so the refusal must come from the path
  // itself and not from a missing file or an unknown table.
  WriteFile(dir / "escape.json", R"({"tables": "../t.json", "elements": []})");
  try {
    LoadLayout(dir / "escape.json");
    ADD_FAILURE() << "read tables outside the content folder";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("inside the content folder"), std::string::npos) << e.what();
  }
}

TEST(LayoutPanelTable, ALayoutWhosePanelListDiffersIsRefusedNamingBoth) {
  constexpr std::array<std::string_view, 3> kWant = {"A", "B", "C"};
  // D is a real panel element that the wanted list lacks, so the renamed and extra cases are
  // refused for the list alone and not for naming an element that does not exist.
  const std::string elements =
      R"({"id": "A", "kind": "panel"}, {"id": "B", "kind": "panel"}, {"id": "C", "kind": "panel"},
         {"id": "D", "kind": "panel"})";
  // The message is expected to start from the first place that differs. For A, C, B that is
  // panels[1], which has "C" where "B" is wanted, and it also names panels[2], where "B" went. In
  // the renamed case "B" is nowhere in the list, and the message says so.
  const struct {
    const char* what;
    std::string panels;
    std::vector<std::string> mentions;  // empty: loads
  } cases[] = {
      {"the same list", R"("A", "B", "C")", {}},
      {"two swapped", R"("A", "C", "B")", {"panels[1]", "\"C\"", "\"B\"", "panels[2]"}},
      {"one renamed", R"("A", "D", "C")", {"panels[1]", "\"D\"", "\"B\"", "does not list it"}},
      {"one short", R"("A", "B")", {"panels", "2 panels", "3", "\"C\""}},
      {"one extra", R"("A", "B", "C", "D")", {"panels", "4 panels", "3", "\"D\""}},
      {"not text", R"("A", 5, "C")", {"panels[1]", "\"B\""}},
  };
  for (const auto& c : cases) {
    const std::string error = LoadError(WithElements(elements, c.panels), {kWant, nullptr});
    if (c.mentions.empty()) {
      EXPECT_EQ(error, "") << c.what;
      continue;
    }
    ASSERT_FALSE(error.empty()) << c.what << ": loaded";
    EXPECT_EQ(error.rfind("test-layout.json: ", 0), 0u) << c.what << ": " << error;
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
  }
  // Here the key is absent altogether. A caller with a panel table must get a refusal that names
  // "panels".
  EXPECT_NE(LoadError(R"({"elements": []})", {kWant, nullptr}).find("\"panels\""), std::string::npos);
  // A caller without a panel table takes the layout's list as it stands.
  EXPECT_EQ(LoadError(WithElements(elements, R"("C", "A")"), {}), "");
}

TEST(LayoutPanelTable, TheRealLayoutMatchesThePanelTableAndASwapIsRefused) {
  const Scene scene = LoadLayout(kContent / "layout.json", {panel::kPanelNames, nullptr});
  ASSERT_EQ(scene.panels.size(), panel::kPanelNames.size());
  for (size_t i = 0; i < panel::kPanelNames.size(); ++i) {
    EXPECT_EQ(scene.Get(scene.panels[i]).id, panel::kPanelNames[i]);
  }
  // The panel constants are used as indexes into scene.panels, so the order of the list matters as
  // much as its names.
  EXPECT_EQ(scene.Get(scene.panels[static_cast<size_t>(panel::kPets)]).id, "PetsPanel");

  ContentCopy copy;
  nlohmann::json layout = copy.Read("layout.json");
  // Only the list's order changes. Both panel elements stay in the layout, so every listed name
  // can still be found.
  std::swap(layout["panels"][panel::kPets], layout["panels"][panel::kBoats]);
  copy.Write("layout.json", layout);
  // Loaded alone the swapped layout is well formed; against the panel table it is refused, and so is the game.
  EXPECT_NO_THROW(LoadLayout(copy.Layout()));
  std::string error;
  try {
    LoadLayout(copy.Layout(), {panel::kPanelNames, nullptr});
  } catch (const ContentError& e) {
    error = e.what();
  }
  // 23 and 25 are the swapped positions written out as numbers, so this line must follow if the
  // panel table is reordered.
  for (const std::string m : {"layout.json", "panels[23]", "\"PetsPanel\"", "\"BoatsPanel\"", "panels[25]"}) {
    EXPECT_NE(error.find(m), std::string::npos) << error;
  }
  GameOptions options;
  options.contentDir = copy.dir / "content";
  options.dataDir = copy.dir / "data";
  options.configDir = copy.dir / "config";
  try {
    // The refusal has to come out of the constructor itself; getting past it is the failure.
    Game game(options);
    ADD_FAILURE() << "the game started with a swapped panel table";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("\"BoatsPanel\""), std::string::npos) << e.what();
  }
}

// The catalogue's rows reach the layout without an edit of it: a new food choice brings its row.
TEST(LayoutTemplate, ACatalogueChangeNeedsNoLayoutEdit) {
  ContentCopy copy;
  nlohmann::json cat = copy.Read("catalogue.json");
  // These three arrays run in parallel, one entry per food, so all three must grow together. With
  // one left short, filling row 7 would be refused as a table too short for its rows.
  cat["Names_Food"].push_back("Rooftop Grill");
  cat["Food_Amount"].push_back(45000);
  cat["Food_Followers"].push_back(4500);
  cat["Names_Jobs"][3] = "Night Porter";
  copy.Write("catalogue.json", cat);
  const Scene scene = LoadLayout(copy.Layout());
  ASSERT_NE(scene.Find("FoodPanel.Food7"), Scene::kNone);
  EXPECT_EQ(scene.Get(scene.Find("FoodPanel.Food7.Name")).text, "Rooftop Grill");
  EXPECT_EQ(scene.Get(scene.Find("FoodPanel.Food7.Info")).text, "$45,000 / month, +4,500 followers");
  // The new row continues the grid by the template's step of 116, with no position written for it
  // anywhere.
  EXPECT_EQ(scene.Get(scene.Find("FoodPanel.Food7")).rect.y, scene.Get(scene.Find("FoodPanel.Food6")).rect.y + 116);
  ASSERT_NE(scene.FindComponent("FoodSelect", 7), nullptr);
  EXPECT_EQ(scene.Get(scene.Find("JobsPanel.Job3")).text, "Night Porter");

  // The game makes the same rows from the catalogue it has loaded.
  GameOptions options;
  options.contentDir = copy.dir / "content";
  options.dataDir = copy.dir / "data";
  options.configDir = copy.dir / "config";
  Game game(options);
  // Stops the test when the sizes differ, because the loop uses one handle, from 0 to Size() - 1,
  // in both scenes.
  ASSERT_EQ(game.scene.Size(), scene.Size());
  for (size_t i = 0; i < scene.Size(); ++i) {
    const Element& a = scene.Get(static_cast<Scene::Handle>(i));
    const Element& b = game.scene.Get(static_cast<Scene::Handle>(i));
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.text, b.text) << a.id;
    EXPECT_EQ(a.rect, b.rect) << a.id;
  }
}

// std::system returns a wait status, not an exit code, so it is unpacked here. A command that did
// not exit normally gives -1, which matches no exit code.
int RunShell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep the shell from splitting a path at spaces or expanding its signs. The path
// must not hold a single quote itself.
std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The panel files the generator writes are what is committed: regenerate them and compare.
TEST(GeneratedLayout, CommittedPanelFilesMatchTheGenerator) {
  const std::filesystem::path root = kContent.parent_path();
  testing::ScratchDir out;
  std::filesystem::create_directories(out / "content/panels");
  // The generator reads the source tree and writes into the scratch folder, so the committed files
  // are left alone. Only its standard output is dropped; its error text still reaches the test
  // log.
  ASSERT_EQ(RunShell("python3 " + Quote(root / "tools/make-screen-panels.py") + " " + Quote(root) + " " +
                Quote(out.path()) + " > /dev/null"),
            0)
      << "tools/make-screen-panels.py failed (is python3 installed?)";
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(out / "content")) {
    if (!entry.is_regular_file()) continue;
    // The path below the scratch folder, such as content/panels/x.json, is also the committed
    // file's path below the root.
    const std::filesystem::path rel = std::filesystem::relative(entry.path(), out.path());
    // It writes only files it owns: never the hand-edited layout or panels.
    EXPECT_EQ(rel.parent_path(), "content/panels") << rel.string();
    EXPECT_NE(rel.filename(), "career.json");
    EXPECT_NE(rel.filename(), "home.json");
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(root / rel))
        << rel.string() << " differs from what tools/make-screen-panels.py writes; run it and commit the result";
    ++compared;
  }
  // Without this floor, a generator that wrote nothing would pass, since the loop would have
  // nothing to compare.
  EXPECT_GE(compared, 7);
}

struct IdsRun {
  int status;
  std::vector<std::string> lines;
};

// Error output is joined to standard output, so a refusal shows up in lines like a listing. The
// arguments go through the shell unquoted. The status stays -1 if the program could not be started
// or did not exit normally.
IdsRun RunIds(const std::string& args) {
  const std::string cmd = std::string(VANTOREL_IDS_BIN) + " " + args + " 2>&1";
  IdsRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::string out;
  char buf[4096];
  // The output is read to its end before pclose, which waits for the program and gives its status.
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
  return r;
}

// vantorel-ids lists what the game's own loader builds: every id in draw order, made rows included, with the
// kind, the panel index, the command and the component the console's `press` and `call` use.
TEST(ListIds, ListsThePanelTheGameBuildsWithItsRows) {
  const IdsRun byIndex = RunIds("--panel 16");
  ASSERT_EQ(byIndex.status, 0);
  ASSERT_FALSE(byIndex.lines.empty());
  EXPECT_EQ(byIndex.lines[0], "CarsPanel  [panel, panel 16]");
  EXPECT_EQ(RunIds("--panel CarsPanel").lines, byIndex.lines);
  // Rows count from 0, so Row1 is the second, and its component carries the same number. The
  // leading spaces are part of the match, as whole lines are compared.
  const std::string secondRow = "    CarsPanel.Row1  [button]  -> CarsSelect.PurchaseCar  (CarsSelect 1)";
  EXPECT_NE(std::find(byIndex.lines.begin(), byIndex.lines.end(), secondRow), byIndex.lines.end());
  // As many rows as the catalogue has cars.
  size_t rows = 0;
  // Each match adds 1. The opening bracket and the closing space limit the count to the component
  // column, so "CarsSelect.PurchaseCar" in the command does not count.
  for (const std::string& line : byIndex.lines) rows += line.find("(CarsSelect ") != std::string::npos;
  const GameSystems catalogue = LoadCatalogue(kContent / "catalogue.json");
  EXPECT_EQ(rows, catalogue.Names_Cars.size());
}

TEST(ListIds, APatternKeepsTheIdsHoldingItWhateverTheCase) {
  // The pattern is in lower case, while the ids come back in their own. It may match anywhere in
  // an id, so a row's children, which carry its id as a prefix, are kept too.
  const IdsRun r = RunIds("carspanel.row1");
  ASSERT_EQ(r.status, 0);
  ASSERT_FALSE(r.lines.empty());
  for (const std::string& line : r.lines) EXPECT_NE(line.find("CarsPanel.Row1"), std::string::npos) << line;
}

TEST(ListIds, AnUnknownPanelIsRefusedWithTheRange) {
  // One is a number past the end of the table and the other a name it lacks; both must get the
  // same wording.
  for (const char* panel : {"99", "NoSuchPanel"}) {
    const IdsRun r = RunIds(std::string("--panel ") + panel);
    EXPECT_EQ(r.status, 1) << panel;
    // Must stop the test on failure, since the next line reads lines[0]. The range in that line is
    // written out, so it changes with the size of the panel table.
    ASSERT_EQ(r.lines.size(), 1u) << panel;
    EXPECT_EQ(r.lines[0], std::string("vantorel-ids: no panel ") + panel + " (the table holds 0 to 42)");
  }
}

}  // namespace
}  // namespace vantorel
