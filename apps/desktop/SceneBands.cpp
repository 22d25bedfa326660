// The software renderer's pixels in horizontal bands on threads. Every band replays the whole frame's draw
// calls with SDL's own software renderer over its rows (a surface on the target's memory, the viewport moved
// up by the band's first row), so each pixel is worked out by the same code from the same numbers as one
// renderer over the whole target would: SDL turns the coordinates to whole pixels before it adds the
// viewport's offset. A texture belongs to one renderer, so each band has its own copy of the glyph atlas (it is
// small); the picture atlas is not copied: the draw calls that use it are drawn by this renderer over the
// whole target, while the bands wait.
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "SceneRenderer.h"
#include "Theme.h"

namespace vantorel::desktop {

namespace {

// A run of draw calls that the bands draw, or that this renderer draws over the whole target.
struct Phase {
  bool banded = true;
  std::vector<std::pair<const ImDrawList*, const ImDrawCmd*>> cmds;
};

// The clip rectangle ImGui's SDL_Renderer back end gives a draw call, or none when it draws nothing.
bool BackendClip(const ImDrawCmd& cmd, const ImDrawData& dd, SDL_Rect* out) {
  const int fbWidth = static_cast<int>(dd.DisplaySize.x * dd.FramebufferScale.x);
  const int fbHeight = static_cast<int>(dd.DisplaySize.y * dd.FramebufferScale.y);
  ImVec2 lo((cmd.ClipRect.x - dd.DisplayPos.x) * dd.FramebufferScale.x,
            (cmd.ClipRect.y - dd.DisplayPos.y) * dd.FramebufferScale.y);
  ImVec2 hi((cmd.ClipRect.z - dd.DisplayPos.x) * dd.FramebufferScale.x,
            (cmd.ClipRect.w - dd.DisplayPos.y) * dd.FramebufferScale.y);
  lo.x = std::max(lo.x, 0.0f);
  lo.y = std::max(lo.y, 0.0f);
  hi.x = std::min(hi.x, static_cast<float>(fbWidth));
  hi.y = std::min(hi.y, static_cast<float>(fbHeight));
  if (hi.x <= lo.x || hi.y <= lo.y) return false;
  *out = SDL_Rect{static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x - lo.x),
                  static_cast<int>(hi.y - lo.y)};
  return true;
}

bool RowsMeet(int y, int h, int y0, int y1) { return y < y1 && y + h > y0; }

// Every band waits here for the others at the end of each run. A mutex and a condition, not std::barrier: its
// waits in the standard library here sometimes slept a tenth of a second past the last arrival.
class Turns {
 public:
  explicit Turns(int count) : count_(count) {}
  void ArriveAndWait() {
    std::unique_lock lock(mutex_);
    const unsigned long turn = turn_;
    if (++arrived_ == count_) {
      arrived_ = 0;
      ++turn_;
      lock.unlock();
      wake_.notify_all();
      return;
    }
    wake_.wait(lock, [&] { return turn_ != turn; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  const int count_;
  int arrived_ = 0;
  unsigned long turn_ = 0;
};

}  // namespace

struct SceneRenderer::Band {
  int y0 = 0, y1 = 0;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* glyphs = nullptr;
};

// Draws `phase`'s calls with `renderer`; `band` (rows of the whole target) leaves out what lies outside it.
static void Replay(SDL_Renderer* renderer, const ImDrawData& dd, const Phase& phase, ImTextureID glyphAtlas,
                   SDL_Texture* glyphs, const int* band, void (*fillCallback)(const ImDrawList*, const ImDrawCmd*),
                   void (*drawFill)(SDL_Renderer*, const ImDrawCmd*)) {
  SDL_RenderSetClipRect(renderer, nullptr);
  for (const auto& [list, cmd] : phase.cmds) {
    if (cmd->UserCallback) {
      if (cmd->UserCallback == fillCallback) {
        drawFill(renderer, cmd);
      } else if (cmd->UserCallback == ImDrawCallback_ResetRenderState) {
        SDL_RenderSetClipRect(renderer, nullptr);
      } else {
        cmd->UserCallback(list, cmd);
      }
      continue;
    }
    SDL_Rect clip;
    if (!BackendClip(*cmd, dd, &clip)) continue;
    if (band && !RowsMeet(clip.y, clip.h, band[0], band[1])) continue;
    SDL_RenderSetClipRect(renderer, &clip);
    const ImDrawVert* vtx = list->VtxBuffer.Data + cmd->VtxOffset;
    SDL_Texture* texture = cmd->GetTexID() == glyphAtlas && glyphs ? glyphs : static_cast<SDL_Texture*>(cmd->GetTexID());
    SDL_RenderGeometryRaw(renderer, texture, &vtx->pos.x, static_cast<int>(sizeof(ImDrawVert)),
                          reinterpret_cast<const SDL_Color*>(&vtx->col), static_cast<int>(sizeof(ImDrawVert)),
                          &vtx->uv.x, static_cast<int>(sizeof(ImDrawVert)),
                          list->VtxBuffer.Size - static_cast<int>(cmd->VtxOffset),
                          list->IdxBuffer.Data + cmd->IdxOffset, static_cast<int>(cmd->ElemCount),
                          static_cast<int>(sizeof(ImDrawIdx)));
  }
  SDL_RenderFlush(renderer);
}

int SceneRenderer::SubmitInBands(SDL_Surface* target, const BandOptions& options) {
  FinishArt();
  const auto whole = [this] {
    Submit();
    SDL_RenderFlush(renderer_);
    return 1;
  };
  if (!software_ || window_ || !target || SDL_MUSTLOCK(target) || target->format->BytesPerPixel != 4) return whole();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  struct Restore {
    ImGuiContext* context;
    ~Restore() { ImGui::SetCurrentContext(context); }
  } restore{previous};
  ImDrawData* dd = ImGui::GetDrawData();
  ImGuiIO& io = ImGui::GetIO();
  const void* glyphPixels = io.Fonts->TexPixelsRGBA32;
  const int glyphWidth = io.Fonts->TexWidth, glyphHeight = io.Fonts->TexHeight;
  if (!dd || !dd->Valid || !glyphPixels || glyphWidth <= 0 || glyphHeight <= 0) return whole();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // A band much thinner than this spends more on its renderer and glyphs than it saves.
  constexpr int kMinBandRows = 96;
  int count = options.bands > 0 ? options.bands : static_cast<int>(std::min(4u, cores));
  count = std::clamp(std::min(count, target->h / kMinBandRows), 1, 16);
  if (count <= 1) return whole();

  // The draw calls in order, cut into runs at every change between the glyph atlas (and the opaque fills) and
  // anything else; the first run is the bands' (it starts with their clears).
  const ImTextureID glyphAtlas = io.Fonts->TexID;
  std::vector<Phase> phases(1);
  for (int n = 0; n < dd->CmdListsCount; ++n) {
    const ImDrawList* list = dd->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      const bool banded = cmd.UserCallback ? cmd.UserCallback == &SceneRenderer::RunOpaqueFill
                                           : cmd.GetTexID() == glyphAtlas;
      if (phases.back().banded != banded) phases.emplace_back().banded = banded;
      phases.back().cmds.emplace_back(list, &cmd);
    }
  }

  std::vector<Band> bands(static_cast<size_t>(count));
  bool made = true;
  for (int i = 0; i < count; ++i) {
    Band& b = bands[static_cast<size_t>(i)];
    b.y0 = target->h * i / count;
    b.y1 = target->h * (i + 1) / count;
    b.surface = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<unsigned char*>(target->pixels) +
                                                       static_cast<size_t>(b.y0) * static_cast<size_t>(target->pitch),
                                                   target->w, b.y1 - b.y0, 32, target->pitch, target->format->format);
    b.renderer = b.surface ? SDL_CreateSoftwareRenderer(b.surface) : nullptr;
    made = made && b.renderer;
  }
  const auto release = [&bands] {
    for (Band& b : bands) {
      if (b.glyphs) SDL_DestroyTexture(b.glyphs);
      if (b.renderer) SDL_DestroyRenderer(b.renderer);
      if (b.surface) SDL_FreeSurface(b.surface);
    }
  };
  if (!made) {
    release();
    return whole();
  }
  // SDL picks its blitters and reads the processor's features on first use; done here, not by several bands
  // at once.
  if (SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, target->format->format)) {
    if (SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
      SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(c, nullptr, a, nullptr);
      SDL_FreeSurface(c);
    }
    SDL_FreeSurface(a);
  }

