/*
 * Turns a JSON layout into a Scene, or throws a ContentError that says where in which file the
 * fault is. LoadLayout reads the file and ParseLayout runs one Loader over its text, which loads
 * the canvas, then the tables, then the elements, and last the panels. That order matters: row
 * templates look up tables while elements are built, and panels are found by the ids of elements
 * already in the scene. Elements are built depth first, parent before children, and a row template
 * goes through LoadElement once per row with its placeholders filled. The scene, the ids seen so
 * far and the current file name are shared by the main file and its includes.
 */
#include "platform/Layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/Errors.h"
#include "platform/NumberFormat.h"

namespace vantorel {

namespace {

using nlohmann::json;

constexpr std::string_view kRowIndex = "{i}";
// Root elements have depth 0 and children one more, so this bounds the recursion through
// LoadElement and LoadEntry: a file nested deeper is refused before it can exhaust the stack.
constexpr int kMaxDepth = 64;
// Bounds the rows of a single template and its columns, which also keeps a row number well within
// the int of Row::index.
constexpr int64_t kMaxRepeat = 10000;

// A key that is not listed here makes the whole layout fail, so a new element property needs an
// entry here as well as the code in LoadElement that reads it.
constexpr std::array<std::string_view, 20> kElementKeys = {
    "id",    "kind",         "rect",          "shown",    "rotation",  "text",    "fontSize",
    "align", "colour",       "interactable",  "command",  "component", "picture", "digitsOnly",
    "style", "contentWidth", "contentHeight", "children", "repeat",    "each"};

// The row an element is made for: its number and, for rows drawn from a table, that table's entries.
struct Row {
  int index = 0;
  // Borrowed from the loader's tables, and null when the rows come from a plain count.
  const std::vector<std::string>* entries = nullptr;
};

// How a row template is repeated: how many rows, from which table, and where each row goes. Row i sits
// (i % columns) steps across and (i / columns) steps down from the template's own rect.
struct RowSet {
  int64_t count = 0;
  const std::vector<std::string>* entries = nullptr;
  // Used as a divisor, so it must stay at least 1; ReadEach checks that, and "repeat" keeps this
  // default.
  int64_t columns = 1;
  float stepX = 0;
  float stepY = 0;
};

std::optional<ElementKind> KindFromName(std::string_view name) {
  // Asks KindName for the spelling of each kind, so names are not written twice. A kind left out
  // of this list cannot be used in a layout.
  for (ElementKind k : {ElementKind::Panel, ElementKind::Label, ElementKind::Button, ElementKind::Image,
                        ElementKind::InputField, ElementKind::List}) {
    if (KindName(k) == name) return k;
  }
  return std::nullopt;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Colour> ParseColour(std::string_view text) {
  // Checking the length first makes text[0] and both digits of each pair readable in the loop
  // without further tests.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so the six-digit form is opaque. "#ff8000" fills three channels with 1,
  // 128/255 (about 0.5) and 0; a fourth pair would replace the alpha.
  std::array<float, 4> channels = {1, 1, 1, 1};
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// The bar and the colon belong to the token, so that a field number and a format are taken in
// together with the name.
bool IsTokenChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '|' ||
         c == ':';
}

// The placeholder starting at text[at] ('{'): its length up to and with the '}', or 0 when the brace is text.
size_t PlaceholderLength(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && IsTokenChar(text[end])) ++end;
  // In "{i}" the scan stops at index 2, on the closing brace, and the length is 3. "{}" has no
  // name, "{a b}" stops at the space and "{abc" runs off the end, so these give 0.
  if (end == at + 1 || end >= text.size() || text[end] != '}') return 0;
  return end - at + 1;
}

// Field k of a record "a|b|c".
std::optional<std::string_view> Field(std::string_view record, size_t k) {
  // Each turn cuts off one field and its bar: for "a|b|c" and k = 1 the rest is "b|c", which gives
  // "b". An empty field comes back as empty text; only too few bars give nullopt. The result is a
  // view into the caller's text.
  for (size_t i = 0; i < k; ++i) {
    const size_t bar = record.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    record.remove_prefix(bar + 1);
  }
  return record.substr(0, record.find('|'));
}

std::filesystem::path InsidePath(const std::filesystem::path& baseDir, const std::filesystem::path& rel) {
  // Compares whole path components, so "a..b.json" is allowed while "x/../y.json" is refused even
  // though it would end up inside. An empty result means refused, which the callers test for.
  if (rel.empty() || rel.is_absolute() || std::find(rel.begin(), rel.end(), "..") != rel.end()) return {};
  return baseDir / rel;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

class Loader {
 public:
  // Keeps a reference to the inputs, so they must outlive the loader. The tables start as the
  // caller's, which may be null.
  Loader(const std::string& file, std::filesystem::path baseDir, const LayoutInputs& inputs)
      : file_(file), baseDir_(std::move(baseDir)), inputs_(inputs), tables_(inputs.tables) {}

  Scene Load(std::string_view text) {
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::parse_error& e) {
      throw ContentError(file_ + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw ContentError(file_ + ": the layout must be a JSON object");
    RejectUnknownKeys(doc, {"canvas", "panels", "tables", "elements"}, "the layout");

    if (doc.contains("canvas")) LoadCanvas(doc["canvas"]);
    // Before the elements, because a template's "each" and its placeholders look up their tables
    // while the rows are being made.
    if (doc.contains("tables")) LoadTablesFile(doc["tables"]);
    if (!doc.contains("elements") || !doc["elements"].is_array()) {
      throw ContentError(file_ + ": the layout needs an \"elements\" array");
    }
    const json& elements = doc["elements"];
    for (size_t i = 0; i < elements.size(); ++i) {
      const std::string where = "elements[" + std::to_string(i) + "]";
      if (elements[i].is_object() && elements[i].contains("include")) {
        LoadInclude(elements[i], where);
      } else {
        LoadEntry(elements[i], Scene::kNone, where, std::nullopt, 0);
      }
    }
    // After the elements, since a panel is listed by an id that has to be in the scene already.
    // The comparison with the caller's names comes first, so a list that has drifted from the
    // game's is reported as such rather than as an unknown element.
    if (doc.contains("panels")) {
      CheckPanelTable(doc["panels"]);
      LoadPanels(doc["panels"]);
    } else if (!inputs_.panelNames.empty()) {
      Fail("the layout", "needs a \"panels\" list: the game's panel table has " +
                             std::to_string(inputs_.panelNames.size()) + " panels");
    }
    // Moves the scene out of the member, which leaves the loader spent: one loader serves one
    // Load.
    return std::move(scene_);
  }

 private:
  // Being marked noreturn lets callers go on as if the check had passed, and lets ReadNum end with
  // it instead of a return.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + where + ": " + what);
  }

  void RejectUnknownKeys(const json& object, std::initializer_list<std::string_view> allowed,
                         const std::string& where) const {
    // Gathers the unknown keys before failing, so one run reports them together rather than one at
    // a time.
    std::string unknown;
    int count = 0;
    for (const auto& [key, value] : object.items()) {
      if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
      unknown += (count++ == 0 ? "" : ", ") + Quoted(key);
    }
    if (count == 1) Fail(where, "unknown key " + unknown);
    if (count > 1) Fail(where, "unknown keys " + unknown);
  }

  // {"include": "panels/career.json"} splices that file's root elements in at this place, so each subsystem's
  // panels can live in a file of their own. Paths are relative to the layout's folder and stay inside it;
  // an included file holds {"elements": [...]} and includes nothing further.
  void LoadInclude(const json& entry, const std::string& where) {
    RejectUnknownKeys(entry, {"include"}, where);
    if (!entry["include"].is_string()) Fail(where, "\"include\" must be a file name");
    const std::filesystem::path rel(entry["include"].get<std::string>());
    if (baseDir_.empty()) Fail(where, "includes are only read from a layout file");
    const std::filesystem::path path = InsidePath(baseDir_, rel);
    if (path.empty()) Fail(where, Quoted(rel.string()) + " must be a relative path inside the content folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(where, "cannot open included file " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    json doc;
    try {
      doc = json::parse(text.str());
    } catch (const json::parse_error& e) {
      throw ContentError(path.string() + ": not valid JSON: " + e.what());
    }
    if (inputs_.filesRead) inputs_.filesRead->emplace_back(path, text.str());
    const std::string outer = file_;
    // From here Fail names the included file, so the element paths it reports are counted within
    // that file. The name is put back after the last element; on a throw it is not, but then the
    // load is over.
    file_ = path.string();
    if (!doc.is_object()) Fail("the file", "must be a JSON object with an \"elements\" array");
    RejectUnknownKeys(doc, {"elements"}, "the file");
    if (!doc.contains("elements") || !doc["elements"].is_array()) Fail("the file", "needs an \"elements\" array");
    const json& elements = doc["elements"];
    for (size_t i = 0; i < elements.size(); ++i) {
      const std::string at = "elements[" + std::to_string(i) + "]";
      // Refusing nested includes keeps the depth at one, so files cannot include each other in a
      // circle.
      if (elements[i].is_object() && elements[i].contains("include")) Fail(at, "an included file cannot include another");
      // Goes into the same scene and the same table of ids as the main file, so an id must be
      // unique across the includes too.
      LoadEntry(elements[i], Scene::kNone, at, std::nullopt, 0);
    }
    file_ = outer;
  }

  void LoadCanvas(const json& canvas) {
    if (!canvas.is_object()) Fail("canvas", "must be an object with \"width\" and \"height\"");
    RejectUnknownKeys(canvas, {"width", "height"}, "canvas");
    // Once the canvas is given, both sizes are required. A layout without a canvas never gets here
    // and keeps the sizes a new Scene starts with.
    for (const char* key : {"width", "height"}) {
      if (!canvas.contains(key) || !canvas[key].is_number() || !(canvas[key].get<double>() > 0)) {
        Fail("canvas", std::string("\"") + key + "\" must be a positive number");
      }
    }
    scene_.canvasWidth = canvas["width"].get<float>();
    scene_.canvasHeight = canvas["height"].get<float>();
  }

  // {"tables": "catalogue.json"} or a list of such files: where row templates find their tables when the caller
  // gives none.
  void LoadTablesFile(const json& names) {
    const bool list = names.is_array() && !names.empty();
    if (!names.is_string() && !list) Fail("tables", "must be a file name or a list of them");
    // After the check of the names' type, so that a malformed entry is still reported when the
    // caller brings its own tables. The files are then not opened at all.
    if (tables_) return;  // the caller's tables stand in for the files
    if (baseDir_.empty()) Fail("tables", "tables are only read from a layout file");
    // A single name is wrapped in an array so that both forms share the loop.
    for (const json& name : list ? names : json::array({names})) {
      if (!name.is_string()) Fail("tables", "must be a file name or a list of them");
      const std::filesystem::path path = InsidePath(baseDir_, name.get<std::string>());
      if (path.empty()) {
        Fail("tables", Quoted(name.get<std::string>()) + " must be a relative path inside the content folder");
      }
      // Merging keeps the entry already there, so when two files define the same table the one
      // listed earlier wins.
      ownTables_.merge(ReadLayoutTables(path, inputs_.filesRead));
    }
    // Set only once all files are merged, since RowSet and Row hold pointers into these tables
    // while the elements load.
    tables_ = &ownTables_;
  }

  // The layout's panel list against the caller's panel table: same names, same order.
  void CheckPanelTable(const json& panels) const {
    const std::span<const std::string_view> want = inputs_.panelNames;
    // A "panels" value that is not an array is left for LoadPanels to report.
    if (want.empty() || !panels.is_array()) return;
    // An entry that is missing or not text reads as an empty name, which lets the comparison below
    // report it as a mismatch.
    const auto name = [&](size_t i) {
      return i < panels.size() && panels[i].is_string() ? panels[i].get<std::string>() : std::string();
    };
    // Tells a moved panel from a forgotten one. With a, b, c in the game's table and a, c in the
    // layout, the fault is at panels[1]: the layout has "c" where "b" belongs, and does not list
    // "b".
    const auto at = [&](std::string_view id) -> std::string {
      for (size_t k = 0; k < panels.size(); ++k) {
        if (name(k) == id) return "the layout lists it at panels[" + std::to_string(k) + "]";
      }
      return "the layout does not list it";
    };
    for (size_t i = 0; i < std::min(want.size(), panels.size()); ++i) {
      if (name(i) == want[i]) continue;
      Fail("panels[" + std::to_string(i) + "]", "the layout has " + Quoted(name(i)) +
                                                    " where the game's panel table has " + Quoted(want[i]) + " (" +
                                                    at(want[i]) + ")");
    }
    // The shared part matches by now, so just the lengths can differ, and the first name beyond
    // the shorter list is the one missing or extra.
    if (panels.size() < want.size()) {
      Fail("panels", "the layout lists " + std::to_string(panels.size()) + " panels, the game's panel table has " +
                         std::to_string(want.size()) + "; the first missing is " + Quoted(want[panels.size()]));
    }
    if (panels.size() > want.size()) {
      Fail("panels", "the layout lists " + std::to_string(panels.size()) + " panels, the game's panel table has " +
                         std::to_string(want.size()) + "; the first extra is " + Quoted(name(want.size())));
    }
  }

  void LoadPanels(const json& panels) {
    if (!panels.is_array()) Fail("panels", "must be an array of panel ids");
    for (size_t i = 0; i < panels.size(); ++i) {
      const std::string where = "panels[" + std::to_string(i) + "]";
      if (!panels[i].is_string()) Fail(where, "must be a panel id (text)");
      const std::string id = panels[i].get<std::string>();
      const Scene::Handle h = scene_.Find(id);
      if (h == Scene::kNone) Fail(where, Quoted(id) + " is not an element of the layout");
      const ElementKind kind = scene_.Get(h).kind;
      if (kind != ElementKind::Panel) {
        Fail(where, Quoted(id) + " is a " + std::string(KindName(kind)) + ", not a panel");
      }
      // Handles are kept in the order of the list. When the caller gave panel names,
      // CheckPanelTable has already matched them, so position i here is panel i of the game's
      // table.
      scene_.panels.push_back(h);
    }
  }

  // An element, or with "each" the rows made from it as a template.
  void LoadEntry(const json& j, Scene::Handle parent, const std::string& path, const std::optional<Row>& row,
                 int depth) {
    // Anything that is not an object also goes to LoadElement, which reports it. The row is passed
    // on, so the descendants of a repeated row can use its placeholders.
    if (!j.is_object() || !j.contains("each")) {
      LoadElement(j, parent, path, row, depth);
      return;
    }
    const std::string where = TemplateWhere(j, path);
    if (row) Fail(where, "a row template (\"each\") cannot sit inside a repeated row");
    LoadRows(j, parent, path, ReadEach(j["each"], where), depth);
  }

  void LoadRows(const json& tmpl, Scene::Handle parent, const std::string& path, const RowSet& rows, int depth) {
    for (int64_t i = 0; i < rows.count; ++i) {
      const Rect shift{static_cast<float>(i % rows.columns) * rows.stepX,
                       static_cast<float>(i / rows.columns) * rows.stepY, 0, 0};
      // Each row is read from the template anew, with its number in the path, as in
      // "elements[2]{i=7}", so a fault that depends on the row can be traced to it.
      LoadElement(tmpl, parent, path + "{i=" + std::to_string(i) + "}", Row{static_cast<int>(i), rows.entries},
                  depth, shift);
    }
  }

  std::string TemplateWhere(const json& j, const std::string& path) const {
    // Shows the id as written, placeholders and all, because no row has been chosen yet to fill
    // them from.
    if (j.contains("id") && j["id"].is_string() && !j["id"].get<std::string>().empty()) {
      return "element " + Quoted(j["id"].get<std::string>());
    }
    return "element at " + path;
  }

  // "each": {"table": NAME} or {"count": N}, with "columns" (1 unless given) and "step": [across, down].
  RowSet ReadEach(const json& each, const std::string& where) const {
    const std::string what = where + ": \"each\"";
    if (!each.is_object()) Fail(where, "\"each\" must be {\"table\": NAME} or {\"count\": N}");
    RejectUnknownKeys(each, {"table", "count", "columns", "step"}, what);
    RowSet rows;
    // Equal answers mean that both keys are there or neither is.
    if (each.contains("table") == each.contains("count")) {
      Fail(where, "\"each\" needs either a \"table\" or a \"count\"");
    }
    if (each.contains("table")) {
      if (!each["table"].is_string()) Fail(where, "\"each\": \"table\" must be a table name");
      rows.entries = &Table(each["table"].get<std::string>(), where);
      // An empty table is allowed and makes no rows.
      rows.count = static_cast<int64_t>(rows.entries->size());
    } else {
      const json& n = each["count"];
      if (!n.is_number_integer() || n.get<int64_t>() < 1) {
        Fail(where, "\"each\": \"count\" must be a whole number from 1 to " + std::to_string(kMaxRepeat));
      }
      rows.count = n.get<int64_t>();
    }
    // One check for both sources: a count beyond the limit, or a table with too many entries.
    if (rows.count > kMaxRepeat) Fail(where, "\"each\" makes more than " + std::to_string(kMaxRepeat) + " rows");
    if (each.contains("columns")) {
      const json& c = each["columns"];
      if (!c.is_number_integer() || c.get<int64_t>() < 1 || c.get<int64_t>() > kMaxRepeat) {
        Fail(where, "\"each\": \"columns\" must be a whole number from 1 to " + std::to_string(kMaxRepeat));
      }
      rows.columns = c.get<int64_t>();
    }
    // Without a step the rows all sit on the template's own rect. With one and no "columns", i % 1
    // is 0 and they simply run downwards.
    if (each.contains("step")) {
      const json& st = each["step"];
      // The comparisons are negated so that a value that is not a number would fail as well.
      // Negative steps are allowed, within a million either way.
      if (!st.is_array() || st.size() != 2 || !st[0].is_number() || !st[1].is_number() ||
          !(std::abs(st[0].get<double>()) <= 1e6) || !(std::abs(st[1].get<double>()) <= 1e6)) {
        Fail(where, "\"each\": \"step\" must be [across, down], two numbers");
      }
      rows.stepX = st[0].get<float>();
      rows.stepY = st[1].get<float>();
    }
    return rows;
  }

  // Returns a reference into the loaded tables, which the rows go on using, so the tables must not
  // change while elements are being built.
  const std::vector<std::string>& Table(std::string_view name, const std::string& where) const {
    if (!tables_) {
      Fail(where, "unknown table " + Quoted(name) + ": the layout names no \"tables\" file and none were given");
    }
    const auto it = tables_->find(name);
    if (it == tables_->end()) Fail(where, "unknown table " + Quoted(name));
    return it->second;
  }

  // Fills the placeholders of an id or a text: {i} the row's number, {name} its entry of the table it is made
  // from, {Table} that table's entry of the same row; "|k" picks field k of an entry "a|b|c" and ":N0" writes a
  // whole number with thousands separators ({Food_Amount:N0} -> "1,000"). A brace without a placeholder is text.
  std::string Fill(const std::string& text, const std::optional<Row>& row, const std::string& where,
                   const char* what) const {
    if (text.find('{') == std::string::npos) return text;
    std::string out;
    // Everything before this index has been written to the result. A brace that is only text is
    // skipped without moving it, so it is copied along with the next stretch.
    size_t done = 0;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
      const size_t len = PlaceholderLength(text, at);
      if (len == 0) continue;
      const std::string token = text.substr(at, len);
      if (!row) Fail(where, std::string(what) + " " + Quoted(text) + " uses " + token + " outside a repeated row");
      out.append(text, done, at - done);
      out += Placeholder(token, *row, where);
      done = at + len;
      // The search resumes at at + 1, which is just past the closing brace. It runs over the
      // original text, so braces inside a filled-in value are never expanded. For row 2 with the
      // entry "Rice", "Buy {name} x{i}" becomes "Buy Rice x2".
      at = done - 1;
    }
    out.append(text, done);
    return out;
  }

  std::string Placeholder(const std::string& token, const Row& row, const std::string& where) const {
    std::string_view inner(token);
    inner = inner.substr(1, inner.size() - 2);
    std::string_view format;
    // The format is cut off first and the field next, which leaves the bare name. With the entry
    // "Rice|kg|1000", "{name|2:N0}" splits into N0, field 2 and "name", picks "1000" and writes
    // "1,000".
    if (const size_t colon = inner.find(':'); colon != std::string_view::npos) {
      format = inner.substr(colon + 1);
      inner = inner.substr(0, colon);
    }
    std::optional<size_t> field;
    if (const size_t bar = inner.find('|'); bar != std::string_view::npos) {
      const std::optional<int32_t> k = fmt::ParseInt32(inner.substr(bar + 1));
      if (!k || *k < 0 || inner.substr(bar + 1).front() == '+') Fail(where, token + ": \"|\" needs a field number");
      field = static_cast<size_t>(*k);
      inner = inner.substr(0, bar);
    }
    if (format != "" && format != "N0") Fail(where, token + ": unknown format " + Quoted(format) + " (N0)");

    std::string value;
    // The words "i" and "name" are taken before any table lookup, so a table with either name
    // cannot be reached from a placeholder.
    if (inner == "i") {
      value = std::to_string(row.index);
    } else {
      const std::vector<std::string>* entries = row.entries;
      if (inner == "name") {
        if (!entries) Fail(where, token + ": the rows are counted, not made from a table, so they have no name");
      } else {
        entries = &Table(inner, where + ": " + token);
      }
      // A row may draw on a table other than the one it is made from, or be merely counted, so
      // that table can be shorter than the number of rows.
      if (static_cast<size_t>(row.index) >= entries->size()) {
        Fail(where, token + ": the table has " + std::to_string(entries->size()) + " entries, none for row " +
                        std::to_string(row.index));
      }
      value = (*entries)[static_cast<size_t>(row.index)];
    }
    // Before the format, which needs the single number and not the whole record.
    if (field) {
      const std::optional<std::string_view> part = Field(value, *field);
      if (!part) Fail(where, token + ": " + Quoted(value) + " has no field " + std::to_string(*field));
      value = std::string(*part);
    }
    if (format == "N0") {
      const std::optional<int64_t> n = fmt::ParseInt64(value);
      if (!n) Fail(where, token + ": " + Quoted(value) + " is not a whole number");
      value = fmt::N0(*n);
    }
    return value;
  }

  // `row` is the repeated row this element belongs to, if any; `shift` moves a row template's rect to its row.
  void LoadElement(const json& j, Scene::Handle parent, const std::string& path, const std::optional<Row>& row,
                   int depth, Rect shift = {}) {
    if (depth > kMaxDepth) Fail("element at " + path, "nested too deeply");
    if (!j.is_object()) Fail("element at " + path, "must be a JSON object");

    Element e;
    std::string where = "element at " + path;
    if (j.contains("id")) {
      if (!j["id"].is_string()) Fail(where, "\"id\" must be text");
      e.id = Fill(j["id"].get<std::string>(), row, where, "id");
      // Messages name the element by its id from here on, which is why the id is read ahead of
      // everything else, even the check for unknown keys.
      if (!e.id.empty()) where = "element " + Quoted(e.id);
    }

    std::string unknown;
    int unknownCount = 0;
    for (const auto& [key, value] : j.items()) {
      if (std::find(kElementKeys.begin(), kElementKeys.end(), key) != kElementKeys.end()) continue;
      unknown += (unknownCount++ == 0 ? "" : ", ") + Quoted(key);
    }
    if (unknownCount > 0) Fail(where, (unknownCount == 1 ? "unknown key " : "unknown keys ") + unknown);

    if (!j.contains("kind") || !j["kind"].is_string()) Fail(where, "needs a \"kind\"");
    const std::string kindName = j["kind"].get<std::string>();
    const std::optional<ElementKind> kind = KindFromName(kindName);
    if (!kind) {
      Fail(where, "unknown kind " + Quoted(kindName) + " (panel, label, button, image, input or list)");
    }
    e.kind = *kind;

    if (j.contains("rect")) e.rect = ReadRect(j["rect"], where);
    // Outside a row template the shift is zero. A template without a rect moves from the default
    // one.
    e.rect.x += shift.x;
    e.rect.y += shift.y;
    ReadBool(j, "shown", where, e.shown);
    ReadBool(j, "interactable", where, e.interactable);
    ReadBool(j, "digitsOnly", where, e.digitsOnly);
    ReadNumber(j, "rotation", where, e.rotation);
    ReadNumber(j, "fontSize", where, e.fontSize);
    if (j.contains("fontSize") && !(e.fontSize > 0)) Fail(where, "\"fontSize\" must be positive");
    ReadNumber(j, "contentWidth", where, e.contentWidth);
    ReadNumber(j, "contentHeight", where, e.contentHeight);
    ReadText(j, "text", where, e.text);
    // Placeholders are filled in the id, the text and the picture. The style, the command and the
    // component's class are taken as written, so rows that share a command are told apart by their
    // component's number.
    e.text = Fill(e.text, row, where, "text");
    ReadText(j, "align", where, e.align);
    if (e.align != "left" && e.align != "center" && e.align != "right") {
      Fail(where, "\"align\" must be \"left\", \"center\" or \"right\", not " + Quoted(e.align));
    }
    if (j.contains("colour")) {
      std::string text;
      ReadText(j, "colour", where, text);
      const std::optional<Colour> colour = ParseColour(text);
      if (!colour) Fail(where, "bad colour " + Quoted(text) + " (want \"#rrggbb\" or \"#rrggbbaa\")");
      e.colour = *colour;
    }
    ReadText(j, "picture", where, e.picture);
    e.picture = Fill(e.picture, row, where, "picture");
    ReadText(j, "style", where, e.style);
    ReadText(j, "command", where, e.command);
    if (j.contains("command")) {
      if (e.kind != ElementKind::Button) {
        Fail(where,
             "has a command but is a " + std::string(KindName(e.kind)) + "; only buttons run commands");
      }
      if (e.command.empty()) Fail(where, "\"command\" is empty");
    }
    if (j.contains("digitsOnly") && e.kind != ElementKind::InputField) {
      Fail(where, "\"digitsOnly\" belongs on an input field");
    }
    if (j.contains("picture") && e.kind != ElementKind::Image && e.kind != ElementKind::Button) {
      Fail(where, "\"picture\" belongs on an image or a button (its icon)");
    }

    // Read now but attached later, because it needs the element's handle, which exists only after
    // the element is added.
    std::optional<Component> component;
    if (j.contains("component")) {
      component = ReadComponent(j["component"], where, row ? std::optional<int>(row->index) : std::nullopt);
    }

    const auto firstSeen = seenIds_.find(e.id);
    // Elements without an id are not tracked, so there may be many of them. A template whose id
    // lacks a placeholder fails here on its second row, since both rows would carry the same id.
    if (!e.id.empty() && firstSeen != seenIds_.end()) {
      Fail(where + " at " + path, "duplicate id, first used at " + firstSeen->second);
    }
    if (!e.id.empty()) seenIds_.emplace(e.id, path);

    // The element is moved into the scene, so the code below uses the local kind and handle
    // instead. Adding it before its children gives them a parent handle to refer to.
    const Scene::Handle h = scene_.Add(std::move(e), parent);
    if (component) {
      component->element = h;
      scene_.AddComponent(std::move(*component));
    }

    // A named empty array lets the reference below bind to one or the other without copying the
    // children.
    const json empty = json::array();
    const json& children = j.contains("children") ? j["children"] : empty;
    if (!children.is_array()) Fail(where, "\"children\" must be an array");

    if (j.contains("repeat")) {
      if (*kind != ElementKind::List) Fail(where, "\"repeat\" belongs on a list");
      if (row) Fail(where, "a repeated row cannot hold another repeated list");
      const json& repeat = j["repeat"];
      if (!repeat.is_number_integer() || repeat.get<int64_t>() < 1 || repeat.get<int64_t>() > kMaxRepeat) {
        Fail(where, "\"repeat\" must be a whole number from 1 to " + std::to_string(kMaxRepeat));
      }
      if (children.size() != 1) Fail(where, "a repeated list needs exactly one child, the row template");
      const std::string at = path + ".children[0]";
      if (children[0].is_object() && children[0].contains("each")) {
        Fail(TemplateWhere(children[0], at), "a repeated list's row cannot be a row template (\"each\") too");
      }
      // The rows get no step, so they all keep the template's rect. Returning afterwards keeps the
      // template from being loaded once more as an ordinary child.
      LoadRows(children[0], h, at, RowSet{repeat.get<int64_t>()}, depth + 1);
      return;
    }
    for (size_t i = 0; i < children.size(); ++i) {
      LoadEntry(children[i], h, path + ".children[" + std::to_string(i) + "]", row, depth + 1);
    }
  }

  Rect ReadRect(const json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 4 ||
        !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
      Fail(where, "\"rect\" must be [x, y, width, height]");
    }
    Rect r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    // A size of zero is accepted, and so is a negative position.
    if (r.w < 0 || r.h < 0) Fail(where, "\"rect\" has a negative size");
    return r;
  }

  void ReadBool(const json& j, const char* key, const std::string& where, bool& out) const {
    // A missing key leaves the caller's value alone, so the defaults of Element stand. ReadNumber
    // and ReadText do the same.
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) Fail(where, Quoted(key) + " must be true or false");
    out = j[key].get<bool>();
  }

