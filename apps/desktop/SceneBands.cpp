// The software renderer's pixels in horizontal bands on threads. Every band replays the frame's draw calls
// with SDL's own software renderer over its rows (a surface on the target's memory, the viewport moved up by
// the band's first row), so each pixel is worked out by the same code from the same numbers as one renderer
// over the whole target: SDL turns the coordinates to whole pixels before it adds the viewport's offset, and
// its triangles are drawn in integers.
//
// A texture belongs to one renderer. Each band has its own copy of the glyph atlas (1.7 MB), and of only the
// picture atlas's rows that its pictures show (the atlas is 9 MB): those rows keep their order and width and
// move up, so that SDL's texel rows (the texture coordinate times the texture's height, as a float) come out
// the same less a whole number, which is exact, over a height that is a power of two, which divides exactly.
// The bands are cut between pictures: SDL scales a picture that crosses its surface's edge in another way.
// The calling thread's band draws with the frame's own renderer and glyphs, every clip cut to its rows; as a
// clip makes SDL start a scaled copy from a nearby texel, that cut also falls between glyphs.
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "SceneRenderer.h"
#include "Theme.h"

namespace vantorel::desktop {

namespace {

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

// One picture: ImGui's rectangle of four corners and six indices, in a draw call on the picture atlas.
struct Picture {
  const ImDrawVert* corners;  // four
  int top, bottom;            // output rows it may touch, whole pixels outward and one more
  int rowTop, rowBottom;      // atlas rows it may read, two more each way (smooth scaling reads neighbours)
};

// A draw call on the picture atlas, as its pictures.
struct PictureCall {
  const ImDrawCmd* cmd;
  std::vector<Picture> pictures;
};

// Atlas rows [from, to) kept at `at` in a band's picture texture.
struct RowRun {
  int from, to, at;
};

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

struct SceneRenderer::Band {
  int y0 = 0, y1 = 0;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* glyphs = nullptr;
  SDL_Texture* pictures = nullptr;
  int picturesHeight = 0;
  std::vector<RowRun> runs;
  // Per picture call: the band's own corners (texture rows moved) and indices.
  std::vector<std::vector<ImDrawVert>> corners;
  std::vector<std::vector<ImDrawIdx>> indices;
  bool exact = true;  // every moved texture row came out whole
  bool frames = false;  // the frame's own renderer and glyphs, its clips cut to the band's rows
};

int SceneRenderer::SubmitInBands(SDL_Surface* target, const BandOptions& options) {
  if (!renderer_) return 0;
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

  // The picture atlas's own pixels, read in place (a software renderer's lock is the texture's memory).
  const ImTextureID glyphAtlas = io.Fonts->TexID;
  const unsigned char* atlasPixels = nullptr;
  int atlasPitch = 0;
  const int atlasWidth = static_cast<int>(artWidth_), atlasHeight = static_cast<int>(artHeight_);
  if (art_) {
    void* rows = nullptr;
    if (SDL_LockTexture(art_, nullptr, &rows, &atlasPitch) != 0 || !rows) return whole();
    atlasPixels = static_cast<const unsigned char*>(rows);
    SDL_UnlockTexture(art_);
  }
  // Without the texture, the rows are expanded from the file's straight into each band's texture.
  const ArtDecode* source = art_ || !artSourceOk_ ? nullptr : artSource_.get();
  const ImTextureID pictureAtlas = ArtId();
  const float atlasRows = static_cast<float>(atlasHeight);

  // Every draw call is the glyph atlas's, an opaque fill or pictures in ImGui's rectangles; anything else is
  // drawn by one renderer.
  std::vector<PictureCall> pictureCalls;
  std::vector<std::pair<int, int>> pictureRows;  // output rows no cut may fall inside
  std::vector<std::pair<int, int>> glyphRows;    // nor the first
  for (int n = 0; n < dd->CmdListsCount; ++n) {
    const ImDrawList* list = dd->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        if (cmd.UserCallback != &SceneRenderer::RunOpaqueFill) return whole();
        continue;
      }
      if (cmd.GetTexID() == glyphAtlas) {
        // The glyphs (ImGui's rectangles with some texture in them): the first cut falls between them too, as
        // the frame's renderer cuts its band by a clip, and SDL scales a copy that a clip cuts from a nearby
        // texel.
        const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
        for (unsigned k = 0; k + 6 <= cmd.ElemCount; k += 6) {
          const unsigned a = idx[k];
          if (cmd.VtxOffset + a + 3 >= static_cast<unsigned>(list->VtxBuffer.Size)) break;
          const ImDrawVert* v = list->VtxBuffer.Data + cmd.VtxOffset + a;
          if (v[0].uv.x == v[2].uv.x && v[0].uv.y == v[2].uv.y) continue;  // the blank texel: a shape
          const float y0 = std::min({v[0].pos.y, v[1].pos.y, v[2].pos.y, v[3].pos.y});
          const float y1 = std::max({v[0].pos.y, v[1].pos.y, v[2].pos.y, v[3].pos.y});
          if (!(std::isfinite(y0) && std::isfinite(y1))) return whole();
          glyphRows.emplace_back(static_cast<int>(std::floor(std::clamp(y0, -1e7f, 1e7f))) - 1,
                                 static_cast<int>(std::ceil(std::clamp(y1, -1e7f, 1e7f))) + 1);
        }
        continue;
      }
      if (!pictureAtlas || cmd.GetTexID() != pictureAtlas || cmd.ElemCount % 6 != 0) return whole();
      PictureCall call{&cmd, {}};
      const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
      for (unsigned k = 0; k < cmd.ElemCount; k += 6) {
        const unsigned a = idx[k];
        if (idx[k + 1] != a + 1 || idx[k + 2] != a + 2 || idx[k + 3] != a || idx[k + 4] != a + 2 ||
            idx[k + 5] != a + 3 || cmd.VtxOffset + a + 3 >= static_cast<unsigned>(list->VtxBuffer.Size)) {
          return whole();
        }
        const ImDrawVert* v = list->VtxBuffer.Data + cmd.VtxOffset + a;
        float y0 = v[0].pos.y, y1 = v[0].pos.y, t0 = v[0].uv.y, t1 = v[0].uv.y;
        for (int c = 1; c < 4; ++c) {
          y0 = std::min(y0, v[c].pos.y);
          y1 = std::max(y1, v[c].pos.y);
          t0 = std::min(t0, v[c].uv.y);
          t1 = std::max(t1, v[c].uv.y);
        }
        if (!(std::isfinite(y0) && std::isfinite(y1) && t0 >= 0 && t1 <= 1)) return whole();
        Picture p{v, static_cast<int>(std::floor(std::clamp(y0, -1e7f, 1e7f))) - 1,
                  static_cast<int>(std::ceil(std::clamp(y1, -1e7f, 1e7f))) + 1,
                  std::max(0, static_cast<int>(std::floor(t0 * atlasRows)) - 2),
                  std::min(atlasHeight, static_cast<int>(std::ceil(t1 * atlasRows)) + 2)};
        pictureRows.emplace_back(p.top, p.bottom);
        call.pictures.push_back(p);
      }
      pictureCalls.push_back(std::move(call));
    }
  }

