#include "SoftRaster.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <cwchar>
#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "SceneRenderer.h"

namespace vantorel::desktop {

namespace {

// Whole pixels, [x0, x1) x [y0, y1).
struct Rect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

Rect Meet(const Rect& a, const Rect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// x, y, width, height as SDL's rectangles hold them; the end held in range.
Rect Sized(int x, int y, int w, int h) {
  const auto end = [](int a, int n) {
    return static_cast<int>(std::clamp(static_cast<int64_t>(a) + n, int64_t{-(1 << 30)}, int64_t{1 << 30}));
  };
  return {x, y, end(x, w), end(y, h)};
}

struct Rgba {
  uint32_t r, g, b, a;
};

Rgba FromImGui(ImU32 c) {
  return {(c >> IM_COL32_R_SHIFT) & 255, (c >> IM_COL32_G_SHIFT) & 255, (c >> IM_COL32_B_SHIFT) & 255,
          (c >> IM_COL32_A_SHIFT) & 255};
}

// A float made whole as C's cast does, toward zero; beyond any screen it is held at a bound first (a cast of
// an out-of-range float is undefined), and NaN is 0.
int Whole(float v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -1e8f, 1e8f));
}

// Straight alpha over the pixel in SDL's integers: the colour premultiplied, then the pixel kept by the rest.
inline void Over(uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a == 0) return;
  if (a < 255) {
    r = r * a / 255;
    g = g * a / 255;
    b = b * a / 255;
  }
  const uint32_t keep = 255 - a;
  const uint32_t dr = (pixel >> 16) & 255, dg = (pixel >> 8) & 255, db = pixel & 255;
  pixel = 0xFF000000u | ((r + keep * dr / 255) << 16) | ((g + keep * dg / 255) << 8) | (b + keep * db / 255);
}

// `n` pixels of one colour: the C library's wide fill is vectorised, a loop of 32-bit stores is not.
static_assert(sizeof(wchar_t) == sizeof(uint32_t), "pixels are filled as wide characters");
inline void FillPixels(uint32_t* p, int n, uint32_t colour) {
  if (n > 0) std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(colour), static_cast<size_t>(n));
}

// One colour over many pixels: what Over gives each channel's 256 values, worked out once.
class OverTable {
 public:
  OverTable(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    for (uint32_t d = 0; d < 256; ++d) {
      uint32_t pixel = 0xFF000000u | (d << 16) | (d << 8) | d;
      Over(pixel, r, g, b, a);
      red_[d] = pixel & 0xFFFF0000u;
      green_[d] = pixel & 0x0000FF00u;
      blue_[d] = pixel & 0x000000FFu;
    }
  }
  void Apply(uint32_t* p, int n) const {
    for (int i = 0; i < n; ++i) p[i] = red_[(p[i] >> 16) & 255] | green_[(p[i] >> 8) & 255] | blue_[p[i] & 255];
  }

 private:
  uint32_t red_[256], green_[256], blue_[256];
};

// A texel tinted by the ink (SDL's colour and alpha modulation), then over the pixel.
inline void Tinted(uint32_t& pixel, const Rgba& texel, const Rgba& ink) {
  Over(pixel, texel.r * ink.r / 255, texel.g * ink.g / 255, texel.b * ink.b / 255, texel.a * ink.a / 255);
}

// A triangle's corner: position in half pixels (whole pixels doubled, as SDL's fixed point), texel, colour.
struct Corner {
  int64_t x, y;
  int u, v;
  Rgba c;
};