  const Colour& c = theme::kLetterbox;
  const Uint8 red = static_cast<Uint8>(c.r * 255), green = static_cast<Uint8>(c.g * 255),
              blue = static_cast<Uint8>(c.b * 255);
  const int width = target->w, height = target->h;
  Turns turns(count);
  // The band's glyphs, clear and runs; the calling thread's band also draws the pictures, over the whole
  // target, once every band has finished the run before (and before any starts the next).
  const auto drawBand = [&](Band& b, bool drawsPictures) {
    b.glyphs = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, glyphWidth, glyphHeight);
    if (b.glyphs) {
      SDL_UpdateTexture(b.glyphs, nullptr, glyphPixels, 4 * glyphWidth);
      SDL_SetTextureBlendMode(b.glyphs, SDL_BLENDMODE_BLEND);
    }
    const SDL_Rect viewport{0, -b.y0, width, height};
    SDL_RenderSetViewport(b.renderer, &viewport);
    SDL_SetRenderDrawColor(b.renderer, red, green, blue, 255);
    SDL_RenderClear(b.renderer);
    const int rows[2] = {b.y0, b.y1};
    for (const Phase& phase : phases) {
      if (phase.banded) {
        Replay(b.renderer, *dd, phase, glyphAtlas, b.glyphs, rows, &RunOpaqueFill, &DrawOpaqueFill);
      } else if (drawsPictures) {
        Replay(renderer_, *dd, phase, glyphAtlas, nullptr, nullptr, &RunOpaqueFill, &DrawOpaqueFill);
      }
      turns.ArriveAndWait();
    }
  };

  // The threads wait for all of them to start, so that a failure leaves none half way.
  std::mutex startMutex;
  std::condition_variable startWake;
  bool decided = false, go = false;
  std::vector<std::thread> threads;
  threads.reserve(bands.size() - 1);
  try {
    for (size_t i = 1; i < bands.size(); ++i) {
      Band* b = &bands[i];
      auto body = [&, b] {
        {
          std::unique_lock lock(startMutex);
          startWake.wait(lock, [&] { return decided; });
          if (!go) return;
        }
        drawBand(*b, false);
      };
      threads.push_back(options.startThread ? options.startThread(body) : std::thread(body));
    }
    go = true;
  } catch (const std::system_error&) {
    go = false;
  }
  {
    const std::lock_guard lock(startMutex);
    decided = true;
  }
  startWake.notify_all();
  if (!go) {
    for (std::thread& t : threads) t.join();
    release();
    return whole();
  }

  SDL_RenderSetViewport(renderer_, nullptr);
  drawBand(bands.front(), true);
  for (std::thread& t : threads) t.join();
  release();
  return count;
}

}  // namespace vantorel::desktop
