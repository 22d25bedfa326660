// The page's entry points into the game (see web/vantorel.js). The page mounts the browser's persistent storage
// at /persist before it starts the game (from the browser's storage), and copies the files into that storage
// whenever their content changes.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "WebGame.h"
#include "platform/Files.h"
#include "state/SaveSystem.h"

namespace {

using namespace vantorel;

const std::filesystem::path kDataDir = "/persist/data";
const std::filesystem::path kConfigDir = "/persist/config";

// The one game of the page and what its calls hand back, alive between calls from the page.
struct Page {
  GameOptions options;
  std::unique_ptr<web::WebGame> game;
  std::string reply;  // the last string handed to the page
  std::vector<float> box;
  bool reducedMotion = false;
};

Page& ThePage() {
  static Page page;
  return page;
}

EM_JS(float, vt_measure_js, (const char* text, int length, float px, int bold, float fontPx), {
  return Module.vtMeasure(UTF8ToString(text, length), px, bold, fontPx);
});

class PageMeasure : public ui::TextMeasure {
 public:
  float Width(std::string_view text, float px, bool bold, float fontPx) override {
    if (text.empty()) return 0;
    return vt_measure_js(text.data(), static_cast<int>(text.size()), px, bold ? 1 : 0, fontPx);
  }
};

const char* Hand(std::string text) {
  ThePage().reply = std::move(text);
  return ThePage().reply.c_str();
}

}  // namespace

