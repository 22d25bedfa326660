#pragma once
// Drawing without a window: a software renderer on a memory surface, for screenshots, tests and benchmarks.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NoticeAnimation.h"
#include "platform/ArtIndex.h"
#include "platform/Scene.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace vantorel::desktop {
class ArtDecode;
}

namespace vantorel::desktop {

// SDL's video subsystem for the life of the object. `headless` selects the dummy video driver first, so that
// no display is needed.
class SdlVideo {
 public:
  explicit SdlVideo(bool headless);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

class Offscreen {
 public:
  // Throws std::runtime_error with SDL's message when the surface or renderer cannot be made.
  Offscreen(int width, int height);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Surface* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Finishes the queued drawing into the surface.
  void Flush();
  // Writes the surface as an opaque RGB PNG; "" on success, otherwise what went wrong.
  std::string WritePng(const std::filesystem::path& file) const;
  // The surface's pixels, row by row (its own format, alpha set).
  std::vector<uint32_t> Pixels() const;
  // How many different colours the surface holds, counting up to `stopAt`.
  size_t DistinctColours(size_t stopAt) const;

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// The size of a screenshot by default: the canvas and the banner strip at one pixel per unit.
constexpr int kScreenshotWidth = 800;
constexpr int kScreenshotHeight = 1522;

// Renders the scene as it stands into a PNG, with our own rasteriser (SoftRaster.h): SDL need not be started. A notice still playing is drawn fully shown, one that just
// started included; `notice` is the caller's record of the notice's age, or null to take only the scene's
// pending triggers. "" on success, otherwise what went wrong.
// `art` is the picture atlas's index, or null to draw no pictures; `decoding` its picture already being decoded
// (started early, so that the wait overlaps the rest of the start), or null to decode it here. `glyphCache` is
// the folder for baked glyph atlases (GlyphCache.h), or empty to bake them.
std::string RenderScreenshot(Scene& scene, const std::filesystem::path& file, int width = kScreenshotWidth,
                             int height = kScreenshotHeight, const NoticeAnimation* notice = nullptr,
                             const ArtIndex* art = nullptr, std::shared_ptr<ArtDecode> decoding = nullptr,
                             const std::filesystem::path& glyphCache = {});

}  // namespace vantorel::desktop
