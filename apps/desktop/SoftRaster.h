#pragma once
// Dear ImGui's draw data turned into pixels by our own code, for screenshots: no SDL at all. It works each
// pixel out as SDL 2's software renderer does, to the bit (ImGui's rectangles as fills and copies, scaled ones
// by nearest texels or smoothed as SDL scales them, everything else as triangles on whole-pixel corners
// sampled at pixel centres; SDL's integer blending), so that a screenshot shows what the software-drawn
// window would. Every pixel is worked out from the frame's numbers alone, never from its neighbours, so the
// frame can be cut into bands of rows anywhere and drawn on threads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

struct ImDrawCmd;
struct ImDrawData;
struct ImDrawList;

namespace vantorel::desktop {

class ArtDecode;

// How a frame is split into bands of rows, each on a thread of its own.
struct BandOptions {
  int bands = 0;  // 0: by the machine's cores
  // Starts a band's thread; null for std::thread. Tests make it throw.
  std::function<std::thread(std::function<void()>)> startThread;
};

// An opaque rectangle, in output pixels, that a draw callback stands for: filled without blending.
struct RasterFill {
  float x, y, w, h;
  uint8_t r, g, b;
};

// 32-bit pixels 0xAARRGGBB (SDL's ARGB8888 in the machine's order), opaque, rows one after another. The memory
// is left as the allocator gives it: the frame's first fill writes every pixel.
class RasterTarget {
 public:
  // Throws std::invalid_argument for a size that is not positive or too large to hold.
  RasterTarget(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) { return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const uint32_t* Pixels() const { return pixels_.get(); }
  size_t Pitch() const { return static_cast<size_t>(width_) * 4; }

 private:
  int width_, height_;
  struct Free {
    void operator()(uint32_t* p) const;
  };
  std::unique_ptr<uint32_t[], Free> pixels_;
};

// What a frame draws with. A draw call on any other texture is left out.
struct RasterFrame {
  const ImDrawData* drawData = nullptr;
  // The glyph atlas: ImGui's coverage bytes, white ink.
  const void* glyphTexture = nullptr;
  const unsigned char* glyphAlpha = nullptr;
  int glyphWidth = 0, glyphHeight = 0;
  // The picture atlas, its rows expanded as the pictures need them; either id names it.
  const void* pictureTexture = nullptr;
  const void* pictureTextureToo = nullptr;
  const ArtDecode* pictures = nullptr;  // null: the pictures are left out
  int pictureWidth = 0, pictureHeight = 0;
  // Draw callbacks of this function are opaque fills; their data starts with a RasterFill.
  void (*fill)(const ImDrawList*, const ImDrawCmd*) = nullptr;
  uint32_t background = 0xFF000000u;  // every pixel first
};

// Draws the frame over the whole target in bands; gives the number of bands drawn (1 when a thread could not
// start: the calling thread then draws it all).
int Rasterise(const RasterFrame& frame, RasterTarget& target, const BandOptions& options = {});

// Rows [y0, y1) only, on the calling thread.
void RasteriseRows(const RasterFrame& frame, RasterTarget& target, int y0, int y1);

}  // namespace vantorel::desktop
