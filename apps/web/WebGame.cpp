#include "WebGame.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "game/Console.h"
#include "state/PlayerData.h"

namespace vantorel::web {

namespace {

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

FocusState FocusOf(const ui::Session& session) {
  const Scene::Handle h = session.Focused();
  if (h == Scene::kNone) return FocusState::None;
  return session.TheGame().scene.Get(h).digitsOnly ? FocusState::Digits : FocusState::Text;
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
