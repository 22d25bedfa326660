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

namespace vantorel {

namespace {

using nlohmann::json;

constexpr std::string_view kRowIndex = "{i}";
constexpr int kMaxDepth = 64;
constexpr int64_t kMaxRepeat = 10000;

constexpr std::array<std::string_view, 19> kElementKeys = {
    "id",    "kind",         "rect",          "shown",    "rotation",  "text",    "fontSize",
    "align", "colour",       "interactable",  "command",  "component", "picture", "digitsOnly",
    "style", "contentWidth", "contentHeight", "children", "repeat"};

std::optional<ElementKind> KindFromName(std::string_view name) {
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
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  std::array<float, 4> channels = {1, 1, 1, 1};
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

class Loader {
 public:
  Loader(const std::string& file, std::filesystem::path baseDir) : file_(file), baseDir_(std::move(baseDir)) {}

  Scene Load(std::string_view text) {
    json doc;
    try {
      doc = json::parse(text);
    } catch (const json::parse_error& e) {
      throw ContentError(file_ + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw ContentError(file_ + ": the layout must be a JSON object");
    RejectUnknownKeys(doc, {"canvas", "panels", "elements"}, "the layout");

    if (doc.contains("canvas")) LoadCanvas(doc["canvas"]);
    if (!doc.contains("elements") || !doc["elements"].is_array()) {
      throw ContentError(file_ + ": the layout needs an \"elements\" array");
    }
    const json& elements = doc["elements"];
    for (size_t i = 0; i < elements.size(); ++i) {
      const std::string where = "elements[" + std::to_string(i) + "]";
      if (elements[i].is_object() && elements[i].contains("include")) {
        LoadInclude(elements[i], where);
      } else {
        LoadElement(elements[i], Scene::kNone, where, std::nullopt, 0);
      }
    }
    if (doc.contains("panels")) LoadPanels(doc["panels"]);
    return std::move(scene_);
  }

 private:
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + where + ": " + what);
  }

  void RejectUnknownKeys(const json& object, std::initializer_list<std::string_view> allowed,
                         const std::string& where) const {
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
    if (rel.empty() || rel.is_absolute() || std::find(rel.begin(), rel.end(), "..") != rel.end())
      Fail(where, Quoted(rel.string()) + " must be a relative path inside the content folder");
    const std::filesystem::path path = baseDir_ / rel;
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
    const std::string outer = file_;
    file_ = path.string();
    if (!doc.is_object()) Fail("the file", "must be a JSON object with an \"elements\" array");
    RejectUnknownKeys(doc, {"elements"}, "the file");
    if (!doc.contains("elements") || !doc["elements"].is_array()) Fail("the file", "needs an \"elements\" array");
    const json& elements = doc["elements"];
    for (size_t i = 0; i < elements.size(); ++i) {
      const std::string at = "elements[" + std::to_string(i) + "]";
      if (elements[i].is_object() && elements[i].contains("include")) Fail(at, "an included file cannot include another");
      LoadElement(elements[i], Scene::kNone, at, std::nullopt, 0);
    }
    file_ = outer;
  }

  void LoadCanvas(const json& canvas) {
    if (!canvas.is_object()) Fail("canvas", "must be an object with \"width\" and \"height\"");
    RejectUnknownKeys(canvas, {"width", "height"}, "canvas");
    for (const char* key : {"width", "height"}) {
      if (!canvas.contains(key) || !canvas[key].is_number() || !(canvas[key].get<double>() > 0)) {
        Fail("canvas", std::string("\"") + key + "\" must be a positive number");
      }
    }
    scene_.canvasWidth = canvas["width"].get<float>();
    scene_.canvasHeight = canvas["height"].get<float>();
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
      scene_.panels.push_back(h);
    }
  }

  // `row` is the index of the repeated row this element belongs to, if any.
  void LoadElement(const json& j, Scene::Handle parent, const std::string& path, std::optional<int> row,
                   int depth) {
    if (depth > kMaxDepth) Fail("element at " + path, "nested too deeply");
    if (!j.is_object()) Fail("element at " + path, "must be a JSON object");

    Element e;
    std::string where = "element at " + path;
    if (j.contains("id")) {
      if (!j["id"].is_string()) Fail(where, "\"id\" must be text");
      e.id = j["id"].get<std::string>();
      if (e.id.find(kRowIndex) != std::string::npos) {
        if (!row) Fail(where, "id " + Quoted(e.id) + " uses {i} outside a repeated list row");
        e.id = ReplaceAll(e.id, kRowIndex, std::to_string(*row));
      }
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
    ReadBool(j, "shown", where, e.shown);
    ReadBool(j, "interactable", where, e.interactable);
    ReadBool(j, "digitsOnly", where, e.digitsOnly);
    ReadNumber(j, "rotation", where, e.rotation);
    ReadNumber(j, "fontSize", where, e.fontSize);
    if (j.contains("fontSize") && !(e.fontSize > 0)) Fail(where, "\"fontSize\" must be positive");
    ReadNumber(j, "contentWidth", where, e.contentWidth);
    ReadNumber(j, "contentHeight", where, e.contentHeight);
    ReadText(j, "text", where, e.text);
    if (row) e.text = ReplaceAll(e.text, kRowIndex, std::to_string(*row));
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
    if (j.contains("picture") && e.kind != ElementKind::Image) Fail(where, "\"picture\" belongs on an image");

    std::optional<Component> component;
    if (j.contains("component")) component = ReadComponent(j["component"], where, row);

    const auto firstSeen = seenIds_.find(e.id);
    if (!e.id.empty() && firstSeen != seenIds_.end()) {
      Fail(where + " at " + path, "duplicate id, first used at " + firstSeen->second);
    }
    if (!e.id.empty()) seenIds_.emplace(e.id, path);

    const Scene::Handle h = scene_.Add(std::move(e), parent);
    if (component) {
      component->element = h;
      scene_.AddComponent(std::move(*component));
    }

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
      const int count = repeat.get<int>();
      for (int i = 0; i < count; ++i) {
        LoadElement(children[0], h, path + ".children[0]{i=" + std::to_string(i) + "}", i, depth + 1);
      }
      return;
    }
    for (size_t i = 0; i < children.size(); ++i) {
      LoadElement(children[i], h, path + ".children[" + std::to_string(i) + "]", row, depth + 1);
    }
  }

  Rect ReadRect(const json& v, const std::string& where) const {
    if (!v.is_array() || v.size() != 4 ||
        !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
      Fail(where, "\"rect\" must be [x, y, width, height]");
    }
    Rect r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    if (r.w < 0 || r.h < 0) Fail(where, "\"rect\" has a negative size");
    return r;
  }

  void ReadBool(const json& j, const char* key, const std::string& where, bool& out) const {
    if (!j.contains(key)) return;
    if (!j[key].is_boolean()) Fail(where, Quoted(key) + " must be true or false");
    out = j[key].get<bool>();
  }

  void ReadNumber(const json& j, const char* key, const std::string& where, float& out) const {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) Fail(where, Quoted(key) + " must be a number");
    const double v = j[key].get<double>();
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
  Scene scene_;
  std::map<std::string, std::string> seenIds_;  // id -> path where it first appeared
};

}  // namespace

Scene ParseLayout(std::string_view jsonText, const std::string& fileNameForMessages,
                  const std::filesystem::path& includeDir) {
  Loader loader(fileNameForMessages, includeDir);
  try {
    return loader.Load(jsonText);
  } catch (const json::exception& e) {
    // Every value is checked before it is read; this is the last guard against a bad file crashing the game.
    throw ContentError(fileNameForMessages + ": " + e.what());
  }
}

Scene LoadLayout(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError("cannot open layout " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ContentError("cannot read layout " + file.string());
  return ParseLayout(text.str(), file.string(), file.parent_path().empty() ? "." : file.parent_path());
}

}  // namespace vantorel
