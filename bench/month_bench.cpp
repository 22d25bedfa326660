// The month advance without saving, on a played-in game and on a game with every kind of holding; whether a
// month costs the same after 100,000 months as at the start; and the per-frame work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BenchGames.h"

namespace {

using namespace vantorel;

void Months(benchmark::State& st, Game& game) {
  for (auto _ : st) {
    game.play.MoveToNextMonth();
    game.store.SaveNow = false;  // the save is measured by its own benchmark
    benchmark::DoNotOptimize(game.store.state.Cash_in_Hand);
  }
  st.counters["months_per_s"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}

void BM_MonthPlayedIn(benchmark::State& st) {
  bench::ScratchDir dir;
  auto game = bench::PlayedInGame(dir.path());
  const int32_t before = game->store.state.Month;
  Months(st, *game);
  if (game->store.state.Month <= before) st.SkipWithError("the month did not advance");
}
BENCHMARK(BM_MonthPlayedIn);

// The played-in month with 30 auction assets and 20 loans against the same game without them, timed in turns
// in one run (best of twenty blocks of 1,000 months each): the entries should cost little beside the month.
void BM_MonthEntriesVsNone(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 1'000, kBlocks = 20;
  bench::ScratchDir dirNone, dirEntries;
  auto none = bench::PlayedInGame(dirNone.path());
  auto entries = bench::PlayedInGame(dirEntries.path());
  bench::AddEntries(*entries, 30, 20);
  auto block = [&](Game& game) {
    const auto t0 = Clock::now();
    bench::PlayMonths(game, kBlock);
    return std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kBlock;
  };
  double bestNone = 1e30, bestEntries = 1e30;
  for (auto _ : st) {
    for (int b = 0; b < kBlocks; ++b) {
      bestNone = std::min(bestNone, block(*none));
      bestEntries = std::min(bestEntries, block(*entries));
    }
  }
  if (entries->store.state.Assets.size() != 30 || entries->store.state.Liabilities.size() != 20)
    st.SkipWithError("the entries changed");
  st.counters["none_ns"] = bestNone;
  st.counters["entries_ns"] = bestEntries;
  st.counters["ratio"] = bestEntries / bestNone;
}
BENCHMARK(BM_MonthEntriesVsNone)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MonthEveryHolding(benchmark::State& st) {
  bench::ScratchDir dir;
  auto game = bench::MidGame(dir.path());
  Months(st, *game);
  if (game->store.state.Month < 62) st.SkipWithError("the month did not advance");
}
BENCHMARK(BM_MonthEveryHolding);

// 100,000 months in a row from the played-in game: the first and the last 10,000 timed, best of ten blocks of
// 1,000 each (the machine is shared), and their ratio, which stays near 1 if nothing grows with the months.
void BM_Month100000(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  constexpr int kTotal = 100'000, kBlock = 1'000, kBlocks = 10;
  bench::ScratchDir dir;
  auto game = bench::PlayedInGame(dir.path());
  double first = 0, last = 0;
  for (auto _ : st) {
    auto best = [&](int blocks) {
      double bestNs = 1e30;
      for (int b = 0; b < blocks; ++b) {
        const auto t0 = Clock::now();
        bench::PlayMonths(*game, kBlock);
        bestNs = std::min(bestNs, std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / kBlock);
      }
      return bestNs;
    };
    first = best(kBlocks);
    bench::PlayMonths(*game, kTotal - 2 * kBlocks * kBlock);
    last = best(kBlocks);
  }
  st.counters["first_ns"] = first;
  st.counters["last_ns"] = last;
  st.counters["last_vs_first"] = last / first;
  st.counters["month"] = game->store.state.Month;
}
BENCHMARK(BM_Month100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FrameStep(benchmark::State& st) {
  bench::ScratchDir dir;
  auto game = bench::MidGame(dir.path());
  for (auto _ : st) game->Frame(1.0f / 60.0f, false);
}
BENCHMARK(BM_FrameStep);

}  // namespace