int64_t Cross(const Corner& a, const Corner& b, int64_t cx, int64_t cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// The top-left rule: a pixel centre on an edge belongs to the triangle only on its top or left edges.
bool TopLeft(const Corner& a, const Corner& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

constexpr int kPictureChunkRows = 32;

// One band's drawing: every draw call cut to the band's rows.
class Band {
 public:
  Band(const RasterFrame& frame, RasterTarget& target, int y0, int y1)
      : frame_(frame), target_(target), band_{0, y0, target.Width(), y1} {}

  void Draw() {
    for (int y = band_.y0; y < band_.y1; ++y) FillPixels(target_.Row(y), target_.Width(), frame_.background | 0xFF000000u);
    const ImDrawData& dd = *frame_.drawData;
    for (int n = 0; n < dd.CmdListsCount; ++n) {
      const ImDrawList& list = *dd.CmdLists[n];
      for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.UserCallback) {
          if (frame_.fill && cmd.UserCallback == frame_.fill && cmd.UserCallbackData) OpaqueFill(cmd);
          continue;
        }
        Call(dd, list, cmd);
      }
    }
  }

 private:
  enum class Source { None, Glyphs, Pictures };

  // The callback's record: its clip made whole as SDL_Rect's fields, the rectangle as SDL fills it.
  void OpaqueFill(const ImDrawCmd& cmd) {
    const auto& f = *static_cast<const RasterFill*>(cmd.UserCallbackData);
    const ImVec4& c = cmd.ClipRect;
    const Rect clip = Sized(Whole(c.x), Whole(c.y), Whole(c.z - c.x), Whole(c.w - c.y));
    const Rect r = Meet(Meet(FillRect(f.x, f.y, f.w, f.h), clip), band_);
    const uint32_t colour = 0xFF000000u | (uint32_t{f.r} << 16) | (uint32_t{f.g} << 8) | f.b;
    for (int y = r.y0; y < r.y1; ++y) FillPixels(target_.Row(y) + r.x0, r.x1 - r.x0, colour);
  }

  // SDL fills the whole parts of a float rectangle, at least one pixel each way.
  static Rect FillRect(float x, float y, float w, float h) {
    return Sized(Whole(x), Whole(y), std::max(Whole(w), 1), std::max(Whole(h), 1));
  }

  // The clip ImGui's SDL_Renderer back end gives the call (in output pixels; the frame is at 1:1); empty when
  // it draws nothing.
  Rect ClipOf(const ImDrawData& dd, const ImDrawCmd& cmd) const {
    const float lx = std::max(cmd.ClipRect.x - dd.DisplayPos.x, 0.0f);
    const float ly = std::max(cmd.ClipRect.y - dd.DisplayPos.y, 0.0f);
    const float hx = std::min(cmd.ClipRect.z - dd.DisplayPos.x, static_cast<float>(Whole(dd.DisplaySize.x)));
    const float hy = std::min(cmd.ClipRect.w - dd.DisplayPos.y, static_cast<float>(Whole(dd.DisplaySize.y)));
    if (!(hx > lx && hy > ly)) return {};
    return Sized(Whole(lx), Whole(ly), Whole(hx - lx), Whole(hy - ly));
  }

  // The call's triangles taken as SDL's software renderer takes them: a pair that makes an upright rectangle
  // of one colour is a fill (the blank texel) or a copy; any other triangle is drawn as a triangle.
  void Call(const ImDrawData& dd, const ImDrawList& list, const ImDrawCmd& cmd) {
    const ImTextureID id = cmd.GetTexID();
    source_ = Source::None;
    if (id && id == frame_.glyphTexture && frame_.glyphAlpha) {
      source_ = Source::Glyphs;
      texWidth_ = frame_.glyphWidth;
      texHeight_ = frame_.glyphHeight;
    } else if (id && (id == frame_.pictureTexture || id == frame_.pictureTextureToo) && frame_.pictures) {
      source_ = Source::Pictures;
      texWidth_ = frame_.pictureWidth;
      texHeight_ = frame_.pictureHeight;
    }
    if (source_ == Source::None || texWidth_ <= 0 || texHeight_ <= 0) return;
    callClip_ = Meet(ClipOf(dd, cmd), Rect{0, 0, target_.Width(), target_.Height()});
    clip_ = Meet(callClip_, band_);
    if (clip_.Empty()) return;
    if (cmd.VtxOffset > static_cast<unsigned>(list.VtxBuffer.Size) ||
        cmd.IdxOffset + static_cast<size_t>(cmd.ElemCount) > static_cast<size_t>(list.IdxBuffer.Size)) {
      return;
    }
    vtx_ = list.VtxBuffer.Data + cmd.VtxOffset;
    vertices_ = list.VtxBuffer.Size - static_cast<int>(cmd.VtxOffset);
    const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
    int prev[3] = {-1, -1, -1};
    for (unsigned i = 0; i + 3 <= cmd.ElemCount; i += 3) {
      const int k[3] = {idx[i], idx[i + 1], idx[i + 2]};
      if (k[0] >= vertices_ || k[1] >= vertices_ || k[2] >= vertices_) return;
      if (prev[0] < 0) {
        std::copy_n(k, 3, prev);
        continue;
      }
      int a = -1, b = -1;
      if (Quad(prev, k, &a, &b)) {
        QuadCall(a, b, k[0]);
        prev[0] = -1;
      } else {
        Triangle(prev);
        std::copy_n(k, 3, prev);
      }
    }
    if (prev[0] >= 0) Triangle(prev);
  }

  const ImVec2& Pos(int k) const { return vtx_[k].pos; }

  // Whether the previous triangle and this one make an upright rectangle of one colour; `a` its top-left
  // corner, `b` its bottom-right.
  bool Quad(const int prev[3], const int k[3], int* a, int* b) const {
    int shared = 0;
    for (int j = 0; j < 3; ++j) shared += prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2];
    if (shared != 2) return false;
    const ImVec2 p0 = Pos(k[0]), p1 = Pos(k[1]), p2 = Pos(k[2]);
    int A, B;
    if (p0.x <= p1.x && p0.y <= p1.y) {
      A = p0.x <= p2.x && p0.y <= p2.y ? k[0] : k[2];
    } else {
      A = p1.x <= p2.x && p1.y <= p2.y ? k[1] : k[2];
    }
    if (p0.x >= p1.x && p0.y >= p1.y) {
      B = p0.x >= p2.x && p0.y >= p2.y ? k[0] : k[2];
    } else {
      B = p1.x >= p2.x && p1.y >= p2.y ? k[1] : k[2];
    }
    const int C = k[0] != A && k[0] != B ? k[0] : k[1] != A && k[1] != B ? k[1] : k[2];
    const int C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : prev[2];
    const ImVec2 pa = Pos(A), pb = Pos(B);
    const auto square = [&](const ImVec2& pc) { return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x); };
    if (!square(Pos(C)) || !square(Pos(C2))) return false;
    const ImU32 col = vtx_[A].col;
    if (vtx_[B].col != col || vtx_[C].col != col || vtx_[C2].col != col) return false;
    for (const int v : {A, B, C, C2}) {
      if (!(vtx_[v].uv.x >= 0.0f && vtx_[v].uv.x <= 1.0f)) return false;
    }
    *a = A;
    *b = B;
    return true;
  }

  void QuadCall(int a, int b, int first) {
    const ImDrawVert& va = vtx_[a];
    const ImDrawVert& vb = vtx_[b];
    const Rgba ink = FromImGui(vtx_[first].col);
    const float tw = static_cast<float>(texWidth_), th = static_cast<float>(texHeight_);
    const int sx = Whole(va.uv.x * tw), sy = Whole(va.uv.y * th);
    const int sw = Whole(vb.uv.x * tw - static_cast<float>(sx)), sh = Whole(vb.uv.y * th - static_cast<float>(sy));
    const float dx = va.pos.x, dy = va.pos.y, dw = vb.pos.x - dx, dh = vb.pos.y - dy;
    if (sw != 0 && sh != 0) {
      // A flipped copy: ImGui never makes one.
      if (sw < 0 || sh < 0) return;
      const Rect src = Meet(Sized(sx, sy, sw, sh), Rect{0, 0, texWidth_, texHeight_});
      if (src.Empty()) return;
      const Rect dst = Sized(Whole(dx), Whole(dy), Whole(dw), Whole(dh));
      if (dst.Empty()) return;
      if (src.x1 - src.x0 == dst.x1 - dst.x0 && src.y1 - src.y0 == dst.y1 - dst.y0) {
        Copy(src, dst, ink);
      } else {
        // A copy inside the target that the clip cuts is scaled by SDL from the part the clip leaves, the
        // texture cut in proportion and both made whole: the texels step from there. One that crosses the
        // target's edge is scaled whole first.
        Rect s = src, d = dst;
        if (d.x0 >= 0 && d.y0 >= 0 && d.x1 <= target_.Width() && d.y1 <= target_.Height() && !CutToClip(&s, &d)) return;
        // ImGui's back end leaves the glyph texture to SDL's nearest-texel scaling.
        if (source_ == Source::Glyphs) {
          Nearest(s, d, ink);
        } else {
          Scaled(s, d, ink);
        }
      }
    } else if (dw != 0.0f && dh != 0.0f) {
      const Rect r = Meet(FillRect(dx, dy, dw, dh), clip_);
      if (ink.a == 0 || r.Empty()) return;
      if (ink.a == 255) {
        for (int y = r.y0; y < r.y1; ++y) FillPixels(target_.Row(y) + r.x0, r.x1 - r.x0, 0xFF000000u | (ink.r << 16) | (ink.g << 8) | ink.b);
      } else if (static_cast<int64_t>(r.x1 - r.x0) * (r.y1 - r.y0) >= 1024) {
        const OverTable table(ink.r, ink.g, ink.b, ink.a);
        for (int y = r.y0; y < r.y1; ++y) table.Apply(target_.Row(y) + r.x0, r.x1 - r.x0);
      } else {
        for (int y = r.y0; y < r.y1; ++y) {
          uint32_t* row = target_.Row(y);
          for (int x = r.x0; x < r.x1; ++x) Over(row[x], ink.r, ink.g, ink.b, ink.a);
        }
      }
    }
  }

  Rgba Texel(int x, int y) {
    if (source_ == Source::Glyphs) {
      return {255, 255, 255, frame_.glyphAlpha[static_cast<size_t>(y) * static_cast<size_t>(texWidth_) + x]};
    }
    const unsigned char* p = PictureRows(y) + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  // Atlas row `y` as RGBA, with row y + 1 after it when there is one.
  const unsigned char* PictureRows(int y) {
    const int h = texHeight_;
    if (y < rowsFrom_ || std::min(y + 2, h) > rowsTo_) {
      const size_t pitch = static_cast<size_t>(texWidth_) * 4;
      if (!rows_) rows_.reset(new unsigned char[pitch * kPictureChunkRows]);  // written before read
      rowsFrom_ = std::clamp(y, 0, std::max(0, h - 1));
      rowsTo_ = std::min(h, rowsFrom_ + kPictureChunkRows);
      frame_.pictures->ExpandRows(rowsFrom_, rowsTo_, rows_.get(), pitch);
    }
    return rows_.get() + static_cast<size_t>(y - rowsFrom_) * static_cast<size_t>(texWidth_) * 4;
  }

  // A copy at 1:1, cut to the clip with the texture cut alike.
  void Copy(const Rect& src, const Rect& dst, const Rgba& ink) {
    const Rect r = Meet(dst, clip_);
    if (ink.a == 0) return;
    const bool plain = ink.r == 255 && ink.g == 255 && ink.b == 255 && ink.a == 255;
    for (int y = r.y0; y < r.y1; ++y) {
      uint32_t* row = target_.Row(y);
      const int ty = src.y0 + (y - dst.y0);
      if (source_ == Source::Glyphs) {
        const unsigned char* alpha = frame_.glyphAlpha + static_cast<size_t>(ty) * static_cast<size_t>(texWidth_);
        for (int x = r.x0; x < r.x1; ++x) {
          const uint32_t a = alpha[src.x0 + (x - dst.x0)];
          if (!a) continue;
          if (plain) {
            Plain(row[x], {255, 255, 255, a});
          } else {
            Over(row[x], ink.r, ink.g, ink.b, a * ink.a / 255);
          }
        }
      } else {
        for (int x = r.x0; x < r.x1; ++x) {
          const Rgba texel = Texel(src.x0 + (x - dst.x0), ty);
          if (plain) {
            Plain(row[x], texel);
          } else {
            Tinted(row[x], texel, ink);
          }
        }
      }
    }
  }

  // SDL's cut of a scaled copy to the clip, in doubles; false when nothing is left.
  bool CutToClip(Rect* src, Rect* dst) const {
    const Rect& c = callClip_;
    const double sw = src->x1 - src->x0, sh = src->y1 - src->y0;
    const double scaleX = (dst->x1 - dst->x0) / sw, scaleY = (dst->y1 - dst->y0) / sh;
    double sx0 = src->x0, sy0 = src->y0, sx1 = src->x1, sy1 = src->y1;
    double dx0 = dst->x0 - c.x0, dy0 = dst->y0 - c.y0, dx1 = dst->x1 - c.x0, dy1 = dst->y1 - c.y0;
    const double cw = c.x1 - c.x0, ch = c.y1 - c.y0;
    if (dx0 < 0) {
      sx0 -= dx0 / scaleX;
      dx0 = 0;
    }
    if (dx1 > cw) {
      sx1 -= (dx1 - cw) / scaleX;
      dx1 = cw;
    }
    if (dy0 < 0) {
      sy0 -= dy0 / scaleY;
      dy0 = 0;
    }
    if (dy1 > ch) {
      sy1 -= (dy1 - ch) / scaleY;
      dy1 = ch;
    }
    const auto whole = [](double v) { return static_cast<int>(std::round(std::clamp(v, -1e9, 1e9))); };
    Rect s = Sized(whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0));
    Rect d = Sized(whole(dx0 + c.x0), whole(dy0 + c.y0), whole(dx1 - dx0), whole(dy1 - dy0));
    s = Meet(s, Rect{0, 0, texWidth_, texHeight_});
    d = Meet(d, c);
    if (s.Empty() || d.Empty()) return false;
    *src = s;
    *dst = d;
    return true;
  }

  // A scaled copy of the nearest texels: each pixel steps through the texture rectangle in 16.16 fixed point
  // from half a step in.
  void Nearest(const Rect& src, const Rect& dst, const Rgba& ink) {
    const Rect r = Meet(dst, clip_);
    if (r.Empty() || ink.a == 0) return;
    const int64_t dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0;
    const int64_t stepX = (static_cast<int64_t>(src.x1 - src.x0) << 16) / dw;
    const int64_t stepY = (static_cast<int64_t>(src.y1 - src.y0) << 16) / dh;
    for (int y = r.y0; y < r.y1; ++y) {
      const int ty = std::min(src.y0 + static_cast<int>((stepY / 2 + stepY * (y - dst.y0)) >> 16), src.y1 - 1);
      uint32_t* row = target_.Row(y);
      for (int x = r.x0; x < r.x1; ++x) {
        const int tx = std::min(src.x0 + static_cast<int>((stepX / 2 + stepX * (x - dst.x0)) >> 16), src.x1 - 1);
        Tinted(row[x], Texel(tx, ty), ink);
      }
    }
  }

  // A scaled copy, smoothed as SDL's linear scaling does it: each pixel's centre mapped into the texture
  // rectangle in 16.16 fixed point, the texels weighed in sevenths of a bit (down the rows first, then
  // across, one shift at the end), the first and last pixels held to the rectangle's own edge texels. The
  // whole rectangle is mapped whatever the clip leaves of it, so a band cuts it anywhere.
  void Scaled(const Rect& src, const Rect& dst, const Rgba& ink) {
    const Rect r = Meet(dst, clip_);
    if (r.Empty() || ink.a == 0) return;
    const int dw = dst.x1 - dst.x0, dh = dst.y1 - dst.y0;
    const int sw = src.x1 - src.x0, sh = src.y1 - src.y0;
    // SDL refuses sizes beyond 16 bits.
    if (sw > 65535 || sh > 65535 || dw > 65535 || dh > 65535) return;
    columns_.resize(static_cast<size_t>(r.x1 - r.x0));
    for (int x = r.x0; x < r.x1; ++x) {
      Column& c = columns_[static_cast<size_t>(x - r.x0)];
      Sample(x - dst.x0, sw, dw, false, &c.t0, &c.w);
      c.t0 += src.x0;
      c.t1 = std::clamp(c.t0 + 1, src.x0, src.x1 - 1);
      c.t0 = std::clamp(c.t0, src.x0, src.x1 - 1);
    }
    const bool plain = ink.r == 255 && ink.g == 255 && ink.b == 255 && ink.a == 255;
    for (int y = r.y0; y < r.y1; ++y) {
      int t0 = 0;
      uint32_t wy = 0;
      Sample(y - dst.y0, sh, dh, true, &t0, &wy);
      t0 += src.y0;
      const int t1 = wy ? std::min(t0 + 1, src.y1 - 1) : t0;
      uint32_t* row = target_.Row(y);
      for (int x = r.x0; x < r.x1; ++x) {
        const Column& c = columns_[static_cast<size_t>(x - r.x0)];
        const Rgba p00 = Texel(c.t0, t0), p10 = Texel(c.t1, t0), p01 = Texel(c.t0, t1), p11 = Texel(c.t1, t1);
        const auto mix = [&](uint32_t Rgba::*ch) {
          const uint32_t left = (p00.*ch) * (128 - wy) + (p01.*ch) * wy;
          const uint32_t right = (p10.*ch) * (128 - wy) + (p11.*ch) * wy;
          return std::min<uint32_t>(255, (left * (128 - c.w) + right * c.w) >> 14);
        };
        const Rgba texel{mix(&Rgba::r), mix(&Rgba::g), mix(&Rgba::b), mix(&Rgba::a)};
        if (plain) {
          Plain(row[x], texel);
        } else {
          Tinted(row[x], texel, ink);
        }
      }
    }
  }

  // Where output pixel `i` of `dstSize` samples `srcSize` texels: the first texel of its pair (from the
  // rectangle's start) and the second's weight in 128ths. Before the first texel's centre a pixel takes that
  // texel alone; past the last pair, the last texel (a column then reads the pair ending there, a row the
  // last row alone).
  static void Sample(int i, int srcSize, int dstSize, bool rows, int* t0, uint32_t* w) {
    const int64_t step = (static_cast<int64_t>(srcSize) << 16) / dstSize;
    const int64_t start = ((step * 32768 + 32768) >> 16) - 32768;
    const int64_t at = start + step * i;
    if (at < 0) {
      *t0 = 0;
      *w = 0;
    } else if ((at >> 16) > srcSize - 2) {
      *t0 = rows ? srcSize - 1 : srcSize - 2;
      *w = rows ? 0 : 128;
    } else {
      *t0 = static_cast<int>(at >> 16);
      *w = static_cast<uint32_t>((at >> 9) & 127);
    }
  }

  // A copy with no tint is blended by another of SDL's blitters (its vector one), in 256ths.
  static void Plain(uint32_t& pixel, const Rgba& texel) {
    if (texel.a == 0) return;
    if (texel.a == 255) {
      pixel = 0xFF000000u | (texel.r << 16) | (texel.g << 8) | texel.b;
      return;
    }
    const int a = static_cast<int>(texel.a);
    const auto mix = [a](uint32_t s, uint32_t d) {
      // An arithmetic shift: a floor, for a darker texel too.
      const int diff = (static_cast<int>(s) - static_cast<int>(d)) * a;
      return static_cast<uint32_t>(static_cast<int>(d) + (diff >= 0 ? diff >> 8 : -((-diff + 255) >> 8)));
    };
    pixel = 0xFF000000u | (mix(texel.r, (pixel >> 16) & 255) << 16) | (mix(texel.g, (pixel >> 8) & 255) << 8) |
            mix(texel.b, pixel & 255);
  }

  // Positions and texels are held within 2^18 of the origin, far beyond any screen or texture, so that the
  // weights' products below stay inside 64 bits.
  Corner CornerOf(int k) const {
    static constexpr int kFar = 1 << 18;
    const auto held = [](float f) { return std::clamp(Whole(f), -kFar, kFar); };
    const ImDrawVert& v = vtx_[k];
    return {static_cast<int64_t>(held(v.pos.x)) * 2, static_cast<int64_t>(held(v.pos.y)) * 2,
            held(v.uv.x * static_cast<float>(texWidth_)), held(v.uv.y * static_cast<float>(texHeight_)),
            FromImGui(v.col)};
  }

  // A triangle on whole-pixel corners, its pixels those whose centres it holds (by the top-left rule); the
  // colour and texel interpolated across it in integers.
  void Triangle(const int k[3]) {
    Corner d[3] = {CornerOf(k[0]), CornerOf(k[1]), CornerOf(k[2])};
    int64_t area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    const Rect box{static_cast<int>(minX / 2), static_cast<int>(minY / 2), static_cast<int>(maxX / 2),
                   static_cast<int>(maxY / 2)};
    const Rect r = Meet(box, clip_);
    if (r.Empty()) return;
    // The texels reach the far edge's last texel, not the one past it.
    const int maxU = std::max({d[0].u, d[1].u, d[2].u}), minU = std::min({d[0].u, d[1].u, d[2].u});
    const int maxV = std::max({d[0].v, d[1].v, d[2].v}), minV = std::min({d[0].v, d[1].v, d[2].v});
    for (Corner& c : d) {
      if (maxU > minU && c.u == maxU) --c.u;
      if (maxV > minV && c.v == maxV) --c.v;
    }
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int64_t sign = clockwise ? 1 : -1;
    // Steps per pixel to the right and per row down, of each corner's weight.
    const int64_t stepX[3] = {sign * (d[1].y - d[2].y) * 2, sign * (d[2].y - d[0].y) * 2, sign * (d[0].y - d[1].y) * 2};
    const int64_t stepY[3] = {sign * (d[2].x - d[1].x) * 2, sign * (d[0].x - d[2].x) * 2, sign * (d[1].x - d[0].x) * 2};
    const int64_t px = 2 * static_cast<int64_t>(r.x0) + 1, py = 2 * static_cast<int64_t>(r.y0) + 1;
    int64_t rowW[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                       sign * Cross(d[0], d[1], px, py)};
    const int64_t bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1, TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                             TopLeft(d[0], d[1], clockwise) ? 0 : -1};
    const bool uniform = d[0].c.r == d[1].c.r && d[1].c.r == d[2].c.r && d[0].c.g == d[1].c.g &&
                         d[1].c.g == d[2].c.g && d[0].c.b == d[1].c.b && d[1].c.b == d[2].c.b &&
                         d[0].c.a == d[1].c.a && d[1].c.a == d[2].c.a;
    const bool oneTexel = d[0].u == d[1].u && d[1].u == d[2].u && d[0].v == d[1].v && d[1].v == d[2].v;
    const int64_t su0 = d[0].u - d[2].u, su1 = d[1].u - d[2].u, sv0 = d[0].v - d[2].v, sv1 = d[1].v - d[2].v;
    const int64_t u2 = d[2].u * area, v2 = d[2].v * area;
    Rgba fixedTexel{};
    if (oneTexel) fixedTexel = SafeTexel(d[2].u, d[2].v);
    for (int y = r.y0; y < r.y1; ++y) {
      int64_t w0 = rowW[0], w1 = rowW[1], w2 = rowW[2];
      uint32_t* row = target_.Row(y);
      for (int x = r.x0; x < r.x1; ++x, w0 += stepX[0], w1 += stepX[1], w2 += stepX[2]) {
        if (w0 + bias[0] < 0 || w1 + bias[1] < 0 || w2 + bias[2] < 0) continue;
        const Rgba texel = oneTexel ? fixedTexel
                                    : SafeTexel(static_cast<int>((w0 * su0 + w1 * su1 + u2) / area),
                                                static_cast<int>((w0 * sv0 + w1 * sv1 + v2) / area));
        if (uniform) {
          Tinted(row[x], texel, d[0].c);
        } else {
          const auto at = [&](uint32_t Rgba::*ch) {
            return static_cast<uint32_t>((w0 * (d[0].c.*ch) + w1 * (d[1].c.*ch) + w2 * (d[2].c.*ch)) / area);
          };
          Tinted(row[x], texel, {at(&Rgba::r), at(&Rgba::g), at(&Rgba::b), at(&Rgba::a)});
        }
      }
      for (int i = 0; i < 3; ++i) rowW[i] += stepY[i];
    }
  }

  // A texel held inside the texture (a vertex's coordinates may fall outside it).
  Rgba SafeTexel(int x, int y) { return Texel(std::clamp(x, 0, texWidth_ - 1), std::clamp(y, 0, texHeight_ - 1)); }

  struct Column {
    int t0, t1;
    uint32_t w;
  };

  const RasterFrame& frame_;
  RasterTarget& target_;
  Rect band_;  // the rows this band draws
  // The call being drawn.
  Source source_ = Source::None;
  int texWidth_ = 0, texHeight_ = 0;
  Rect callClip_;  // as SDL clips the call
  Rect clip_;      // that, cut to the band
  const ImDrawVert* vtx_ = nullptr;
  int vertices_ = 0;
  // Picture atlas rows [rowsFrom_, rowsTo_) expanded.
  std::unique_ptr<unsigned char[]> rows_;
  int rowsFrom_ = 0, rowsTo_ = 0;
  std::vector<Column> columns_;
};

}  // namespace