extern "C" {

// Starts the game on the mounted storage; "" or what went wrong. `seed` below zero takes the system's entropy.
EMSCRIPTEN_KEEPALIVE const char* vt_start(double seed) {
  Page& page = ThePage();
  page.options.contentDir = "/content";
  page.options.dataDir = kDataDir;
  page.options.configDir = kConfigDir;
  // The layout is read back from the cache the build made (the page puts it at /cache/vantorel), not built
  // from the JSON: most of a start's time. A cache that does not match the content is built again.
  setenv("XDG_CACHE_HOME", "/cache", 1);
  page.options.layoutCache = true;
  if (seed >= 0) page.options.seed = static_cast<uint64_t>(seed);
  try {
    page.game = std::make_unique<web::WebGame>(page.options);
    page.game->SetReducedMotion(page.reducedMotion);
  } catch (const std::exception& e) {
    return Hand(std::string("The game cannot start: ") + e.what());
  }
  return Hand("");
}

// The start's problems with the settings or the save, one line each (the page shows them); "" when none.
EMSCRIPTEN_KEEPALIVE const char* vt_start_problems() {
  return Hand(ThePage().game ? ThePage().game->StartProblems() : std::string());
}

// The page is hidden or going away: makes a save still pending. 1 when all is saved.
EMSCRIPTEN_KEEPALIVE int vt_finish() { return ThePage().game && ThePage().game->Finish() ? 1 : 0; }

// Builds a frame; the page reads it with vt_floats, vt_float_count, vt_texts and vt_text_size.
EMSCRIPTEN_KEEPALIVE double vt_frame(float cssWidth, float cssHeight, float pixelRatio, float seconds) {
  Page& page = ThePage();
  if (!page.game) return 0;
  PageMeasure measure;
  const web::PackedDrawList& list = page.game->Frame(cssWidth, cssHeight, pixelRatio, seconds, measure);
  // The low 52 bits survive the trip through a double.
  return static_cast<double>(list.digest & ((1ull << 52) - 1));
}

// The frame last built; nothing before the game has started.
EMSCRIPTEN_KEEPALIVE const float* vt_floats() {
  return ThePage().game ? ThePage().game->LastFrame().floats.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int vt_float_count() {
  return ThePage().game ? static_cast<int>(ThePage().game->LastFrame().floats.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* vt_texts() {
  return ThePage().game ? ThePage().game->LastFrame().texts.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int vt_text_size() {
  return ThePage().game ? static_cast<int>(ThePage().game->LastFrame().texts.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE int vt_floats_per_command() { return web::PackedDrawList::kFloatsPerCommand; }

// kind: 0 down, 1 move, 2 up, 3 cancel; CSS pixels of the canvas, seconds of the page's clock.
EMSCRIPTEN_KEEPALIVE void vt_pointer(int kind, float x, float y, double seconds) {
  if (!ThePage().game || kind < 0 || kind > 3) return;
  ThePage().game->Pointer(static_cast<web::PointerEvent>(kind), x, y, seconds);
}

// Wheel notches: positive dx to the right, positive dy away from the reader (content moves down).
EMSCRIPTEN_KEEPALIVE void vt_wheel(float x, float y, float dx, float dy) {
  if (ThePage().game) ThePage().game->Wheel(x, y, dx, dy);
}

EMSCRIPTEN_KEEPALIVE void vt_type(const char* utf8) {
  if (ThePage().game && utf8) ThePage().game->Type(utf8);
}
EMSCRIPTEN_KEEPALIVE void vt_backspace() {
  if (ThePage().game) ThePage().game->Backspace();
}
EMSCRIPTEN_KEEPALIVE void vt_blur() {
  if (ThePage().game) ThePage().game->Blur();
}
EMSCRIPTEN_KEEPALIVE void vt_back() {
  if (ThePage().game) ThePage().game->Back();
}

// 0 nothing focused, 1 a text field, 2 a digits-only field.
EMSCRIPTEN_KEEPALIVE int vt_focus() {
  return ThePage().game ? static_cast<int>(ThePage().game->Focus()) : 0;
}
// The focused field's box in CSS pixels: x, y, w, h.
EMSCRIPTEN_KEEPALIVE const float* vt_focus_box() {
  Page& page = ThePage();
  page.box = page.game ? page.game->FocusBox() : std::vector<float>{0, 0, 0, 0};
  return page.box.data();
}

// Where the element with this id is drawn, in CSS pixels: x, y, w, h (zeros when not shown).
EMSCRIPTEN_KEEPALIVE const float* vt_box_of(const char* id) {
  Page& page = ThePage();
  page.box = page.game && id ? page.game->BoxOf(id) : std::vector<float>{0, 0, 0, 0};
  return page.box.data();
}

// Shows the element with this id and every parent: the tests' way to a panel that only a row of another opens.
// 1 when there is such an element.
EMSCRIPTEN_KEEPALIVE int vt_show(const char* id) {
  Page& page = ThePage();
  if (!page.game || !id) return 0;
  Scene& scene = page.game->TheGame().scene;
  const Scene::Handle h = scene.Find(id);
  if (h == Scene::kNone) return 0;
  for (Scene::Handle at = h; at != Scene::kNone; at = scene.Get(at).parent) scene.SetShown(at, true);
  page.game->Invalidate();
  return 1;
}

// One console line (the test's and the tools' road into the game), answered as the console answers it.
EMSCRIPTEN_KEEPALIVE const char* vt_console(const char* line) {
  if (!ThePage().game || !line) return Hand("error: the game has not started");
  return Hand(ThePage().game->Console(line));
}

EMSCRIPTEN_KEEPALIVE const char* vt_save_path() { return Hand((kDataDir / "p_d.dat").string()); }

// Takes the file at `path` (the player's `name` for it) as the save game when the game's own load would take
// it, judged before anything is written. JSON: {"refused": true, "why": ...} and nothing is changed, or
// {"refused": false, "repairs": [what the load put right]} and the game starts again from it.
EMSCRIPTEN_KEEPALIVE const char* vt_import(const char* path, const char* name) {
  Page& page = ThePage();
  nlohmann::json out;
  const std::string shown = name && *name ? name : "The file";
  const web::ImportJudgement judged = web::JudgeImport(path ? path : "", shown, page.options.contentDir);
  std::string error;
  if (judged.refused) {
    out["refused"] = true;
    out["why"] = judged.why + " Nothing was changed.";
    return Hand(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes || !WriteFileAtomic(kDataDir / "p_d.dat", *bytes, &error)) {
    out["refused"] = true;
    out["why"] = "The save cannot be written: " + error + " Nothing was changed.";
    return Hand(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  out["refused"] = false;
  out["repairs"] = judged.repairs;
  try {
    page.game.reset();
    page.game = std::make_unique<web::WebGame>(page.options);
    page.game->SetReducedMotion(page.reducedMotion);
  } catch (const std::exception& e) {
    out["refused"] = true;
    out["why"] = std::string("The game cannot start: ") + e.what();
  }
  return Hand(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The largest file the load reads: the page hands the import no more than one byte beyond it.
EMSCRIPTEN_KEEPALIVE double vt_save_limit() { return static_cast<double>(kMaxSaveFileBytes); }

// Seconds until the next frame is needed: 0 for the next animation frame, Infinity when only input changes
// the screen. The page asks after every frame and sleeps that long unless input comes first.
EMSCRIPTEN_KEEPALIVE double vt_next_frame_in() {
  return ThePage().game ? ThePage().game->NextFrameIn() : std::numeric_limits<double>::infinity();
}

// The shown screen for the page's accessible mirror (see WebGame::Accessible).
EMSCRIPTEN_KEEPALIVE const char* vt_access() {
  return Hand(ThePage().game ? ThePage().game->Accessible() : std::string("{\"elements\":[]}"));
}

// A press by the keyboard or a screen reader on the element with this id: 1 when it was pressed or focused.
EMSCRIPTEN_KEEPALIVE int vt_press(const char* id) {
  return ThePage().game && id && ThePage().game->Press(id) ? 1 : 0;
}

// Scrolls the element's list so the element is in view.
EMSCRIPTEN_KEEPALIVE void vt_reveal(const char* id) {
  if (ThePage().game && id) ThePage().game->Reveal(id);
}

// The player's wish for less motion (prefers-reduced-motion).
EMSCRIPTEN_KEEPALIVE void vt_reduced_motion(int reduced) {
  ThePage().reducedMotion = reduced != 0;
  if (ThePage().game) ThePage().game->SetReducedMotion(reduced != 0);
}

// Milliseconds that `months` month advances took on a new game in scratch directories; `save` nonzero runs
// the saving frame after each.
EMSCRIPTEN_KEEPALIVE double vt_time_months(int months, int save) {
  GameOptions options = ThePage().options;
  options.dataDir = "/tmp/timing/data";
  options.configDir = "/tmp/timing/config";
  options.seed = 7;
  std::filesystem::remove_all("/tmp/timing");
  try {
    return web::TimeMonthAdvances(options, months, save != 0, [] { return emscripten_get_now(); });
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vt_time_months: %s\n", e.what());
    return -1;
  }
}

}  // extern "C"
