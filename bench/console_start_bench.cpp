// From starting the console (on an existing save) to its first answer, against a bare C++ line reader started
// and asked the same way, alternating in one loop.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "Spawn.h"
#include "platform/Layout.h"

namespace {

using namespace vantorel;

void BM_ConsoleStartVsLineReader(benchmark::State& st) {
  bench::ScratchDir dir;
  const std::vector<std::string> console = {VANTOREL_CONSOLE_BIN, "--data-dir", (dir / "data").string(),
                                            "--config-dir", (dir / "config").string()};
  const std::vector<std::string> reader = {VANTOREL_LINE_READER_BIN};
  // The first start writes the new game's save; every start after loads it.
  if (const auto first = bench::TimeProgram(console, "get Month\n", true); !first.error.empty())
    return st.SkipWithError(first.error.c_str());
  double ours = 0, bare = 0;
  for (auto _ : st) {
    const auto a = bench::TimeProgram(console, "get Month\n", true);
    const auto b = bench::TimeProgram(reader, "get Month\n", true);
    if (!a.error.empty() || !b.error.empty()) return st.SkipWithError((a.error + b.error).c_str());
    ours += a.ms;
    bare += b.ms;
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["console_ms"] = ours / n;
  st.counters["reader_ms"] = bare / n;
  st.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_ConsoleStartVsLineReader)->Iterations(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts of a start in process, to see what bounds it: the whole game built (content, layout, the save
// loaded) and the layout alone, tables taken from the catalogue file as tools read them.
void BM_GameBuiltInProcess(benchmark::State& st) {
  bench::ScratchDir dir;
  bench::NewGame(dir.path());  // writes the save every later start loads
  for (auto _ : st) benchmark::DoNotOptimize(bench::NewGame(dir.path()).get());
}
BENCHMARK(BM_GameBuiltInProcess)->Unit(benchmark::kMillisecond);

void BM_LayoutLoadInProcess(benchmark::State& st) {
  const std::filesystem::path layout = std::filesystem::path(VANTOREL_CONTENT_DIR) / "layout.json";
  for (auto _ : st) benchmark::DoNotOptimize(LoadLayout(layout).Size());
}
BENCHMARK(BM_LayoutLoadInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
