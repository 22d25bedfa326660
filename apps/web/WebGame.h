#pragma once
// The game behind a web page: the front-end session the desktop runs too (apps/common/Session.h: the game, its
// frame, input and draw list), its draw list packed for the page's Canvas 2D painter, and what the page adds
// (the accessible mirror). Nothing here knows about the browser; WebMain.cpp binds it to the page.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DrawList.h"
#include "Session.h"
#include "game/Game.h"

namespace vantorel::web {

// The draw list as the page reads it: a fixed record of floats per command and the texts in one UTF-8 block.
struct PackedDrawList {
  static constexpr int kFloatsPerCommand = 25;
  // [0] width, [1] height, [2..5] background, then the commands (an image's atlas rectangle in [19..22])
  std::vector<float> floats;
  std::string texts;
  uint64_t digest = 0;  // equal digests paint equal pictures
};
void Pack(const ui::DrawList& list, PackedDrawList& out);

enum class PointerEvent { Down, Move, Up, Cancel };

// What the focused field wants from the page's keyboard.
enum class FocusState { None = 0, Text = 1, Digits = 2 };

class WebGame {
 public:
  // Loads the content and the save (a new game when there is none); throws what Game throws.
  explicit WebGame(const GameOptions& options) : session_(options) {}

  // One frame of `seconds` for an output of that many CSS pixels at `pixelRatio` device pixels each.
  const PackedDrawList& Frame(float cssWidth, float cssHeight, float pixelRatio, float seconds,
                              ui::TextMeasure& measure);
  const PackedDrawList& LastFrame() const { return packed_; }
  void Pointer(PointerEvent kind, float cssX, float cssY, double seconds);
  void Wheel(float cssX, float cssY, float dx, float dy) { session_.Wheel(cssX, cssY, dx, dy); }
  void Type(std::string_view utf8) { session_.Type(utf8); }
  void Backspace() { session_.Backspace(); }
  // Back first puts the keyboard away, as on a phone; otherwise the next frame has the back key down.
  void Back() { session_.Back(); }
  void Blur() { session_.Blur(); }
  FocusState Focus() const;
  // The focused field's box in CSS pixels (x, y, w, h); zeros when nothing is focused.
  std::vector<float> FocusBox() const { return CssBox(session_.BoxOf(Scene::kNone)); }
  // Where the element with this id is drawn, in CSS pixels (x, y, w, h); zeros when it is not shown.
  std::vector<float> BoxOf(const std::string& id) const;

  std::string Console(const std::string& line) { return session_.Console(line).line.value_or(""); }
  // The page is going away or out of sight: a save the last input asked for and no frame has made yet is made
  // now. False if it failed.
  bool Finish() { return session_.Finish(); }
  // What went wrong at the start with the settings or the save, one line each; "" when all went well.
  std::string StartProblems() const { return session_.StartProblems("vantorel"); }
  Game& TheGame() { return session_.TheGame(); }
  // Something outside the game's input changed the scene (a test showing a panel).
  void Invalidate() { session_.Invalidate(); }

  // Seconds until the screen may change without input (a timer, a caret, an animation): 0 for the next
  // animation frame, infinity when only input changes it. The page sleeps that long between frames.
  double NextFrameIn() const { return session_.SecondsUntilNextFrame(); }
  // Notices play without their slide.
  void SetReducedMotion(bool reduced) { session_.SetReducedMotion(reduced); }

  // The screen as a reader hears it, in JSON: {"notice": text, "noticeCount": n, "elements": [{"id", "role",
  // "name", "value", "disabled", "list", "clipped", "x", "y", "w", "h"}]}, the elements a tap could reach, in
  // screen order, boxes in CSS pixels.
  std::string Accessible() const;
  // A press from the keyboard or a screen reader: a button is pressed as a tap presses it, a field takes the
  // focus. False when the element is not shown, or not something to press.
  bool Press(const std::string& id);
  // Scrolls the list that holds the element so that all of it is in view.
  void Reveal(const std::string& id) { session_.Reveal(session_.TheGame().scene.Find(id)); }

 private:
  static std::vector<float> CssBox(const ui::Box& b) {
    if (b.Empty()) return {0, 0, 0, 0};
    return {b.x0, b.y0, b.Width(), b.Height()};
  }

  ui::Session session_;
  PackedDrawList packed_;
};

// What the game's own load would make of the file at `path`, judged before anything is written: refused
// (damaged, too large, of another class: the load would set it aside), or taken, with what the load puts right.
struct ImportJudgement {
  bool refused = false;
  std::string why;                   // for a refusal, in words for the player; `name` stands for the file
  std::vector<std::string> repairs;  // what the load would put right, one line each
};
// `contentDir` gives the catalogue (rows named as the player knows them, selectors bounded by its tables) and the
// new game's state, as the game's load uses them.
ImportJudgement JudgeImport(const std::filesystem::path& path, const std::string& name,
                            const std::filesystem::path& contentDir);

// For comparing builds: runs `months` month advances on a new game and returns the milliseconds they took.
// With `save`, each is followed by the frame that writes the save file, as a player's press is.
double TimeMonthAdvances(const GameOptions& options, int months, bool save, double (*nowMs)());

}  // namespace vantorel::web
