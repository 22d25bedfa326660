// From exec to the first frame of the headless desktop (a screenshot of the main screen, written as PNG, and
// exit), against a bare SDL program that makes the same surface and renderer and clears it, with and without
// the same PNG write; alternating in one loop.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGames.h"
#include "NoticeAnimation.h"
#include "Offscreen.h"
#include "SceneRenderer.h"
#include "Spawn.h"
#include "View.h"

namespace {

using namespace vantorel;

void BM_HeadlessFirstFrameVsBareSdl(benchmark::State& st) {
  bench::ScratchDir dir;
  const std::vector<std::string> game = {VANTOREL_DESKTOP_BIN, "--headless", "--data-dir", (dir / "data").string(),
                                         "--config-dir", (dir / "config").string(), "--screenshot",
                                         (dir / "game.png").string()};
  const std::vector<std::string> bare = {VANTOREL_BARE_SDL_BIN};
  const std::vector<std::string> barePng = {VANTOREL_BARE_SDL_BIN, "--png", (dir / "bare.png").string()};
  // The first start writes the new game's save and settings; every start after loads them.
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

// Where the headless first frame goes, in process and cold each time (a new game, renderer and font atlas):
// the game built, the renderer with its first font, the first frame's scene walk (which finds the font sizes
// the screen needs and builds the atlas for them), the pixels, and the PNG.
void BM_FirstFramePhasesInProcess(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  desktop::SdlVideo video(true);
  bench::ScratchDir dir;
  bench::NewGame(dir.path());
  double game = 0, renderer = 0, build = 0, pixels = 0, png = 0, art = 0;
  size_t sizes = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    auto g = bench::NewGame(dir.path());
    const auto t1 = Clock::now();
    desktop::Offscreen target(desktop::kScreenshotWidth, desktop::kScreenshotHeight);
    desktop::SceneRenderer r(target.Renderer(), nullptr);
    const auto t2 = Clock::now();
    desktop::NoticeAnimation notice(g->scene.Find(desktop::NoticeAnimation::kElementId));
    desktop::ViewState view;
    desktop::FrameInput frame;
    frame.scene = &g->scene;
    frame.view = &view;
    frame.notice = &notice;
    frame.outputWidth = static_cast<float>(target.Width());
    frame.outputHeight = static_cast<float>(target.Height());
    frame.transform = desktop::FitView(g->scene.canvasWidth, g->scene.canvasHeight, desktop::kBannerHeight,
                                       frame.outputWidth, frame.outputHeight);
    r.Build(frame);
    const auto t3 = Clock::now();
    r.Submit();
    target.Flush();
    const auto t4 = Clock::now();
    const std::string error = target.WritePng(dir / "frame.png");
    const auto t5 = Clock::now();
    if (!error.empty()) return st.SkipWithError(error.c_str());
    game += ms(t1 - t0);
    renderer += ms(t2 - t1);
    build += ms(t3 - t2);
    pixels += ms(t4 - t3);
    png += ms(t5 - t4);
    sizes = r.FontSizesLoaded();
    // The pictures, which the window loads after its first frame is up, beside the first frame itself.
    const auto t6 = Clock::now();
    const std::string artError = r.LoadArt(g->art.imageFile);
    if (!artError.empty()) return st.SkipWithError(artError.c_str());
    art += ms(Clock::now() - t6);
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["game_ms"] = game / n;
  st.counters["renderer_ms"] = renderer / n;
  st.counters["first_build_ms"] = build / n;
  st.counters["pixels_ms"] = pixels / n;
  st.counters["png_ms"] = png / n;
  st.counters["font_sizes"] = static_cast<double>(sizes);
  st.counters["art_after_first_frame_ms"] = art / n;
  st.counters["art_vs_first_frame"] = art / (game + renderer + build + pixels);
}
BENCHMARK(BM_FirstFramePhasesInProcess)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
