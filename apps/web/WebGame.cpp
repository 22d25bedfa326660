/*
 * Turns a running game session into plain data a web page can draw and read aloud, and passes
 * presses back to it. A frame call sets the output size, runs the session once and packs its draw
 * list into packed_, which it returns by reference, so the next call overwrites what the last one
 * gave. Pointer events and presses go to the same session_, and the focus, box and accessibility
 * queries read that session's scene, not the packed frame. Two free functions work without this
 * session: one judges a save file before an import, the other times months on a Game of its own.
 */
#include "WebGame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "game/Console.h"
#include "platform/Files.h"
#include "state/PlayerData.h"
#include "state/CatalogueLoader.h"
#include "state/SaveCheck.h"
#include "state/SaveRepair.h"
#include "state/SaveSystem.h"

namespace vantorel::web {

namespace {


// "MainScreen.NextMonthButton" -> "Next Month": a name for an element that has no text of its own.
std::string NameFromId(const std::string& id) {
  std::string tail = id.substr(id.rfind('.') == std::string::npos ? 0 : id.rfind('.') + 1);
  // The loop does not stop at a match, so suffixes can come off one after another in this order.
  // The strict size test keeps a suffix from emptying the name: a tail of just "Button" stays
  // "Button".
  for (const char* suffix : {"Button", "Btn", "textField", "Field", "field"}) {
    const std::string sfx = suffix;
    if (tail.size() > sfx.size() && tail.compare(tail.size() - sfx.size(), sfx.size(), sfx) == 0)
      tail.resize(tail.size() - sfx.size());
  }
  std::string out;
  for (size_t i = 0; i < tail.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(tail[i]);
    if (c == '_') {
      out += ' ';
      continue;
    }
    // Only a capital after a non-capital starts a word, so a run of capitals stays together. Each
    // earlier character has added something to `out`, so back() is valid once i > 0, and testing
    // it keeps "Next_Month" from getting two spaces.
    if (i > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(tail[i - 1])) && out.back() != ' ')
      out += ' ';
    out += static_cast<char>(c);
  }
  return out;
}

// "p_d.dat is damaged: ..." -> "is damaged: ...".
std::string AfterName(const std::string& detail, const std::string& name) {
  // rfind with position 0 tests for a prefix only; a detail that does not open with the name comes
  // back unchanged.
  return detail.rfind(name + " ", 0) == 0 ? detail.substr(name.size() + 1) : detail;
}

// The walk starts at the parent, so an element does not count as its own ancestor.
bool IsAncestor(const Scene& scene, Scene::Handle ancestor, Scene::Handle h) {
  for (Scene::Handle at = scene.Get(h).parent; at != Scene::kNone; at = scene.Get(at).parent) {
    if (at == ancestor) return true;
  }
  return false;
}

// The texts of the labels under an element, in scene order, joined by spaces.
void CollectText(const Scene& scene, Scene::Handle h, std::string& out) {
  for (const int child : scene.Get(h).children) {
    const Element& e = scene.Get(child);
    // A hidden child takes its whole subtree with it. The text of the starting element itself is
    // not collected, so callers add that first.
    if (!e.shown) continue;
    if (e.kind == ElementKind::Label && !e.text.empty()) {
      if (!out.empty()) out += ' ';
      out += e.text;
    }
    CollectText(scene, child, out);
  }
}

// The hash is passed by reference so that calls can be chained, each going on from where the last
// one ended.
void Mix(uint64_t& h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
}

}  // namespace

