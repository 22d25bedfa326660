#include "WebGame.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "ButtonPress.h"
#include "ConsoleTime.h"
#include "platform/Files.h"
#include "state/PlayerData.h"

namespace vantorel::web {

namespace {

// A longer frame (a stall, a tab in the background) counts as this much, as the desktop does.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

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
    f[17] = static_cast<float>(c.text.size());
    f[18] = c.pointCount;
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
  uint64_t h = 0xcbf29ce484222325ull;
  Mix(h, out.floats.data(), out.floats.size() * sizeof(float));
  Mix(h, out.texts.data(), out.texts.size());
  out.digest = h;
}

WebGame::WebGame(const GameOptions& options)
    : game_(std::make_unique<Game>(options)) {
  game_->Start();
  console_ = std::make_unique<vantorel::Console>(*game_);
  notice_ = ui::NoticeAnimation(game_->scene.Find(ui::NoticeAnimation::kElementId));
}

void WebGame::UpdateView(float cssWidth, float cssHeight, float pixelRatio) {
  pixelRatio_ = std::clamp(pixelRatio, 0.25f, 8.0f);
  outputWidth_ = std::max(1.0f, cssWidth * pixelRatio_);
  outputHeight_ = std::max(1.0f, cssHeight * pixelRatio_);
  const Scene& scene = game_->scene;
  transform_ = ui::FitView(scene.canvasWidth, scene.canvasHeight, ui::kBannerHeight, outputWidth_, outputHeight_);
  pointer_.dragThreshold = 10 * pixelRatio_;
}

const PackedDrawList& WebGame::Frame(float cssWidth, float cssHeight, float pixelRatio, float elapsed,
                                     ui::TextMeasure& measure) {
  const float seconds = std::clamp(elapsed, 0.0f, kMaxFrameSeconds);
  game_->Frame(seconds, backDown_);
  backDown_ = false;
  Scene& scene = game_->scene;
  notice_.Take(scene.TakeTriggers());
  notice_.Advance(seconds);
  view_.passThrough.clear();
  if (notice_.Target() != Scene::kNone) view_.passThrough.push_back(notice_.Target());
  editor_.Check(scene);
  editor_.Advance(seconds);
  pointer_.Advance(scene, view_, seconds);
  UpdateView(cssWidth, cssHeight, pixelRatio);
  ui::FrameInput frame;
  frame.scene = &scene;
  frame.transform = transform_;
  frame.view = &view_;
  frame.notice = &notice_;
  frame.art = &game_->art;
  frame.hovered = pointer_.Hovered();
  frame.armed = pointer_.Armed();
  frame.focused = editor_.Focused();
  frame.caretOn = editor_.CaretOn();
  frame.outputWidth = outputWidth_;
  frame.outputHeight = outputHeight_;
  frame.pixelRatio = pixelRatio_;
  frame.seconds = seconds;
  Pack(drawing_.Build(frame, measure), packed_);
  return packed_;
}

void WebGame::Pointer(PointerEvent kind, float cssX, float cssY, double seconds) {
  Scene& scene = game_->scene;
  const ui::Vec2 at = ToOutput(cssX, cssY);
  switch (kind) {
    case PointerEvent::Down: pointer_.Down(scene, transform_, view_, at, seconds); break;
    case PointerEvent::Move: pointer_.Move(scene, transform_, view_, at, seconds); break;
    case PointerEvent::Cancel: pointer_.Cancel(); break;
    case PointerEvent::Up: {
      const Scene::Handle tapped = pointer_.Up(scene, transform_, view_, at, seconds);
      if (tapped != Scene::kNone && scene.Get(tapped).kind == ElementKind::InputField) {
        editor_.Focus(tapped);
        return;
      }
      editor_.Blur();
      if (tapped != Scene::kNone) ui::PressButton(*game_, *console_, tapped);
      break;
    }
  }
}

void WebGame::Wheel(float cssX, float cssY, float dx, float dy) {
  pointer_.Wheel(game_->scene, transform_, view_, ToOutput(cssX, cssY), dx, dy);
}

void WebGame::Type(std::string_view utf8) { editor_.Type(game_->scene, utf8); }

void WebGame::Backspace() { editor_.Backspace(game_->scene); }

void WebGame::Back() {
  if (editor_.Focused() != Scene::kNone) {
    editor_.Blur();
  } else {
    backDown_ = true;
  }
}

FocusState WebGame::Focus() const {
  const Scene::Handle h = editor_.Focused();
  if (h == Scene::kNone) return FocusState::None;
  return game_->scene.Get(h).digitsOnly ? FocusState::Digits : FocusState::Text;
}

std::vector<float> WebGame::FocusBox() const {
  const Scene::Handle h = editor_.Focused();
  if (h == Scene::kNone) return {0, 0, 0, 0};
  const ui::Box b = transform_.ToPixels(ui::PlacedBox(game_->scene, view_, h));
  return {b.x0 / pixelRatio_, b.y0 / pixelRatio_, b.Width() / pixelRatio_, b.Height() / pixelRatio_};
}

std::vector<float> WebGame::BoxOf(const std::string& id) const {
  const Scene::Handle h = game_->scene.Find(id);
  if (h == Scene::kNone) return {0, 0, 0, 0};
  const ui::Box b = transform_.ToPixels(ui::PlacedBox(game_->scene, view_, h));
  if (b.Empty()) return {0, 0, 0, 0};
  return {b.x0 / pixelRatio_, b.y0 / pixelRatio_, b.Width() / pixelRatio_, b.Height() / pixelRatio_};
}

std::string WebGame::Console(const std::string& line) {
  const vantorel::Console::Reply reply = console_->Execute(line);
  // The notice ages with the game time the line ran, as in the desktop's headless screenshots.
  notice_.Take(game_->scene.TakeTriggers());
  if (reply.line == "ok") notice_.Advance(ui::ConsoleFrameSeconds(line));
  return reply.line.value_or("");
}

std::string WebGame::StartProblems() const {
  std::ostringstream out;
  ReportStartProblems(*game_, "vantorel", out);
  return out.str();
}

std::string CheckImport(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return "The file is empty.";
  const DecodeResult decoded = DecodePlayerData(bytes);
  switch (decoded.status) {
    case DecodeResult::Status::Ok: return "";
    case DecodeResult::Status::OtherClass:
      return "The file holds a record of class " + decoded.className + ", not a saved game.";
    case DecodeResult::Status::Damaged: return "The file is not a saved game we can read: " + decoded.error + ".";
  }
  return "The file is not a saved game.";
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
  const double start = nowMs();
  for (int i = 0; i < months; ++i) {
    game.play.MoveToNextMonth();
    if (save) game.Frame(1.0f / 60.0f, false);
  }
  const double ms = nowMs() - start;
  const std::string after = console.Execute("get Month").line.value_or("");
  if (before != "0" || after != std::to_string(months)) {
    throw std::runtime_error("the timed game did not play its months: month " + before + ", then " + after);
  }
  return ms;
}

}  // namespace vantorel::web
