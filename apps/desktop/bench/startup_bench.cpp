// From exec to the first frame of the headless desktop (a screenshot of the main screen, written as PNG, and
// exit), against a bare SDL program that makes the same surface and renderer and clears it, with and without
// the same PNG write; alternating in one loop.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>

#include "BenchGames.h"
#include "NoticeAnimation.h"
#include "Offscreen.h"
#include "PngWrite.h"
#include "SceneRenderer.h"
#include "Spawn.h"
#include "View.h"
#include "platform/ArtIndex.h"

namespace {

using namespace vantorel;

void BM_HeadlessFirstFrameVsBareSdl(benchmark::State& st) {
  bench::ScratchDir dir;
  const std::vector<std::string> game = {VANTOREL_DESKTOP_BIN, "--headless", "--data-dir", (dir / "data").string(),
                                         "--config-dir", (dir / "config").string(), "--screenshot",
                                         (dir / "game.png").string()};
  const std::vector<std::string> bare = {VANTOREL_BARE_SDL_BIN};
  const std::vector<std::string> barePng = {VANTOREL_BARE_SDL_BIN, "--png", (dir / "bare.png").string()};
  // A cache folder of its own, which no other build's start rewrites meanwhile.
  const char* previousCache = getenv("XDG_CACHE_HOME");
  const std::string restore = previousCache ? previousCache : "";
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  struct Restore {
    const std::string& value;
    bool had;
    ~Restore() { had ? setenv("XDG_CACHE_HOME", value.c_str(), 1) : unsetenv("XDG_CACHE_HOME"); }
  } restoreCache{restore, previousCache != nullptr};
  // The first start writes the new game's save and settings, the layout and the glyph atlases to the cache;
  // every start after loads them.
  if (const auto first = bench::TimeProgram(game, "", false); !first.error.empty())
    return st.SkipWithError(first.error.c_str());
  double ours = 0, floor = 0, floorPng = 0;
  for (auto _ : st) {
    const auto a = bench::TimeProgram(game, "", false);
    const auto b = bench::TimeProgram(bare, "", false);
    const auto c = bench::TimeProgram(barePng, "", false);
    if (!a.error.empty() || !b.error.empty() || !c.error.empty())
      return st.SkipWithError((a.error + b.error + c.error).c_str());
    ours += a.ms;
    floor += b.ms;
    floorPng += c.ms;
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["game_ms"] = ours / n;
  st.counters["bare_ms"] = floor / n;
  st.counters["bare_png_ms"] = floorPng / n;
  st.counters["ratio"] = ours / floor;
  st.counters["ratio_png"] = ours / floorPng;
}
BENCHMARK(BM_HeadlessFirstFrameVsBareSdl)->Iterations(40)->UseRealTime()->Unit(benchmark::kMillisecond);

// Where the headless first frame goes, in process and as the program runs it (a new game, renderer and font
// atlas each time, the glyph atlases read from a warm cache folder, the pictures decoding on their own thread
// from before the game's start on): the game built, the renderer with its first font and the pictures, the first
// frame's scene walk (which finds the font sizes the screen needs and loads the atlas for them), the wait for
// the pictures, the pixels (our rasteriser, in bands on threads, as the program draws them), and the PNG.
// Beside it, the same frame's pixels by SDL's software renderer as the program drew them before: in bands,
// each with its own renderer and textures, and by one renderer.
void BM_FirstFramePhasesInProcess(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  desktop::SdlVideo video(true);  // for SDL's pixels beside ours only
  bench::ScratchDir dir;
  bench::NewGame(dir.path());
  desktop::FontFiles fonts;
  fonts.glyphCache = dir / "cache";
  double game = 0, renderer = 0, build = 0, artWait = 0, pixels = 0, png = 0;
  size_t sizes = 0;
  int baked = 0, bands = 0, sdlBands = 0;
  double sdlBandPixels = 0, onePixels = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    // As the program does: the content's picture starts decoding before the game does.
    const std::filesystem::path usual = (std::filesystem::path(VANTOREL_CONTENT_DIR) / kAtlasIndex).replace_extension(".png");
    auto art = std::make_shared<desktop::ArtDecode>(usual);
    auto g = bench::NewGame(dir.path());
    if (g->art.imageFile != usual) art = std::make_shared<desktop::ArtDecode>(g->art.imageFile);
    const auto t1 = Clock::now();
    desktop::RasterTarget target(desktop::kScreenshotWidth, desktop::kScreenshotHeight);
    desktop::SceneRenderer r(fonts);
    if (const std::string error = r.LoadArt(art); !error.empty()) return st.SkipWithError(error.c_str());
    const auto t2 = Clock::now();
    desktop::NoticeAnimation notice(g->scene.Find(desktop::NoticeAnimation::kElementId));
    desktop::ViewState view;
    desktop::FrameInput frame;
    frame.scene = &g->scene;
    frame.view = &view;
    frame.notice = &notice;
    frame.art = &g->art;
    frame.outputWidth = static_cast<float>(target.Width());
    frame.outputHeight = static_cast<float>(target.Height());
    frame.transform = desktop::FitView(g->scene.canvasWidth, g->scene.canvasHeight, desktop::kBannerHeight,
                                       frame.outputWidth, frame.outputHeight);
    r.Build(frame);
    const auto t3 = Clock::now();
    if (const std::string error = r.FinishArt(); !error.empty()) return st.SkipWithError(error.c_str());
    const auto t4 = Clock::now();
    bands = r.Raster(target);
    const auto t5 = Clock::now();
    const std::string error =
        desktop::WriteOpaquePng(dir / "frame.png", target.Pixels(), target.Width(), target.Height(), target.Pitch());
    const auto t6 = Clock::now();
    if (!error.empty()) return st.SkipWithError(error.c_str());
    // Beside it, SDL's pixels of the same frame (its renderer made and the frame built untimed).
    {
      desktop::Offscreen sdlTarget(desktop::kScreenshotWidth, desktop::kScreenshotHeight);
      desktop::SceneRenderer sdl(sdlTarget.Renderer(), nullptr, fonts);
      if (const std::string e = sdl.LoadArt(std::make_shared<desktop::ArtDecode>(g->art.imageFile)); !e.empty())
        return st.SkipWithError(e.c_str());
      sdl.Build(frame);
      sdl.FinishArt();
      const auto s0 = Clock::now();
      sdlBands = sdl.SubmitInBands(sdlTarget.Surface());
      const auto s1 = Clock::now();
      sdl.Submit();
      sdlTarget.Flush();
      onePixels += ms(Clock::now() - s1);
      sdlBandPixels += ms(s1 - s0);
    }
    game += ms(t1 - t0);
    renderer += ms(t2 - t1);
    build += ms(t3 - t2);
    artWait += ms(t4 - t3);
    pixels += ms(t5 - t4);
    png += ms(t6 - t5);
    sizes = r.FontSizesLoaded();
    // The first pass fills the cache folder; the rest read it.
    baked = r.AtlasesBaked();
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["game_ms"] = game / n;
  st.counters["renderer_ms"] = renderer / n;
  st.counters["first_build_ms"] = build / n;
  st.counters["art_wait_ms"] = artWait / n;
  st.counters["pixels_ms"] = pixels / n;
  st.counters["png_ms"] = png / n;
  st.counters["font_sizes"] = static_cast<double>(sizes);
  st.counters["atlases_baked_last"] = baked;
  st.counters["bands"] = bands;
  st.counters["sdl_bands"] = sdlBands;
  st.counters["sdl_bands_pixels_ms"] = sdlBandPixels / n;
  st.counters["sdl_one_renderer_pixels_ms"] = onePixels / n;
  st.counters["pixels_ratio_sdl_bands"] = pixels / sdlBandPixels;
}
BENCHMARK(BM_FirstFramePhasesInProcess)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