void Pack(const ui::DrawList& list, PackedDrawList& out) {
  out.floats.clear();
  out.texts.clear();
  out.floats.reserve(6 + list.commands.size() * PackedDrawList::kFloatsPerCommand);
  out.floats.insert(out.floats.end(), {list.width, list.height, list.background.r, list.background.g,
                                       list.background.b, list.background.a});
  for (const ui::DrawCommand& c : list.commands) {
    const size_t at = out.floats.size();
    // The zero fill gives slots a command does not use a fixed value, so they cannot disturb the
    // digest. `f` is taken after the resize because growing the vector may move its storage.
    out.floats.resize(at + PackedDrawList::kFloatsPerCommand, 0.0f);
    float* f = out.floats.data() + at;
    f[0] = static_cast<float>(c.op);
    f[1] = c.box.x0;
    f[2] = c.box.y0;
    f[3] = c.box.x1;
    f[4] = c.box.y1;
    f[5] = c.colour.r;
    f[6] = c.colour.g;
    f[7] = c.colour.b;
    f[8] = c.colour.a;
    f[9] = c.radius;
    f[10] = c.corners;
    f[11] = c.thickness;
    f[12] = c.rotation;
    f[13] = c.px;
    f[14] = c.fontPx;
    f[15] = c.bold ? 1.0f : 0.0f;
    f[16] = static_cast<float>(out.texts.size());
    // The offset is read before this command's text is appended below, and both numbers count
    // bytes, not characters. With "Next" then "Month", the second record holds offset 4 and length
    // 5.
    f[17] = static_cast<float>(c.text.size());
    f[18] = c.pointCount;
    // Slots 19 to 24 leave room for three x, y pairs in a record of 25 floats.
    for (int i = 0; i < c.pointCount; ++i) {
      f[19 + 2 * i] = c.points[static_cast<size_t>(i)].x;
      f[20 + 2 * i] = c.points[static_cast<size_t>(i)].y;
    }
    if (c.op == ui::DrawOp::Image) {  // an image has no points: the atlas rectangle takes their place
      f[19] = c.source.x0;
      f[20] = c.source.y0;
      f[21] = c.source.x1;
      f[22] = c.source.y1;
    }
    out.texts += c.text;
  }
  // The digest is taken over raw bytes, so 0.0f and -0.0f give different digests although they
  // compare equal.
  uint64_t h = 0xcbf29ce484222325ull;
  Mix(h, out.floats.data(), out.floats.size() * sizeof(float));
  Mix(h, out.texts.data(), out.texts.size());
  out.digest = h;
}

const PackedDrawList& WebGame::Frame(float cssWidth, float cssHeight, float pixelRatio, float seconds,
                                     ui::TextMeasure& measure) {
  // A NaN or infinite ratio becomes 1, and others are held to 0.25 to 8. The size uses the same
  // held ratio: 800 CSS pixels at 2 give 1600, at 20 they give 6400.
  const float ratio = std::isfinite(pixelRatio) ? std::clamp(pixelRatio, 0.25f, 8.0f) : 1.0f;
  session_.SetOutput(cssWidth * ratio, cssHeight * ratio, ratio);
  Pack(session_.Frame(seconds, measure), packed_);
  return packed_;
}

void WebGame::Pointer(PointerEvent kind, float cssX, float cssY, double seconds) {
  switch (kind) {
    case PointerEvent::Down: session_.PointerDown(cssX, cssY, seconds); break;
    case PointerEvent::Move: session_.PointerMove(cssX, cssY, seconds); break;
    case PointerEvent::Cancel: session_.PointerCancel(); break;
    case PointerEvent::Up: session_.PointerUp(cssX, cssY, seconds); break;
  }
}

FocusState WebGame::Focus() const {
  const Scene::Handle h = session_.Focused();
  if (h == Scene::kNone) return FocusState::None;
  return session_.TheGame().scene.Get(h).digitsOnly ? FocusState::Digits : FocusState::Text;
}

std::vector<float> WebGame::BoxOf(const std::string& id) const {
  const Scene::Handle h = session_.TheGame().scene.Find(id);
  // The session takes kNone to mean the focused field, as FocusBox relies on, so an unknown id has
  // to be answered here or it would get that field's box.
  return h == Scene::kNone ? std::vector<float>{0, 0, 0, 0} : CssBox(session_.BoxOf(h));
}

bool WebGame::Press(const std::string& id) {
  Scene& scene = session_.TheGame().scene;
  const Scene::Handle h = scene.Find(id);
  // The kNone test comes first because the other two need a real handle.
  if (h == Scene::kNone || !scene.IsShownInHierarchy(h) || !scene.Get(h).interactable) return false;
  const ElementKind kind = scene.Get(h).kind;
  // Accessible lists labels too, but a press on one ends here with false.
  if (kind != ElementKind::InputField && kind != ElementKind::Button) return false;
  session_.Activate(h);
  return true;
}

