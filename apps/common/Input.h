#pragma once
// Pointer and keyboard input over the scene, for mouse and touch alike: taps press buttons and focus input
// fields, drags and the wheel scroll lists, typing edits the focused field. No SDL here; the window feeds
// positions in output pixels and times in seconds.

#include <limits>
#include <string>
#include <string_view>

#include "View.h"
#include "platform/Scene.h"

namespace vantorel::ui {

class PointerInput {
 public:
  // How far the pointer may wander, in output pixels, before a tap becomes a drag.
  float dragThreshold = 12;

  void Down(const Scene& scene, const ViewTransform& transform, const ViewState& view, Vec2 pixel, double time);
  void Move(const Scene& scene, const ViewTransform& transform, ViewState& view, Vec2 pixel, double time);
  // The button or input field tapped: the pointer came up on the element it went down on, without dragging.
  // kNone otherwise.
  Scene::Handle Up(const Scene& scene, const ViewTransform& transform, ViewState& view, Vec2 pixel, double time);
  void Wheel(const Scene& scene, const ViewTransform& transform, ViewState& view, Vec2 pixel, float dx, float dy);
  // The pointer left the window, or the press was taken away (the window lost focus).
  void Cancel();
  // Fling after a drag, and keeps every scroll inside its list's range; a hidden list forgets its scroll, so
  // a panel opens at the top again.
  void Advance(const Scene& scene, ViewState& view, float seconds);

  Scene::Handle Hovered() const { return hovered_; }
  // The element drawn pressed: the pointer is down on it and still over it.
  Scene::Handle Armed() const { return down_ && !dragging_ && over_ ? target_ : Scene::kNone; }
  bool Dragging() const { return dragging_; }
  // A list still moves after a drag.
  bool Flinging() const { return flingList_ != Scene::kNone; }

 private:
  void ScrollBy(const Scene& scene, ViewState& view, Scene::Handle list, float dx, float dy) const;

  bool down_ = false;
  bool dragging_ = false;
  bool over_ = false;
  Vec2 downAt_, lastAt_;
  double lastTime_ = 0;
  Scene::Handle target_ = Scene::kNone;
  Scene::Handle list_ = Scene::kNone;
  Scene::Handle hovered_ = Scene::kNone;
  Scene::Handle flingList_ = Scene::kNone;
  Vec2 velocity_;  // canvas units per second, of the content
};

// Typing into the focused input field. A digits-only field keeps only the digits, as the console's `type`
// does.
class FieldEditor {
 public:
  Scene::Handle Focused() const { return focused_; }
  void Focus(Scene::Handle field);
  void Blur() { focused_ = Scene::kNone; }
  void Type(Scene& scene, std::string_view utf8);
  void Backspace(Scene& scene);
  // Drops the focus when the field was hidden or made not interactable since.
  void Check(const Scene& scene);
  void Advance(float seconds);
  bool CaretOn() const { return blink_ < kCaretOn; }
  // Seconds until the caret next turns on or off; infinity when no field is focused.
  double SecondsUntilBlink() const;

 private:
  static constexpr float kCaretOn = 0.55f;     // of each blink
  static constexpr float kCaretPeriod = 1.1f;
  Scene::Handle focused_ = Scene::kNone;
  float blink_ = 0;
};

}  // namespace vantorel::ui

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
