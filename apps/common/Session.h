#pragma once
// One game behind a screen: the game itself, its frame, what input does to it and the draw list it is painted
// from. A front end only translates its platform's events into these calls and paints the draw list (the
// desktop window, the web page, the headless screenshot); what a tap, a drag or the back key does is decided
// here, once.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DrawList.h"
#include "Input.h"
#include "NoticeAnimation.h"
#include "View.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::ui {

class Session {
 public:
  // A longer frame (a stall, a tab in the background) counts as this much, as phone engines cap their frame
  // time; a rest the session asked for counts in full.
  static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

  // Loads the content and the save (a new game when there is none) and starts the game; throws what Game
  // throws.
  explicit Session(const GameOptions& options);

  Game& TheGame() { return *game_; }
  const Game& TheGame() const { return *game_; }

  // The output: its size in pixels, and pixels per logical pixel (a point, a CSS pixel). Positions given to
  // the pointer calls are logical pixels.
  void SetOutput(float width, float height, float pixelRatio);
  float PixelRatio() const { return pixelRatio_; }

  void PointerDown(float x, float y, double seconds);
  void PointerMove(float x, float y, double seconds);
  // A tap focuses an input field or presses a button, by the game's own checks (Game::Press). Returns what
  // the press came to; nothing when the tap pressed no button.
  std::optional<PressResult> PointerUp(float x, float y, double seconds);
  // The pointer left, or the press was taken away (the window lost focus).
  void PointerCancel();
  // Wheel notches: positive dx to the right, positive dy away from the reader (content moves down).
  void Wheel(float x, float y, float dx, float dy);

  // A press from the keyboard or a screen reader, or a tap's: a field takes the focus, a button is pressed by
  // the game's checks. Nothing when the element is not shown and interactable, or not a field or a button.
  std::optional<PressResult> Activate(Scene::Handle h);
  // Scrolls the list that holds the element so that all of it is in view.
  void Reveal(Scene::Handle h);

  void Type(std::string_view utf8);
  void Backspace();
  // Back first puts the keyboard away, as on a phone; otherwise the next frame has the back key down.
  void Back();
  // The keyboard is put away (Enter, a tap elsewhere on the page).
  void Blur();
  Scene::Handle Focused() const { return editor_.Focused(); }
  // Where an element is drawn, in logical pixels; empty when it is not shown (kNone: the focused field).
  Box BoxOf(Scene::Handle h) const;

  // One frame after `elapsed` seconds of real time: the game's step, then the screen's (the notice, the caret,
  // a fling), then the draw list.
  const DrawList& Frame(double elapsed, TextMeasure& measure);
  // The draw list of the game as it stands, with no time passing (a still picture, a window exposed again).
  const DrawList& Draw(TextMeasure& measure);
  const DrawList& LastDrawList() const { return drawing_.Last(); }
  const NoticeAnimation& Notice() const { return notice_; }
  // Notices appear in place, without their slide (the player asked for less motion).
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  // How many notices have started since the game did.
  int NoticeCount() const { return noticeCount_; }
  const ViewState& View() const { return view_; }
  const ViewTransform& Transform() const { return transform_; }
  // Something outside the session changed the scene (a test showing a panel): the next frame draws it.
  void Invalidate() { dirty_ = true; }
  const FrameInput& LastFrameInput() const { return frame_; }

  // Seconds from the last frame until the next one may look different: 0 while something animates, input
  // came or a timed text turns within a frame; +infinity when only input can change the screen. A front end
  // may sleep until then (or until input comes).
  double SecondsUntilNextFrame() const;

  // One console line, as the console answers it; the notice ages with the game time the line ran, as in the
  // headless screenshots.
  vantorel::Console::Reply Console(std::string_view line);
  // A save the last input asked for and no frame has made yet is made now. False if it failed.
  bool Finish() { return console_.Finish(); }
  // What went wrong at the start with the settings or the save, one line each; "" when all went well.
  std::string StartProblems(std::string_view program) const;

 private:
  Vec2 ToOutput(float x, float y) const { return {x * pixelRatio_, y * pixelRatio_}; }
  const DrawList& Build(float seconds, TextMeasure& measure);
  void TakeTriggers();

  std::unique_ptr<Game> game_;
  vantorel::Console console_;
  NoticeAnimation notice_;
  ViewState view_;
  PointerInput pointer_;
  FieldEditor editor_;
  ViewTransform transform_;
  SceneDrawing drawing_;
  FrameInput frame_;
  float pixelRatio_ = 1;
  float outputWidth_ = 1, outputHeight_ = 1;
  bool backDown_ = false;
  bool reducedMotion_ = false;
  int noticeCount_ = 0;
  bool dirty_ = true;   // input came, or the output changed, since the last frame
  double rest_ = 0;     // SecondsUntilNextFrame as the last frame left it, before input
};

}  // namespace vantorel::ui
