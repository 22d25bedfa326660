// From exec to the first frame of the headless desktop (a screenshot of the main screen, written as PNG, and
// exit), against a bare SDL program that makes the same surface and renderer and clears it, with and without
// the same PNG write; alternating in one loop.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "Spawn.h"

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

}  // namespace