  void ReadNumber(const json& j, const char* key, const std::string& where, float& out) const {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) Fail(where, Quoted(key) + " must be a number");
    const double v = j[key].get<double>();
    // Checked while still a double: 1e39 is a valid JSON number but beyond what a float can hold.
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) Fail(where, Quoted(key) + " is out of range");
    out = static_cast<float>(v);
  }

  void ReadText(const json& j, const char* key, const std::string& where, std::string& out) const {
    if (!j.contains(key)) return;
    if (!j[key].is_string()) Fail(where, Quoted(key) + " must be text");
    out = j[key].get<std::string>();
  }

  Component ReadComponent(const json& v, const std::string& where, std::optional<int> row) const {
    Component c;
    // The short form names just the class and leaves the number at its default.
    if (v.is_string()) {
      c.className = v.get<std::string>();
    } else if (v.is_object()) {
      RejectUnknownKeys(v, {"class", "num"}, where + ": component");
      if (!v.contains("class") || !v["class"].is_string()) Fail(where, "the component needs a \"class\"");
      c.className = v["class"].get<std::string>();
      if (v.contains("num")) c.num = ReadNum(v["num"], where, row);
    } else {
      Fail(where, "\"component\" must be a class name or {\"class\": ..., \"num\": ...}");
    }
    if (c.className.empty()) Fail(where, "the component's class name is empty");
    return c;
  }

  int ReadNum(const json& v, const std::string& where, std::optional<int> row) const {
    // The whole text must be "{i}", since this is a comparison and not a Fill: row 4 gives the
    // number 4, while "1{i}" is refused.
    if (v.is_string() && v.get<std::string>() == kRowIndex) {
      if (!row) Fail(where, "component num {i} outside a repeated list row");
      return *row;
    }
    if (v.is_number_integer()) {
      const auto n = v.get<int64_t>();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int>(n);
      }
    }
    Fail(where, "component num must be a 32-bit whole number or \"{i}\"");
  }

  std::string file_;
  std::filesystem::path baseDir_;
  const LayoutInputs& inputs_;
  // Points to the caller's tables or to ownTables_, and stays null when there are neither, which
  // Table reports once a name is looked up.
  const LayoutTables* tables_;
  LayoutTables ownTables_;  // read from the layout's "tables" file when the caller gives none
  Scene scene_;
  std::map<std::string, std::string> seenIds_;  // id -> path where it first appeared
};

}  // namespace

