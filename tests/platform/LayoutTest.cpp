/*
 * Checks how JSON layout text becomes a Scene, and what the ContentError says when it cannot.
 * Apart from the last test, which goes through LoadLayout and real files, text is handed straight
 * to ParseLayout with a file name that serves as a label in messages. WithElements wraps element
 * objects in a valid canvas so that a case holds just the part under test, and LoadError turns the
 * throw into a string that can be searched. Successful loads are read back through Find and Get;
 * refusals are matched by fragments of the message, which leaves its other wording free to change.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Layout.h"

namespace vantorel {
namespace {

// Layout text from a list of element objects (JSON), with no panel table.
std::string WithElements(const std::string& elements, const std::string& extra = "") {
  // `extra` lands inside the "panels" array, so it must be a comma-separated run of quoted ids
  // such as "P", "Gone"; left out, the array is empty. Several elements are joined by commas in
  // the same way by the caller.
  return R"({"canvas": {"width": 800, "height": 1422}, "panels": [)" + extra + R"(], "elements": [)" +
         elements + "]}";
}

// The message of the ContentError that parsing `text` throws, or "" if it loads.
std::string LoadError(const std::string& text) {
  try {
    // Only ContentError is caught below. Any other exception leaves this function and fails the
    // calling test, so a refusal by the wrong type cannot pass as a good one.
    ParseLayout(text, "test-layout.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

// One fixture sets every kind of property once, and leaves some out elsewhere so that their
// defaults can be checked too.
TEST(Layout, BuildsTheTreeWithEveryProperty) {
  const Scene scene = ParseLayout(R"({
    "canvas": {"width": 800, "height": 1422},
    "panels": ["Home", "Cars"],
    "elements": [
      {"id": "Home", "kind": "panel", "rect": [0, 0, 800, 1422], "colour": "#0e131c", "children": [
        {"id": "Home.Title", "kind": "label", "rect": [20, 30, 400, 50], "text": "Cash", "fontSize": 32,
         "align": "left", "colour": "#ff800080", "style": "money"},
        {"id": "Home.Go", "kind": "button", "rect": [40, 1200, 720, 96], "text": "Next", "interactable": false,
         "command": "GamePlay.MoveToNextMonth", "component": "BankBalance"},
        {"kind": "image", "picture": "coin", "rotation": 45},
        {"id": "Home.Amount", "kind": "input", "digitsOnly": true, "text": "100"}
      ]},
      {"id": "Cars", "kind": "panel", "shown": false, "children": [
        {"id": "Cars.List", "kind": "list", "contentWidth": 750, "contentHeight": 2000}
      ]}
    ]})",
                                  "fixture.json");
  EXPECT_EQ(scene.canvasWidth, 800);
  EXPECT_EQ(scene.canvasHeight, 1422);
  // Only the top-level elements are roots; the label, button, image, input and list hang below
  // them.
  ASSERT_EQ(scene.Roots().size(), 2u);
  // The panel table is resolved to handles and keeps the order of the "panels" array.
  EXPECT_EQ(scene.panels, (std::vector<Scene::Handle>{scene.Find("Home"), scene.Find("Cars")}));

  const Element& title = scene.Get(scene.Find("Home.Title"));
  EXPECT_EQ(title.kind, ElementKind::Label);
  EXPECT_EQ(title.parent, scene.Find("Home"));
  EXPECT_EQ(title.rect, (Rect{20, 30, 400, 50}));
  EXPECT_EQ(title.text, "Cash");
  EXPECT_EQ(title.fontSize, 32);
  EXPECT_EQ(title.align, "left");
  EXPECT_EQ(title.style, "money");
  // The colour is read as red, green, blue, alpha, each byte divided by 255: ff gives 1, 80 is 128
  // and gives 128/255, 00 gives 0, and the last 80 is the alpha.
  EXPECT_EQ(title.colour, (Colour{1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}));

  const Element& go = scene.Get(scene.Find("Home.Go"));
  EXPECT_EQ(go.kind, ElementKind::Button);
  EXPECT_FALSE(go.interactable);
  EXPECT_EQ(go.command, "GamePlay.MoveToNextMonth");
  // This must stop the test when it fails: the value is an index, and a negative one would turn
  // into a huge size_t in the next line.
  ASSERT_GE(go.component, 0);
  const Component& bank = scene.Components()[static_cast<size_t>(go.component)];
  EXPECT_EQ(bank.className, "BankBalance");
  // A component written as a bare string is just the class name, and its num is then 0. The object
  // form with "class" and "num" is covered by the repeat test.
  EXPECT_EQ(bank.num, 0);
  EXPECT_EQ(bank.element, scene.Find("Home.Go"));

  // The image has no id and so cannot be found by name; it is reached by position, as the third
  // child of Home.
  const Element& image = scene.Get(scene.Get(scene.Find("Home")).children[2]);
  EXPECT_EQ(image.picture, "coin");
  EXPECT_EQ(image.rotation, 45);
  EXPECT_TRUE(image.shown);
  EXPECT_EQ(image.colour, Colour{});  // white unless given

  EXPECT_TRUE(scene.Get(scene.Find("Home.Amount")).digitsOnly);
  EXPECT_FALSE(scene.Get(scene.Find("Cars")).shown);
  EXPECT_EQ(scene.Get(scene.Find("Cars.List")).contentHeight, 2000);
}

// The placeholder {i} counts from 0 and is replaced in the row's id, text and component num, and
// in the ids of its descendants. The quoted "{i}" in "num" must come out as a number.
TEST(Layout, RepeatMakesNumberedRowsFromOneTemplate) {
  const Scene scene = ParseLayout(WithElements(R"(
    {"id": "Jobs", "kind": "list", "repeat": 3, "children": [
      {"id": "Jobs.Row{i}", "kind": "button", "text": "Job {i}", "command": "JobSelect.ChangeJob",
       "component": {"class": "JobSelect", "num": "{i}"}, "children": [
        {"id": "Jobs.Row{i}.Pay", "kind": "label", "text": "pay"},
        {"id": "Jobs.Row{i}.Badge", "kind": "image", "component": {"class": "Badge", "num": 9}}
      ]}
    ]})"),
                                  "jobs.json");
  const Element& list = scene.Get(scene.Find("Jobs"));
  // The rows stand directly under the list in number order, and the template leaves no fourth
  // child behind.
  ASSERT_EQ(list.children.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const std::string id = "Jobs.Row" + std::to_string(i);
    const Scene::Handle row = scene.Find(id);
    ASSERT_NE(row, Scene::kNone) << id;
    EXPECT_EQ(list.children[static_cast<size_t>(i)], row);
    EXPECT_EQ(scene.Get(row).text, "Job " + std::to_string(i));
    EXPECT_EQ(scene.Get(scene.Find(id + ".Pay")).parent, row);
    const Component* job = scene.FindComponent("JobSelect", i);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->element, row);
  }
  // Each of the 3 rows brings two components, a JobSelect on the button and a Badge on the image
  // below it, which makes 6.
  EXPECT_EQ(scene.Components().size(), 6u);  // fixed nums stay as written
  // All three badges carry num 9, so the lookup has to settle on the first one added, which
  // belongs to row 0.
  EXPECT_EQ(scene.FindComponent("Badge", 9)->element, scene.Find("Jobs.Row0.Badge"));
}

TEST(Layout, RefusalsNameTheFileTheElementAndTheFault) {
  // An element without an id is named by its path of zero-based positions, such as
  // elements[0].children[1]. The nested repeat is reported as "R0", not "R{i}", because the first
  // row's number is already filled in when the inner list is reached. A template id without {i}
  // shows up as a duplicate, since the second row yields the same id as the first.
  const struct {
    const char* what;
    std::string text;
    // Fragments that must all be in the message, in no particular order. The escaped quotes are
    // part of the search, so "\"A\"" is not satisfied by a stray letter A.
    std::vector<std::string> mentions;
  } cases[] = {
      {"unknown kind", WithElements(R"({"id": "A", "kind": "slider"})"), {"\"A\"", "slider"}},
      {"missing kind", WithElements(R"({"id": "A"})"), {"\"A\"", "kind"}},
      {"unknown keys",
       WithElements(R"({"id": "A", "kind": "label", "colr": "#ffffff", "txt": "x"})"),
       {"\"A\"", "\"colr\"", "\"txt\""}},
      {"unnamed element is named by its path",
       WithElements(
           R"({"id": "P", "kind": "panel", "children": [{"kind": "label"}, {"kind": "label", "bold": 1}]})"),
       {"elements[0].children[1]", "\"bold\""}},
      {"duplicate id",
       WithElements(
           R"({"id": "P", "kind": "panel", "children": [{"id": "X", "kind": "label"}]}, {"id": "X", "kind": "button"})"),
       {"\"X\"", "duplicate", "elements[0].children[0]"}},
      {"bad colour: short",
       WithElements(R"({"id": "A", "kind": "label", "colour": "#fff"})"),
       {"\"A\"", "#fff"}},
      {"bad colour: not hex",
       WithElements(R"({"id": "A", "kind": "label", "colour": "#12345g"})"),
       {"#12345g"}},
      {"bad colour: no hash",
       WithElements(R"({"id": "A", "kind": "label", "colour": "ffffff"})"),
       {"ffffff"}},
      {"command on a label",
       WithElements(R"({"id": "A", "kind": "label", "command": "GamePlay.MoveToNextMonth"})"),
       {"\"A\"", "command", "label"}},
      {"panel table names a label",
       WithElements(R"({"id": "L", "kind": "label"})", R"("L")"),
       {"panels[0]", "\"L\"", "label"}},
      {"panel table names a missing id",
       WithElements(R"({"id": "P", "kind": "panel"})", R"("P", "Gone")"),
       {"panels[1]", "\"Gone\""}},
      {"rect of three numbers",
       WithElements(R"({"id": "A", "kind": "label", "rect": [1, 2, 3]})"),
       {"\"A\"", "rect"}},
      {"negative size",
       WithElements(R"({"id": "A", "kind": "label", "rect": [0, 0, -5, 10]})"),
       {"\"A\"", "rect"}},
      {"wrong type", WithElements(R"({"id": "A", "kind": "label", "shown": "yes"})"), {"\"A\"", "shown"}},
      {"bad align", WithElements(R"({"id": "A", "kind": "label", "align": "middle"})"), {"\"A\"", "middle"}},
      {"{i} outside a repeat", WithElements(R"({"id": "Row{i}", "kind": "label"})"), {"Row{i}", "repeat"}},
      {"num {i} outside a repeat",
       WithElements(R"({"id": "B", "kind": "button", "component": {"class": "C", "num": "{i}"}})"),
       {"\"B\"", "{i}"}},
      {"component with unknown key",
       WithElements(R"({"id": "B", "kind": "button", "component": {"class": "C", "nums": 1}})"),
       {"\"B\"", "\"nums\""}},
      {"repeat without a template",
       WithElements(R"({"id": "L", "kind": "list", "repeat": 2})"),
       {"\"L\"", "one child"}},
      {"repeat on a panel",
       WithElements(R"({"id": "P", "kind": "panel", "repeat": 2, "children": [{"kind": "label"}]})"),
       {"\"P\"", "repeat"}},
      {"nested repeat",
       WithElements(R"({"id": "L", "kind": "list", "repeat": 2, "children": [
         {"id": "R{i}", "kind": "list", "repeat": 2, "children": [{"kind": "label"}]}]})"),
       {"\"R0\"", "repeat"}},
      {"repeat template without {i}",
       WithElements(
           R"({"id": "L", "kind": "list", "repeat": 2, "children": [{"id": "Row", "kind": "label"}]})"),
       {"\"Row\"", "duplicate"}},
      {"unknown top-level key", R"({"elements": [], "panel": []})", {"\"panel\""}},
      {"no elements", R"({"canvas": {"width": 800, "height": 1422}})", {"elements"}},
      {"bad canvas", R"({"canvas": {"width": 0, "height": 1422}, "elements": []})", {"canvas", "width"}},
      {"not JSON", "{\"elements\": [", {"not valid JSON"}},
      {"not an object", "[1, 2]", {"object"}},
  };
  for (const auto& c : cases) {
    const std::string error = LoadError(c.text);
    // An empty string means the text loaded, and there is no message left to examine.
    ASSERT_FALSE(error.empty()) << c.what << ": loaded";
    // A result of 0 from rfind with start position 0 means that the message begins with the file
    // name, not merely that it contains it.
    EXPECT_EQ(error.rfind("test-layout.json: ", 0), 0u) << c.what << ": " << error;
    for (const std::string& m : c.mentions)
      EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Layout, DeeplyNestedElementsAreRefusedNotOverflowed) {
  std::string text = R"({"kind": "panel"})";
  // Each pass wraps the text in one more panel, so 200 passes around the innermost one give 201
  // levels. The parser has to give up with a ContentError before its nesting exhausts the stack.
  for (int i = 0; i < 200; ++i) text = R"({"kind": "panel", "children": [)" + text + "]}";
  EXPECT_NE(LoadError(WithElements(text)).find("nested too deeply"), std::string::npos);
}

TEST(Layout, LoadLayoutReadsAFileAndNamesAMissingOne) {
  // The process id keeps test programs that run at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantorel-layout-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "small.json";
  {
    // The block closes the stream, which flushes the text to disk before LoadLayout opens the
    // file.
    std::ofstream out(file);
    out << WithElements(R"({"id": "Only", "kind": "panel"})");
  }
  EXPECT_NE(LoadLayout(file).Find("Only"), Scene::kNone);

  try {
    LoadLayout(dir / "missing.json");
    // FAIL records the failure and returns; it does not throw a ContentError, so the handler below
    // cannot swallow it.
    FAIL() << "no throw";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos) << e.what();
  }
  {
    // Opening the stream again truncates the file, so the faulty layout replaces the good one
    // under the same name.
    std::ofstream out(file);
    out << WithElements(R"({"id": "Only", "kind": "knob"})");
  }
  try {
    LoadLayout(file);
    FAIL() << "no throw";
  } catch (const ContentError& e) {
    // A fault in the content must carry the full path that was passed in, since ParseLayout itself
    // knows only the name it is given.
    EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantorel
