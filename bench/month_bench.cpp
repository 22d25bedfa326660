// The month advance on a mid-game state, and the per-frame work.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/Game.h"

namespace {

using vantorel::Game;
using vantorel::GameOptions;

std::filesystem::path ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// A player some years in: a job, a home, courses done, possessions, 30 auction assets (20 on loan), 12 taxi
// cities with garages and cabs, shares in every company.
std::unique_ptr<Game> MidGame(const std::filesystem::path& dir) {
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 99;
  auto game = std::make_unique<Game>(options);
  game->Start();
  vantorel::SavedState& s = game->store.state;
  s.Player_Name = "Bench";
  s.Month = 61;
  s.Auction_Month = 60;
  s.Current_Job = 3;
  s.Current_Home = 4;
  s.Current_Clothes = 2;
  s.Current_Food = 1;
  s.Cash_in_Hand = 50'000'000'000;
  s.Cash_in_Bank = 2'000'000;
  s.Health_Insurance = s.Gym_Mem = true;
  for (int c : {0, 4, 8, 9, 12, 15, 16, 17}) s.Course_Completed[c] = true;
  for (size_t i = 0; i < s.Cars_Owned.size(); i += 3) s.Cars_Owned[i] = true;
  for (size_t i = 0; i < s.Cameras_Owned.size(); i += 2) s.Cameras_Owned[i] = true;
  for (size_t i = 0; i < s.Home_Owned.size(); i += 2) s.Home_Owned[i] = true;
  s.Social_Pics = 20;
  s.Social_Videos = 5;
  for (auto& held : s.Stocks_Owned) held = 250;
  const size_t assetRows = game->catalogue.Num_Assets.size();
  for (int i = 0; i < 30; ++i) {
    const std::string num = std::to_string(static_cast<size_t>(i) % assetRows);
    const std::string cost = std::to_string(100000 + i * 1000);
    s.Assets.push_back(num + "|" + cost + "|0.0125|" + (i < 20 ? "yes" : "no"));
    if (i < 20) s.Liabilities.push_back(num + "|" + std::to_string(50000 + i) + "|0.01|" + cost + ",0.0125");
  }
  s.Taxi_Cab_Permit = true;
  for (size_t i = 0; i < 12; ++i) {
    s.Taxi_Cab_Office_Owned[i] = true;
    s.Taxi_Cab_Garages[i] = 3;
    s.Taxi_Cab_Cars[i] = 40;
  }
  game->play.DirectDepositPercent = 25;
  return game;
}

void BM_MoveToNextMonth(benchmark::State& state) {
  const auto dir = ScratchDir();
  auto game = MidGame(dir);
  for (auto _ : state) {
    game->play.MoveToNextMonth();
    game->store.SaveNow = false;  // the save is measured by its own benchmark
    benchmark::DoNotOptimize(game->store.state.Cash_in_Hand);
  }
  if (game->store.state.Month < 62) state.SkipWithError("the month did not advance");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MoveToNextMonth);

void BM_FrameStep(benchmark::State& state) {
  const auto dir = ScratchDir();
  auto game = MidGame(dir);
  for (auto _ : state) game->Frame(1.0f / 60.0f, false);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameStep);

void BM_GamePlayFrameStepOnly(benchmark::State& state) {
  const auto dir = ScratchDir();
  auto game = MidGame(dir);
  for (auto _ : state) game->play.FrameStep(1.0f / 60.0f, false);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GamePlayFrameStepOnly);

}  // namespace
