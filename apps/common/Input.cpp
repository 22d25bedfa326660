/*
 * Follows one press from Down through Move to Up, and edits the text of one focused field. Down
 * fixes the element and the list under the pointer; later moves scroll that list or leave the
 * press a tap, and Up reports the tap or starts a fling. Advance has to run as frames pass, to
 * move the fling and trim the scroll offsets kept in the caller's ViewState. FieldEditor shares no
 * state with the pointer: the caller hands it the tapped field.
 */
#include "Input.h"

#include <algorithm>
#include <cmath>

#include "TextLayout.h"
#include "platform/Utf8Text.h"

namespace vantorel::ui {

namespace {

constexpr float kWheelStep = 90;        // canvas units per wheel notch
constexpr float kFlingDecay = 5;        // per second
constexpr float kFlingStop = 30;        // canvas units per second
constexpr double kFlingMaxPause = 0.1;  // a finger resting longer than this before lifting does not fling

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void PointerInput::Down(const Scene& scene, const ViewTransform& transform, const ViewState& view, Vec2 pixel,
                        double time) {
  down_ = true;
  dragging_ = false;
  downAt_ = lastAt_ = pixel;
  lastTime_ = time;
  target_ = HitTest(scene, transform, view, pixel);
  list_ = ScrollableListAt(scene, transform, view, pixel);
  over_ = target_ != Scene::kNone;
  // A new press catches a list that is still flinging, and the old speed must not leak into the
  // next drag.
  flingList_ = Scene::kNone;
  velocity_ = {};
}

void PointerInput::Move(const Scene& scene, const ViewTransform& transform, ViewState& view, Vec2 pixel,
                        double time) {
  if (!down_) {
    hovered_ = HitTest(scene, transform, view, pixel);
    return;
  }
  hovered_ = Scene::kNone;
  // Only a press that began over a scrollable list can become a drag. lastAt_ follows the pointer
  // before the threshold too, so the first scroll covers just the latest move and the content does
  // not jump by the whole threshold.
  if (!dragging_ && list_ != Scene::kNone && Length({pixel.x - downAt_.x, pixel.y - downAt_.y}) > dragThreshold) {
    dragging_ = true;
  }
  if (dragging_) {
    // The sign flips because the content follows the finger: at scale 2, a finger going up 10
    // pixels adds 5 canvas units to the offset.
    const Vec2 delta{-(pixel.x - lastAt_.x) / transform.scale, -(pixel.y - lastAt_.y) / transform.scale};
    ScrollBy(scene, view, list_, delta.x, delta.y);
    const double dt = time - lastTime_;
    // Events that share a timestamp still scroll, but would divide by zero here. The blend below
    // smooths jitter: from rest, two samples of 1000 give 700 and then 910.
    if (dt > 1e-4) {
      const Vec2 v{static_cast<float>(delta.x / dt), static_cast<float>(delta.y / dt)};
      velocity_ = {0.7f * v.x + 0.3f * velocity_.x, 0.7f * v.y + 0.3f * velocity_.y};
    }
  }
  over_ = target_ != Scene::kNone && HitTest(scene, transform, view, pixel) == target_;
  lastAt_ = pixel;
  lastTime_ = time;
}

Scene::Handle PointerInput::Up(const Scene& scene, const ViewTransform& transform, ViewState& view, Vec2 pixel,
                               double time) {
  Scene::Handle tapped = Scene::kNone;
  if (down_ && !dragging_ && target_ != Scene::kNone && HitTest(scene, transform, view, pixel) == target_) {
    tapped = target_;
  }
  // lastTime_ is the time of the last Move, so this measures the rest before lifting. It must run
  // before the lines below clear the drag and list_.
  if (down_ && dragging_ && time - lastTime_ <= kFlingMaxPause) flingList_ = list_;
  down_ = dragging_ = over_ = false;
  target_ = list_ = Scene::kNone;
  hovered_ = HitTest(scene, transform, view, pixel);
  return tapped;
}

void PointerInput::Wheel(const Scene& scene, const ViewTransform& transform, ViewState& view, Vec2 pixel, float dx,
                         float dy) {
  const Scene::Handle list = ScrollableListAt(scene, transform, view, pixel);
  if (list == Scene::kNone) return;
  flingList_ = Scene::kNone;
  ScrollBy(scene, view, list, dx * kWheelStep, -dy * kWheelStep);
}

void PointerInput::Cancel() {
  down_ = dragging_ = over_ = false;
  target_ = list_ = hovered_ = Scene::kNone;
}

void PointerInput::Advance(const Scene& scene, ViewState& view, float seconds) {
  if (flingList_ != Scene::kNone && seconds > 0) {
    ScrollBy(scene, view, flingList_, velocity_.x * seconds, velocity_.y * seconds);
    // A step of 0.1 s keeps about 61% of the speed, so 1000 units per second fall below kFlingStop
    // after about 0.7 s.
    const float keep = std::exp(-kFlingDecay * std::min(seconds, 1.0f));
    velocity_ = {velocity_.x * keep, velocity_.y * keep};
    if (Length(velocity_) < kFlingStop) flingList_ = Scene::kNone;
  }
  for (auto it = view.scroll.begin(); it != view.scroll.end();) {
    const Scene::Handle list = it->first;
    if (list < 0 || static_cast<size_t>(list) >= scene.Size() || !scene.IsShownInHierarchy(list)) {
      // Left set, the fling would put the erased entry back through ScrollBy on the next Advance.
      if (flingList_ == list) flingList_ = Scene::kNone;
      it = view.scroll.erase(it);
      continue;
    }
    const Vec2 range = ListScrollRange(scene, list);
    it->second.x = std::clamp(it->second.x, 0.0f, range.x);
    it->second.y = std::clamp(it->second.y, 0.0f, range.y);
    ++it;
  }
}

void PointerInput::ScrollBy(const Scene& scene, ViewState& view, Scene::Handle list, float dx, float dy) const {
  if (list == Scene::kNone) return;
  const Vec2 range = ListScrollRange(scene, list);
  ScrollOffset& s = view.scroll[list];
  s.x = std::clamp(s.x + dx, 0.0f, range.x);
  s.y = std::clamp(s.y + dy, 0.0f, range.y);
}

void FieldEditor::Focus(Scene::Handle field) {
  focused_ = field;
  blink_ = 0;
}

void FieldEditor::Type(Scene& scene, std::string_view utf8) {
  if (focused_ == Scene::kNone) return;
  Element& e = scene.Get(focused_);
  // Typed or pasted, a field holds at most kMaxInputFieldCodePoints; what does not fit is dropped.
  size_t room = kMaxInputFieldCodePoints - std::min(kMaxInputFieldCodePoints, CountCodePoints(e.text));
  for (size_t at = 0; at < utf8.size() && room > 0;) {
    const size_t next = NextCodePoint(utf8, at);
    const std::string_view cp = utf8.substr(at, next - at);
    const bool control = cp.size() == 1 && static_cast<unsigned char>(cp[0]) < 0x20;
    const bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
    // A rejected code point uses no room: with room for two, "a1b2" adds "12" to a digits-only
    // field.
    if (!control && (!e.digitsOnly || digit)) {
      e.text += cp;
      --room;
    }
    at = next;
  }
  blink_ = 0;
}

void FieldEditor::Backspace(Scene& scene) {
  if (focused_ == Scene::kNone) return;
  EraseLastCodePoint(scene.Get(focused_).text);
  blink_ = 0;
}

void FieldEditor::Check(const Scene& scene) {
  if (focused_ == Scene::kNone) return;
  if (!scene.IsShownInHierarchy(focused_) || !scene.Get(focused_).interactable) focused_ = Scene::kNone;
}

void FieldEditor::Advance(float seconds) {
  // The phase wraps at kCaretPeriod: 1.0 plus 0.3 gives 0.2, and the caret is on again.
  if (seconds > 0) blink_ = std::fmod(blink_ + seconds, kCaretPeriod);
}

double FieldEditor::SecondsUntilBlink() const {
  if (focused_ == Scene::kNone) return std::numeric_limits<double>::infinity();
  // At phase 0.2 the caret goes off in 0.35 s; at 0.8 it comes back in 0.3 s.
  return std::max(0.0f, (blink_ < kCaretOn ? kCaretOn : kCaretPeriod) - blink_);
}

}  // namespace vantorel::ui
