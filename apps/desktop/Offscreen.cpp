/*
 * Draws in memory and saves the result as a PNG, in two separate ways. Offscreen owns an SDL
 * surface with a software renderer on it; its readers take the surface as it is, so Flush has to
 * come first when drawing is queued. RenderScreenshot does without both: it starts loading the
 * art, settles the notice, builds the frame, waits for the pictures and only then rasters into a
 * target of its own. Its failures, exceptions included, come back as text.
 */
#include "Offscreen.h"

#include <SDL.h>

#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "NoticeAnimation.h"
#include "PngWrite.h"
#include "SceneRenderer.h"

namespace vantorel::desktop {

SdlVideo::SdlVideo(bool headless) {
  // SDL picks its driver during SDL_InitSubSystem, so the variable is set before it; the 1
  // replaces a value already in the environment.
  if (headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok_) error_ = SDL_GetError();
}

SdlVideo::~SdlVideo() {
  // SDL counts the starts of a subsystem, so only a start that succeeded is undone.
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Offscreen::Offscreen(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("screenshot size must be positive");
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // The destructor does not run when the constructor throws, so the surface is freed here. The
    // message is copied first, since later SDL calls may replace it.
    const std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("cannot make a software renderer: " + why);
  }
}

Offscreen::~Offscreen() {
  // The renderer draws into the surface, so it is destroyed first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

void Offscreen::Flush() { SDL_RenderFlush(renderer_); }

std::string Offscreen::WritePng(const std::filesystem::path& file) const {
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
    return std::string("cannot read the drawing surface: ") + SDL_GetError();
  }
  std::string why = WriteOpaquePng(file, surface_->pixels, width_, height_, static_cast<size_t>(surface_->pitch));
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return why;
}

std::vector<uint32_t> Offscreen::Pixels() const {
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  const auto* base = static_cast<const unsigned char*>(surface_->pixels);
  for (int y = 0; y < height_; ++y) {
    // Rows lie pitch bytes apart, which may be more than width * 4, so a row's start is worked out
    // in bytes.
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<size_t>(y) * surface_->pitch);
    for (int x = 0; x < width_; ++x) out.push_back(row[x] | 0xFF000000u);
  }
  return out;
}

size_t Offscreen::DistinctColours(size_t stopAt) const {
  std::unordered_set<Uint32> seen;
  const auto* base = static_cast<const unsigned char*>(surface_->pixels);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<size_t>(y) * surface_->pitch);
    for (int x = 0; x < width_; ++x) {
      seen.insert(row[x] | 0xFF000000u);
      // With stopAt 2 the scan ends at the first pixel that differs from those before it, enough
      // to tell a drawn picture from a blank one.
      if (seen.size() >= stopAt) return seen.size();
    }
  }
  return seen.size();
}

std::string RenderScreenshot(Scene& scene, const std::filesystem::path& file, int width, int height,
                             const NoticeAnimation* played, const ArtIndex* art, std::shared_ptr<ArtDecode> decoding,
                             const std::filesystem::path& glyphCache) {
  try {
    // The glyph folder also serves the picture decode when the caller has not started one.
    if (art && !decoding) decoding = std::make_shared<ArtDecode>(art->imageFile, glyphCache);
    // Our own pixels and rasteriser: no SDL function is called on the way to the file.
    RasterTarget target(width, height);
    FontFiles fonts;
    fonts.glyphCache = glyphCache;
    SceneRenderer renderer(fonts);
    if (art) {
      if (const std::string error = renderer.LoadArt(std::move(decoding)); !error.empty()) return error;
    }
    // This is a copy, so moving it on below leaves the caller's record at its own age.
    NoticeAnimation notice = played ? *played : NoticeAnimation(scene.Find(NoticeAnimation::kElementId));
    notice.Take(scene.TakeTriggers());
    // A still picture shows the notice as it reads, not halfway through fading in.
    if (notice.Playing() && notice.Elapsed() < NoticeAnimation::kFadeIn) {
      notice.Advance(NoticeAnimation::kFadeIn - notice.Elapsed());
    }
    if (notice.MonthEndPlaying() && notice.MonthEndElapsed() < NoticeAnimation::kMonthEndFadeIn) {
      notice.Advance(NoticeAnimation::kMonthEndFadeIn - notice.MonthEndElapsed());
    }
    ViewState view;
    if (notice.Target() != Scene::kNone) view.passThrough.push_back(notice.Target());
    FrameInput frame;
    frame.scene = &scene;
    frame.view = &view;
    frame.notice = &notice;
    frame.art = art;
    frame.outputWidth = static_cast<float>(width);
    frame.outputHeight = static_cast<float>(height);
    frame.transform = FitView(scene.canvasWidth, scene.canvasHeight, kBannerHeight, frame.outputWidth,
                              frame.outputHeight);
    renderer.Build(frame);
    // The pictures are decoded by now, or nearly.
    if (const std::string error = renderer.FinishArt(); !error.empty()) return error;
    renderer.Raster(target);
    return WriteOpaquePng(file, target.Pixels(), width, height, target.Pitch());
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace vantorel::desktop