Scene ParseLayout(std::string_view jsonText, const std::string& fileNameForMessages,
                  const std::filesystem::path& includeDir, const LayoutInputs& inputs) {
  // With an empty includeDir, includes are refused, and so are "tables" files unless the caller
  // supplies the tables.
  Loader loader(fileNameForMessages, includeDir, inputs);
  try {
    return loader.Load(jsonText);
  } catch (const json::exception& e) {
    // Every value is checked before it is read; this is the last guard against a bad file crashing the game.
    throw ContentError(fileNameForMessages + ": " + e.what());
  }
}

LayoutTables ReadLayoutTables(const std::filesystem::path& file, LayoutFilesRead* filesRead) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("cannot open the layout's tables " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  // Noted before parsing, so a file that turns out to be malformed is still on the list.
  if (filesRead) filesRead->emplace_back(file, text.str());
  json doc;
  try {
    doc = json::parse(text.str());
  } catch (const json::parse_error& e) {
    throw ContentError(file.string() + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw ContentError(file.string() + ": the tables must be a JSON object");
  LayoutTables tables;
  for (const auto& [name, value] : doc.items()) {
    // Members that are not arrays are passed over, so a tables file may hold other data beside its
    // tables.
    if (!value.is_array()) continue;
    std::vector<std::string> entries;
    entries.reserve(value.size());
    for (const json& v : value) {
      if (v.is_string()) {
        entries.push_back(v.get<std::string>());
      } else if (v.is_number_integer()) {
        // Numbers are stored as text, like the other entries, and N0 parses them back. Unsigned
        // values are written separately so that those above the signed 64-bit range keep their
        // digits.
        entries.push_back(v.is_number_unsigned() ? std::to_string(v.get<uint64_t>())
                                                 : std::to_string(v.get<int64_t>()));
      } else {
        break;
      }
    }
    // An array is taken whole or not at all: ["a", 2, 1.5] stops at the fraction with two of three
    // entries and is dropped. A template that names it then fails with an unknown table.
    if (entries.size() == value.size()) tables.emplace(name, std::move(entries));
  }
  return tables;
}

Scene LoadLayout(const std::filesystem::path& file, const LayoutInputs& inputs) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("cannot open layout " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ContentError("cannot read layout " + file.string());
  // The layout itself comes first in this list, ahead of the tables and includes that parsing
  // adds.
  if (inputs.filesRead) inputs.filesRead->emplace_back(file, text.str());
  // A bare file name has no parent path. It becomes "." because the loader takes an empty folder
  // to mean that there is no layout file to read beside.
  return ParseLayout(text.str(), file.string(), file.parent_path().empty() ? "." : file.parent_path(), inputs);
}

}  // namespace vantorel