  // Cuts near even shares, each moved to the nearest row that no picture spans; a share left without one is
  // joined to the next.
  // The first band is the frame renderer's when its cut can fall between glyphs too; else it has a renderer
  // of its own like the others.
  bool frameBand = true;
  std::vector<int> cuts{0};
  const auto outside = [](int r) { return [r](const std::pair<int, int>& p) { return r <= p.first || r >= p.second; }; };
  for (int i = 1; i < count; ++i) {
    const int want = target->h * i / count, reach = target->h / count / 2;
    const auto free = [&](int r) {
      return std::all_of(pictureRows.begin(), pictureRows.end(), outside(r)) &&
             (!frameBand || cuts.size() > 1 || std::all_of(glyphRows.begin(), glyphRows.end(), outside(r)));
    };
    const size_t before = cuts.size();
    for (int d = 0; d <= reach; ++d) {
      if (want - d > cuts.back() + kMinBandRows / 2 && free(want - d)) {
        cuts.push_back(want - d);
        break;
      }
      if (want + d < target->h - kMinBandRows / 2 && free(want + d)) {
        cuts.push_back(want + d);
        break;
      }
    }
    if (i == 1 && cuts.size() == before && frameBand) {
      frameBand = false;
      --i;
    }
  }
  cuts.push_back(target->h);
  count = static_cast<int>(cuts.size()) - 1;
  if (count <= 1) return whole();

