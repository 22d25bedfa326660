/*
 * Turns a PNG into an SDL surface in memory and hands it to the window, returning an empty string
 * on success and a message at the first step that fails.
 */
#include "WindowIcon.h"

#include <stb_image.h>

#include <memory>

namespace vantorel::desktop {

namespace {

struct PixelsDeleter {
  void operator()(unsigned char* p) const { stbi_image_free(p); }
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// An icon never needs more; a bigger picture is a wrong file, not worth decoding.
constexpr int kMaxIconSide = 1024;

}  // namespace

std::string SetWindowIcon(SDL_Window* window, const std::filesystem::path& png) {
  int w = 0, h = 0, channels = 0;
  // Only the header is read here, so an oversized picture is refused before its pixels are
  // allocated: a side of 1024 passes, 1025 does not.
  if (!stbi_info(png.c_str(), &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxIconSide || h > kMaxIconSide) {
    return "cannot read the window icon " + png.string();
  }
  std::unique_ptr<unsigned char, PixelsDeleter> pixels(stbi_load(png.c_str(), &w, &h, &channels, 4));
  if (!pixels) return "cannot read the window icon " + png.string() + ": " + stbi_failure_reason();
  // The surface borrows the pixel buffer, so it is declared after `pixels` and destroyed before
  // it.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return std::string("cannot make the window icon: ") + SDL_GetError();
  SDL_SetWindowIcon(window, surface.get());  // SDL copies the pixels
  return {};
}

}  // namespace vantorel::desktop
