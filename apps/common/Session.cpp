/*
 * Joins the game, its console, the input and the notice into one loop. Input calls go to the
 * pointer, the editor or the game and set dirty_; Frame then steps the game, passes its triggers
 * to the notice, ages the caret and the fling, and has Build make the draw list. Build clears
 * dirty_ and leaves in rest_ how long the picture may stand, which also bounds the time the next
 * Frame accepts. SetOutput has to come before pointer input and drawing, because it computes the
 * transform both use.
 */
#include "Session.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "ConsoleTime.h"

namespace vantorel::ui {

// console_ refers to the Game that game_ owns, so game_ must stay declared before it.
Session::Session(const GameOptions& options) : game_(std::make_unique<Game>(options)), console_(*game_) {
  game_->Start();
  notice_ = NoticeAnimation(game_->scene.Find(NoticeAnimation::kElementId));
}

void Session::SetOutput(float width, float height, float pixelRatio) {
  const float ratio = std::isfinite(pixelRatio) ? std::clamp(pixelRatio, 0.25f, 8.0f) : 1.0f;
  const float w = std::isfinite(width) ? std::clamp(width, 1.0f, 1e5f) : 1.0f;
  const float h = std::isfinite(height) ? std::clamp(height, 1.0f, 1e5f) : 1.0f;
  // Only a real change asks for a redraw, so repeating the same size does not keep the front end
  // awake.
  if (w != outputWidth_ || h != outputHeight_ || ratio != pixelRatio_) dirty_ = true;
  pixelRatio_ = ratio;
  outputWidth_ = w;
  outputHeight_ = h;
  const Scene& scene = game_->scene;
  transform_ = FitView(scene.canvasWidth, scene.canvasHeight, kBannerHeight, outputWidth_, outputHeight_);
  // Ten logical pixels: at a ratio of 3 the threshold is 30 output pixels.
  pointer_.dragThreshold = 10 * pixelRatio_;
}

void Session::PointerDown(float x, float y, double seconds) {
  dirty_ = true;
  pointer_.Down(game_->scene, transform_, view_, ToOutput(x, y), seconds);
}

void Session::PointerMove(float x, float y, double seconds) {
  dirty_ = true;
  pointer_.Move(game_->scene, transform_, view_, ToOutput(x, y), seconds);
}

std::optional<PressResult> Session::PointerUp(float x, float y, double seconds) {
  dirty_ = true;
  const Scene::Handle tapped = pointer_.Up(game_->scene, transform_, view_, ToOutput(x, y), seconds);
  if (tapped == Scene::kNone) {
    // The end of a drag lands here too, so scrolling a list also drops the focus.
    editor_.Blur();
    return std::nullopt;
  }
  return Activate(tapped);
}

std::optional<PressResult> Session::Activate(Scene::Handle h) {
  dirty_ = true;
  Scene& scene = game_->scene;
  if (h < 0 || static_cast<size_t>(h) >= scene.Size() || !scene.IsShownInHierarchy(h)) return std::nullopt;
  const Element& e = scene.Get(h);
  if (!e.interactable) return std::nullopt;
  if (e.kind == ElementKind::InputField) {
    editor_.Focus(h);
    return std::nullopt;
  }
  if (e.kind != ElementKind::Button) return std::nullopt;
  editor_.Blur();
  return game_->Press(h);
}

void Session::Reveal(Scene::Handle h) {
  const Scene& scene = game_->scene;
  if (h < 0 || static_cast<size_t>(h) >= scene.Size()) return;
  Scene::Handle list = scene.Get(h).parent;
  while (list != Scene::kNone && scene.Get(list).kind != ElementKind::List) list = scene.Get(list).parent;
  if (list == Scene::kNone) return;
  // Offsets ignore the scroll: the row's place in the list's content against the list's own box.
  const Box row = LayoutBox(scene, h), box = LayoutBox(scene, list);
  const Vec2 range = ListScrollRange(scene, list);
  ScrollOffset& s = view_.scroll[list];
  // A box from 100 to 400 and a row from 450 to 500 give an offset of 100, and the row then sits
  // at 350 to 400. For a row taller than the box the second test wins, which shows its end.
  if (row.y0 - s.y < box.y0) s.y = row.y0 - box.y0;
  if (row.y1 - s.y > box.y1) s.y = row.y1 - box.y1;
  if (row.x0 - s.x < box.x0) s.x = row.x0 - box.x0;
  if (row.x1 - s.x > box.x1) s.x = row.x1 - box.x1;
  s.x = std::clamp(s.x, 0.0f, range.x);
  s.y = std::clamp(s.y, 0.0f, range.y);
  dirty_ = true;
}

void Session::TakeTriggers() {
  const auto triggers = game_->scene.TakeTriggers();
  for (const auto& trigger : triggers) {
    if (trigger.second == NoticeAnimation::kTrigger) ++noticeCount_;
  }
  notice_.Take(triggers);
  // Less motion: the notice appears in place, without dropping into it.
  if (reducedMotion_ && notice_.Playing() && notice_.Elapsed() < NoticeAnimation::kFadeIn) {
    // The clock jumps to the end of the fade-in, where the offset is 0 and the opacity 1.
    notice_.Advance(NoticeAnimation::kFadeIn - notice_.Elapsed());
  }
}

void Session::PointerCancel() {
  dirty_ = true;
  pointer_.Cancel();
}

void Session::Wheel(float x, float y, float dx, float dy) {
  dirty_ = true;
  pointer_.Wheel(game_->scene, transform_, view_, ToOutput(x, y), dx, dy);
}

void Session::Type(std::string_view utf8) {
  dirty_ = true;
  editor_.Type(game_->scene, utf8);
}

void Session::Backspace() {
  dirty_ = true;
  editor_.Backspace(game_->scene);
}

void Session::Back() {
  dirty_ = true;
  if (editor_.Focused() != Scene::kNone) {
    editor_.Blur();
  } else {
    backDown_ = true;
  }
}

void Session::Blur() {
  dirty_ = true;
  editor_.Blur();
}

Box Session::BoxOf(Scene::Handle h) const {
  if (h == Scene::kNone) h = editor_.Focused();
  if (h == Scene::kNone) return {};
  const Box b = transform_.ToPixels(PlacedBox(game_->scene, view_, h));
  if (b.Empty()) return {};
  return {b.x0 / pixelRatio_, b.y0 / pixelRatio_, b.x1 / pixelRatio_, b.y1 / pixelRatio_};
}

const DrawList& Session::Frame(double elapsed, TextMeasure& measure) {
  // A rest this session asked for is time the game lives through, not a stall.
  const double allowed = kMaxFrameSeconds + (std::isfinite(rest_) ? rest_ : 0.0);
  // With no rest asked for, 5 s count as a third of a second; after a rest of 2 s they count as
  // about 2.33. An infinite rest adds nothing, and a negative or non-finite elapsed becomes 0.
  const float seconds =
      static_cast<float>(std::clamp(std::isfinite(elapsed) ? elapsed : 0.0, 0.0, std::min(allowed, 1e6)));
  Game& game = *game_;
  // The game steps first because it may raise triggers or hide the focused field, and both are
  // looked at before drawing.
  game.Frame(seconds, backDown_);
  backDown_ = false;
  Scene& scene = game.scene;
  TakeTriggers();
  notice_.Advance(seconds);
  editor_.Check(scene);
  editor_.Advance(seconds);
  pointer_.Advance(scene, view_, seconds);
  return Build(seconds, measure);
}

const DrawList& Session::Draw(TextMeasure& measure) {
  TakeTriggers();
  return Build(0, measure);
}

const DrawList& Session::Build(float seconds, TextMeasure& measure) {
  view_.passThrough.clear();
  if (notice_.Target() != Scene::kNone) view_.passThrough.push_back(notice_.Target());
  frame_ = FrameInput{};
  frame_.scene = &game_->scene;
  frame_.transform = transform_;
  frame_.view = &view_;
  frame_.notice = &notice_;
  frame_.hovered = pointer_.Hovered();
  frame_.armed = pointer_.Armed();
  frame_.focused = editor_.Focused();
  frame_.caretOn = editor_.CaretOn();
  frame_.outputWidth = outputWidth_;
  frame_.outputHeight = outputHeight_;
  frame_.pixelRatio = pixelRatio_;
  frame_.seconds = seconds;
  frame_.art = &game_->art;
  measure.BeginFrame(seconds);
  const DrawList* list = &drawing_.Build(frame_, measure);
  // The first pass may have been measured with the earlier fonts, so its text fits are dropped and
  // the same frame is built again. BeginFrame runs once for both passes.
  if (measure.FontsChanged()) {
    drawing_.ForgetTextFits();
    list = &drawing_.Build(frame_, measure);
  }
  dirty_ = false;
  // A fling moves the list from frame to frame, so it allows no rest; otherwise the earliest
  // pending change sets it.
  rest_ = pointer_.Flinging() ? 0.0
                              : std::min({game_->SecondsUntilChange(), notice_.SecondsUntilChange(), editor_.SecondsUntilBlink()});
  return *list;
}

double Session::SecondsUntilNextFrame() const { return dirty_ || backDown_ ? 0.0 : rest_; }

vantorel::Console::Reply Session::Console(std::string_view line) {
  dirty_ = true;
  const vantorel::Console::Reply reply = console_.Execute(line);
  // Triggers come first so that a notice started by this line ages with it; a reply other than
  // "ok" adds no time.
  TakeTriggers();
  if (reply.line == "ok") notice_.Advance(ConsoleFrameSeconds(line));
  return reply;
}

std::string Session::StartProblems(std::string_view program) const {
  std::ostringstream out;
  ReportStartProblems(*game_, program, out);
  return out.str();
}

}  // namespace vantorel::ui