  std::vector<Band> bands(static_cast<size_t>(count));
  bool made = true;
  for (int i = 0; i < count; ++i) {
    Band& b = bands[static_cast<size_t>(i)];
    b.y0 = cuts[static_cast<size_t>(i)];
    b.y1 = cuts[static_cast<size_t>(i) + 1];
    if (i == 0 && frameBand) {
      // The calling thread's band draws with the frame's renderer and textures, over the target.
      b.renderer = renderer_;
      b.frames = true;
      continue;
    }
    b.surface = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<unsigned char*>(target->pixels) +
                                                       static_cast<size_t>(b.y0) * static_cast<size_t>(target->pitch),
                                                   target->w, b.y1 - b.y0, 32, target->pitch, target->format->format);
    b.renderer = b.surface ? SDL_CreateSoftwareRenderer(b.surface) : nullptr;
    made = made && b.renderer;
  }
  const auto release = [&bands] {
    for (Band& b : bands) {
      if (b.glyphs) SDL_DestroyTexture(b.glyphs);
      if (b.pictures) SDL_DestroyTexture(b.pictures);
      if (b.renderer && !b.frames) SDL_DestroyRenderer(b.renderer);
      if (b.surface) SDL_FreeSurface(b.surface);
    }
  };
  if (!made) {
    release();
    return whole();
  }

  // Each band's picture rows, and its pictures' corners with their texture rows moved to them.
  for (Band& b : bands) {
    std::vector<std::pair<int, int>> wanted;
    for (const PictureCall& call : pictureCalls) {
      for (const Picture& p : call.pictures) {
        if (RowsMeet(p.top, p.bottom - p.top, b.y0, b.y1)) wanted.emplace_back(p.rowTop, p.rowBottom);
      }
    }
    std::sort(wanted.begin(), wanted.end());
    int at = 0;
    for (const auto& [from, to] : wanted) {
      if (!b.runs.empty() && from <= b.runs.back().to) {
        at += std::max(0, to - b.runs.back().to);
        b.runs.back().to = std::max(b.runs.back().to, to);
      } else {
        b.runs.push_back({from, to, at});
        at += to - from;
      }
    }
    b.picturesHeight = PowerOfTwoAtLeast(std::max(1, at));
    const float height = static_cast<float>(b.picturesHeight);
    for (const PictureCall& call : pictureCalls) {
      std::vector<ImDrawVert>& corners = b.corners.emplace_back();
      std::vector<ImDrawIdx>& indices = b.indices.emplace_back();
      for (const Picture& p : call.pictures) {
        if (!RowsMeet(p.top, p.bottom - p.top, b.y0, b.y1)) continue;
        const auto base = static_cast<ImDrawIdx>(corners.size());
        for (int c = 0; c < 4; ++c) {
          ImDrawVert v = p.corners[c];
          const float row = v.uv.y * atlasRows;  // as SDL works it out
          const auto run = std::find_if(b.runs.begin(), b.runs.end(), [row](const RowRun& r) {
            return row >= static_cast<float>(r.from) && row <= static_cast<float>(r.to);
          });
          if (run == b.runs.end()) {
            b.exact = false;
            continue;
          }
          // Down by a whole number no larger than the row: exact.
          const float moved = row - static_cast<float>(run->from - run->at);
          v.uv.y = moved / height;
          if (v.uv.y * height != moved) b.exact = false;
          corners.push_back(v);
        }
        for (const ImDrawIdx k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<ImDrawIdx>(base + k));
      }
      if (corners.size() > 60000) b.exact = false;
    }
    made = made && b.exact;
  }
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
  const auto drawBand = [&](Band& b) {
    if (!b.frames) b.glyphs = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, glyphWidth, glyphHeight);
    if (b.glyphs) {
      SDL_UpdateTexture(b.glyphs, nullptr, glyphPixels, 4 * glyphWidth);
      SDL_SetTextureBlendMode(b.glyphs, SDL_BLENDMODE_BLEND);
    }
    int pitch = 0;
    if (!b.runs.empty()) {
      // As LoadArt makes the atlas's texture.
      b.pictures = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, atlasWidth,
                                     b.picturesHeight);
      if (b.pictures) {
        SDL_SetTextureBlendMode(b.pictures, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(b.pictures, SDL_ScaleModeLinear);
        for (const RowRun& run : b.runs) {
          const SDL_Rect rows{0, run.at, atlasWidth, run.to - run.from};
          if (atlasPixels) {
            SDL_UpdateTexture(b.pictures, &rows,
                              atlasPixels + static_cast<size_t>(run.from) * static_cast<size_t>(atlasPitch), atlasPitch);
          } else if (void* to = nullptr; source && SDL_LockTexture(b.pictures, &rows, &to, &pitch) == 0) {
            source->ExpandRows(run.from, run.to, static_cast<unsigned char*>(to), static_cast<size_t>(pitch));
            SDL_UnlockTexture(b.pictures);
          }
        }
      }
    }
    const int rows[2] = {b.y0, b.y1};
    SDL_SetRenderDrawColor(b.renderer, red, green, blue, 255);
    if (b.frames) {
      // A clear would wipe the other bands' rows: the same colour filled over this band's only.
      SDL_RenderSetViewport(b.renderer, nullptr);
      const SDL_Rect all{0, b.y0, width, b.y1 - b.y0};
      SDL_RenderSetClipRect(b.renderer, &all);
      SDL_BlendMode mode = SDL_BLENDMODE_NONE;
      SDL_GetRenderDrawBlendMode(b.renderer, &mode);
      SDL_SetRenderDrawBlendMode(b.renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(b.renderer, &all);
      SDL_SetRenderDrawBlendMode(b.renderer, mode);
    } else {
      const SDL_Rect viewport{0, -b.y0, width, height};
      SDL_RenderSetViewport(b.renderer, &viewport);
      SDL_RenderClear(b.renderer);
      SDL_RenderSetClipRect(b.renderer, nullptr);
    }
    size_t pictureCall = 0;
    for (int n = 0; n < dd->CmdListsCount; ++n) {
      const ImDrawList* list = dd->CmdLists[n];
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        if (cmd.UserCallback) {
          DrawOpaqueFill(b.renderer, &cmd, b.frames ? rows : nullptr);
          continue;
        }
        const bool picture = cmd.GetTexID() != glyphAtlas;
        const size_t call = picture ? pictureCall++ : 0;
        SDL_Rect clip;
        if (!BackendClip(cmd, *dd, &clip) || !RowsMeet(clip.y, clip.h, b.y0, b.y1)) continue;
        if (b.frames) {
          // Cut to the band's rows: SDL clips every draw to the rectangle pixel by pixel.
          const SDL_Rect band{clip.x, b.y0, clip.w, b.y1 - b.y0};
          SDL_IntersectRect(&clip, &band, &clip);
        }
        const bool moved = picture;
        if (moved && (b.indices[call].empty() || !b.pictures)) continue;
        SDL_RenderSetClipRect(b.renderer, &clip);
        const ImDrawVert* vtx = moved ? b.corners[call].data() : list->VtxBuffer.Data + cmd.VtxOffset;
        const int vertices = moved ? static_cast<int>(b.corners[call].size())
                                   : list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
        const ImDrawIdx* idx = moved ? b.indices[call].data() : list->IdxBuffer.Data + cmd.IdxOffset;
        const int elements = moved ? static_cast<int>(b.indices[call].size()) : static_cast<int>(cmd.ElemCount);
        SDL_Texture* texture = picture ? b.pictures : b.frames ? static_cast<SDL_Texture*>(cmd.GetTexID()) : b.glyphs;
        SDL_RenderGeometryRaw(b.renderer, texture, &vtx->pos.x,
                              static_cast<int>(sizeof(ImDrawVert)), reinterpret_cast<const SDL_Color*>(&vtx->col),
                              static_cast<int>(sizeof(ImDrawVert)), &vtx->uv.x, static_cast<int>(sizeof(ImDrawVert)),
                              vertices, idx, elements, static_cast<int>(sizeof(ImDrawIdx)));
      }
    }
    SDL_RenderFlush(b.renderer);
  };

  // The threads wait for all of them to start, so that a failure leaves none half way.
  std::mutex startMutex;
  std::condition_variable startWake;
  bool decided = false, go = false;
  size_t up = 0;
  std::vector<std::thread> threads;
  threads.reserve(bands.size() - 1);
  try {
    for (size_t i = 1; i < bands.size(); ++i) {
      Band* b = &bands[i];
      auto body = [&, b] {
        {
          std::unique_lock lock(startMutex);
          ++up;
          startWake.notify_all();
          startWake.wait(lock, [&] { return decided; });
          if (!go) return;
        }
        drawBand(*b);
      };
      threads.push_back(options.startThread ? options.startThread(body) : std::thread(body));
    }
    go = true;
  } catch (const std::system_error&) {
    go = false;
  }
  {
    // Every thread has run once before the bands start: a new thread can wait on this one's processor until
    // this one blocks, which drawing the first band would not do for milliseconds.
    std::unique_lock lock(startMutex);
    if (go) startWake.wait(lock, [&] { return up == threads.size(); });
    decided = true;
  }
  startWake.notify_all();
  if (go) drawBand(bands.front());
  for (std::thread& t : threads) t.join();
  release();
  return go ? count : whole();
}

}  // namespace vantorel::desktop
