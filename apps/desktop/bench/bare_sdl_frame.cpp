// The floor for the desktop's start: SDL's dummy video driver, the same surface and software renderer as the
// headless screenshot, one clear; with --png also the same PNG write of the surface.
#include <SDL.h>

#include <cstring>

#include "Offscreen.h"
#include "PngWrite.h"

int main(int argc, char** argv) {
  const int w = vantorel::desktop::kScreenshotWidth, h = vantorel::desktop::kScreenshotHeight;
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderFlush(renderer);
  int rc = 0;
  if (argc == 3 && std::strcmp(argv[1], "--png") == 0) {
    rc = vantorel::desktop::WriteOpaquePng(argv[2], surface->pixels, w, h, static_cast<size_t>(surface->pitch)).empty() ? 0 : 1;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return rc;
}