RasterTarget::RasterTarget(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("screenshot size must be positive");
  if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > (uint64_t{1} << 28)) {
    throw std::invalid_argument("screenshot size too large: " + std::to_string(width) + "x" + std::to_string(height));
  }
  // Not zeroed: the first fill writes every pixel, each band its own rows. A screenful is megabytes: in the
  // system's large pages it costs a few page faults, not a thousand.
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  constexpr size_t kLargePage = size_t{2} << 20;
  void* p = nullptr;
  if (bytes >= kLargePage) {
    const size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
    p = std::aligned_alloc(kLargePage, rounded);
#ifdef MADV_HUGEPAGE
    if (p) madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it, ordinary pages
#endif
  } else {
    p = std::malloc(bytes);
  }
  if (!p) throw std::bad_alloc();
  pixels_.reset(static_cast<uint32_t*>(p));
}

void RasterTarget::Free::operator()(uint32_t* p) const { std::free(p); }

void RasteriseRows(const RasterFrame& frame, RasterTarget& target, int y0, int y1) {
  y0 = std::clamp(y0, 0, target.Height());
  y1 = std::clamp(y1, y0, target.Height());
  if (y0 == y1) return;
  if (!frame.drawData || !frame.drawData->Valid) {
    for (int y = y0; y < y1; ++y) std::fill_n(target.Row(y), target.Width(), frame.background | 0xFF000000u);
    return;
  }
  Band(frame, target, y0, y1).Draw();
}

int Rasterise(const RasterFrame& frame, RasterTarget& target, const BandOptions& options) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Thinner bands cost more in their threads than they save.
  constexpr int kMinBandRows = 64;
  int count = options.bands > 0 ? options.bands : static_cast<int>(std::min(4u, cores));
  count = std::clamp(std::min(count, target.Height() / kMinBandRows), 1, 16);
  const auto rows = [&](int i) { return static_cast<int>(static_cast<int64_t>(target.Height()) * i / count); };
  if (count <= 1) {
    RasteriseRows(frame, target, 0, target.Height());
    return 1;
  }
  // The threads wait until all have started, so that a failure leaves none half way.
  std::mutex startMutex;
  std::condition_variable startWake;
  bool decided = false, go = false;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(count) - 1);
  try {
    for (int i = 1; i < count; ++i) {
      auto body = [&, i] {
        {
          std::unique_lock lock(startMutex);
          startWake.wait(lock, [&] { return decided; });
          if (!go) return;
        }
        RasteriseRows(frame, target, rows(i), rows(i + 1));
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
  RasteriseRows(frame, target, 0, go ? rows(1) : target.Height());
  for (std::thread& t : threads) t.join();
  return go ? count : 1;
}

}  // namespace vantorel::desktop