std::string WebGame::Accessible() const {
  using Json = nlohmann::json;
  const Scene& scene = session_.TheGame().scene;
  const ui::ViewState& view_ = session_.View();
  const ui::ViewTransform& transform_ = session_.Transform();
  const ui::NoticeAnimation& notice_ = session_.Notice();
  const float pixelRatio_ = session_.PixelRatio();
  const std::vector<ui::Placed> placed = ui::PlaceScene(scene, view_);
  // Maps a handle to its index in `placed`; -1 means the element was not placed.
  std::vector<int> drawnAt(scene.Size(), -1);
  std::vector<size_t> fills;  // panels that hide what is drawn before them
  for (size_t i = 0; i < placed.size(); ++i) {
    drawnAt[static_cast<size_t>(placed[i].handle)] = static_cast<int>(i);
    const Element& e = scene.Get(placed[i].handle);
    // Indices are added in rising order, which the binary search in `covered` needs. Nearly
    // transparent panels and those of an overlay do not count as hiding anything.
    if (e.kind == ElementKind::Panel && e.colour.a > 0.05f && placed[i].overlay == Scene::kNone) fills.push_back(i);
  }
  // Drawn at `order`, centred at `centre`: hidden under a panel drawn later that is not its own.
  auto covered = [&](size_t order, Scene::Handle h, ui::Vec2 centre) {
    // Starts at the first panel drawn after `order`: with fills 2, 5, 9 and order 5, only 9 is
    // tested. Just the centre is checked, so an element covered at its edge is still listed.
    for (auto it = std::upper_bound(fills.begin(), fills.end(), order); it != fills.end(); ++it) {
      const ui::Placed& p = placed[*it];
      // This matters for a row scrolled out of view, which is tested at its list's order: a panel
      // that holds the row may be drawn after the list.
      if (IsAncestor(scene, p.handle, h)) continue;
      if (p.box.Intersect(p.clip).Contains(centre)) return true;
    }
    return false;
  };
  auto cssBox = [&](const ui::Box& canvas, Json& out) {
    const ui::Box b = transform_.ToPixels(canvas);
    out["x"] = b.x0 / pixelRatio_;
    out["y"] = b.y0 / pixelRatio_;
    out["w"] = b.Width() / pixelRatio_;
    out["h"] = b.Height() / pixelRatio_;
  };
  Json elements = Json::array();
  // Scene order is screen order within a panel; each shown element once.
  std::vector<Scene::Handle> stack(scene.Roots().rbegin(), scene.Roots().rend());
  // A stack that is filled in reverse, so the first root or child is popped first. Skipping an
  // element that is not shown also skips its children, as they are never pushed.
  while (!stack.empty()) {
    const Scene::Handle h = stack.back();
    stack.pop_back();
    const Element& e = scene.Get(h);
    if (!e.shown) continue;
    // Labels inside a button are not listed on their own, since a button without text takes its
    // name from them.
    const bool inButton = [&] {
      for (Scene::Handle at = e.parent; at != Scene::kNone; at = scene.Get(at).parent)
        if (scene.Get(at).kind == ElementKind::Button) return true;
      return false;
    }();
    // Children are pushed before the filters below, so a panel that is not listed itself still has
    // its contents visited.
    for (auto c = e.children.rbegin(); c != e.children.rend(); ++c) stack.push_back(*c);
    const bool wanted = (e.kind == ElementKind::Button || e.kind == ElementKind::InputField ||
                         (e.kind == ElementKind::Label && !e.text.empty())) && !inButton;
    if (!wanted) continue;
    Scene::Handle list = Scene::kNone;
    // Stops at the nearest list, so in nested lists a row belongs to the inner one.
    for (Scene::Handle at = e.parent; at != Scene::kNone && list == Scene::kNone; at = scene.Get(at).parent)
      if (scene.Get(at).kind == ElementKind::List) list = at;
    // A row a list has scrolled out of view is still there to reach: it is drawn where its list is.
    const int order = drawnAt[static_cast<size_t>(h)];
    const bool clipped = order < 0;
    // An element that was not placed is kept only if a list holds it and that list was placed; it
    // then borrows the list's box and draw order.
    if (clipped && (list == Scene::kNone || drawnAt[static_cast<size_t>(list)] < 0)) continue;
    const ui::Placed& where = placed[static_cast<size_t>(clipped ? drawnAt[static_cast<size_t>(list)] : order)];
    const ui::Box seen = where.box.Intersect(where.clip);
    if (!clipped && seen.Empty()) continue;
    if (where.overlay != Scene::kNone) continue;  // the notice: told through the live region
    const ui::Vec2 centre{(seen.x0 + seen.x1) / 2, (seen.y0 + seen.y1) / 2};
    if (covered(static_cast<size_t>(clipped ? drawnAt[static_cast<size_t>(list)] : order), h, centre)) continue;
    Json item;
    item["id"] = e.id;
    std::string name;
    switch (e.kind) {
      case ElementKind::Button:
        item["role"] = "button";
        name = e.text;
        if (name.empty()) CollectText(scene, h, name);
        if (name.empty()) name = NameFromId(e.id);
        break;
      case ElementKind::InputField:
        item["role"] = "field";
        // A field is named from its id because its text is what the player typed, which goes out
        // as the value.
        name = NameFromId(e.id);
        item["value"] = e.text;
        item["digits"] = e.digitsOnly;
        break;
      default:
        item["role"] = "label";
        name = e.text;
        break;
    }
    item["name"] = name;
    item["disabled"] = !e.interactable;
    item["list"] = list == Scene::kNone ? std::string() : scene.Get(list).id;
    item["clipped"] = clipped;
    cssBox(seen, item);
    elements.push_back(std::move(item));
  }
  Json out;
  std::string notice;
  if (notice_.Playing() && notice_.Target() != Scene::kNone) {
    const Element& target = scene.Get(notice_.Target());
    // CollectText leaves out the element it starts from, so a target that is itself a label gives
    // its text here first.
    if (target.kind == ElementKind::Label) notice = target.text;
    CollectText(scene, notice_.Target(), notice);
  }
  out["notice"] = notice;
  out["noticeCount"] = session_.NoticeCount();
  out["elements"] = std::move(elements);
  // With the replace handler, invalid UTF-8 in a text becomes a replacement character; the default
  // handler would throw and lose the whole answer.
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

ImportJudgement JudgeImport(const std::filesystem::path& path, const std::string& name,
                            const std::filesystem::path& contentDir) {
  using Kind = SaveVerdict::Kind;
  ImportJudgement j;
  // The content as the game loads it; without it rows are named by number, as the save tool does.
  std::optional<GameSystems> catalogue;
  SavedState newGame = MakeBlankState();
  // The order decides what is left after a failure: if the catalogue throws, neither is set; if
  // only the new game throws, the catalogue is kept with the blank state.
  try {
    catalogue = LoadCatalogue(contentDir / "catalogue.json");
    newGame = LoadNewGameState(contentDir / "new_game.json");
  } catch (const std::exception&) {
  }
  // The very load the game starts with: its size limit, regular files only, the decoder, the class, and then
  // what it puts right, on a scratch state: nothing of the running game is touched.
  const SaveVerdict verdict = JudgeSaveFile(path, catalogue ? &*catalogue : nullptr, newGame);
  std::string detail = verdict.detail;
  // Puts the player's name for the file in place of its path. It has to come before AfterName,
  // which drops only a leading `name`.
  for (size_t at; (at = detail.find(path.string())) != std::string::npos;) detail.replace(at, path.string().size(), name);
  // Each refusal returns from its case, so `repairs` stays empty for a refused file; only Ok and
  // Repair reach the report below.
  switch (verdict.kind) {
    case Kind::Ok:
    case Kind::Repair:
      break;
    case Kind::NoFile:
      j.refused = true;
      j.why = name + " cannot be read.";
      return j;
    case Kind::Unreadable:
      j.refused = true;
      j.why = name + " cannot be read: " + detail + ".";
      return j;
    case Kind::NewGame:
      j.refused = true;
      j.why = name + " is not a saved game: it " + AfterName(detail, name) +
              "; the game would set it aside and start a new game.";
      return j;
    case Kind::SetAside:
      j.refused = true;
      j.why = name + " is not a saved game the game can load: it " + AfterName(detail, name) + ".";
      return j;
  }
  const RepairReport& report = verdict.repairs;
  for (const RepairReport::Item& item : report.repaired) j.repairs.push_back(item.field + ": " + item.what);
  // The player's words for them, as the start notice gives them.
  for (const std::string& told : report.told) j.repairs.push_back(told);
  if (report.needFreshStockPrices) j.repairs.push_back("the share price histories are drawn again");
  return j;
}

double TimeMonthAdvances(const GameOptions& options, int months, bool save, double (*nowMs)()) {
  Game game(options);
  game.Start();
  vantorel::Console console(game);
  // A job, a home and clothes: what a month needs before it passes.
  for (const char* line : {"type PlayerNamePanel.textField Ann Lee", "call PlayerNamePanel.ChangeName", "set Current_Job 1",
                           "set Current_Home 1", "set Current_Clothes 1", "frame 1 6"}) {
    console.Execute(line);
  }
  const std::string before = console.Execute("get Month").line.value_or("");
  // The clock starts after the setup, so loading the game and the console lines are not in the
  // result. With `save`, the frames are, since they run inside the loop.
  const double start = nowMs();
  for (int i = 0; i < months; ++i) {
    game.play.MoveToNextMonth();
    if (save) game.Frame(1.0f / 60.0f, false);
  }
  const double ms = nowMs() - start;
  const std::string after = console.Execute("get Month").line.value_or("");
  // Console values are text, so the months are compared as strings: 200 months must go from "0" to
  // "200". A month that did not pass would make the time look too short, so it throws instead.
  if (before != "0" || after != std::to_string(months)) {
    throw std::runtime_error("the timed game did not play its months: month " + before + ", then " + after);
  }
  return ms;
}

}  // namespace vantorel::web
