#pragma once
// The games the benchmarks measure on, each in a scratch directory of its own.

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/Game.h"

namespace vantorel::bench {

// A scratch directory under $VANTOREL_BENCH_DIR (default: the system's temporary directory), removed at the
// end, so that the save figures say which file system they were taken on.
class ScratchDir {
 public:
  ScratchDir() {
    const char* base = std::getenv("VANTOREL_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "vantorel-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::unique_ptr<Game> NewGame(const std::filesystem::path& dir) {
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 99;
  auto game = std::make_unique<Game>(options);
  game->Start();
  return game;
}

// Months played the way the game plays them, without the saves (measured on their own).
inline void PlayMonths(Game& game, int months) {
  for (int i = 0; i < months; ++i) {
    game.play.MoveToNextMonth();
    game.store.SaveNow = false;
  }
}

// `assets` auction assets, the first `loans` of them on loan.
inline void AddEntries(Game& game, int assets, int loans) {
  SavedState& s = game.store.state;
  const size_t assetRows = game.catalogue.Num_Assets.size();
  for (int i = 0; i < assets; ++i) {
    const std::string num = std::to_string(static_cast<size_t>(i) % assetRows);
    const std::string cost = std::to_string(100000 + i * 1000);
    s.Assets.push_back(num + "|" + cost + "|0.0125|" + (i < loans ? "yes" : "no"));
    if (i < loans) s.Liabilities.push_back(num + "|" + std::to_string(50000 + i) + "|0.01|" + cost + ",0.0125");
  }
}

// A played-in game: a job, a home, food, clothes, a running course, insurance and the gym, month 311 with a
// full history; about 5.5 KB saved.
inline std::unique_ptr<Game> PlayedInGame(const std::filesystem::path& dir) {
  auto game = NewGame(dir);
  SavedState& s = game->store.state;
  s.Player_Name = "Bench";
  s.Current_Job = 3;
  s.Current_Home = 4;
  s.Current_Clothes = 2;
  s.Current_Food = 1;
  s.Cash_in_Hand = 50'000'000'000;
  s.Cash_in_Bank = 2'000'000;
  s.Health_Insurance = s.Gym_Mem = true;
  for (int c : {0, 4, 8, 9}) s.Course_Completed[c] = true;
  PlayMonths(*game, 311);
  s.Current_Course = 13;
  s.Current_Course_Time = 4;
  return game;
}

// A player some years in with every kind of holding: a job, a home, courses done, possessions, 30 auction
// assets (20 on loan), 12 taxi cities with garages and cabs, shares in every company.
inline std::unique_ptr<Game> MidGame(const std::filesystem::path& dir) {
  auto game = NewGame(dir);
  SavedState& s = game->store.state;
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
  AddEntries(*game, 30, 20);
  s.Taxi_Cab_Permit = true;
  for (size_t i = 0; i < 12; ++i) {
    s.Taxi_Cab_Office_Owned[i] = true;
    s.Taxi_Cab_Garages[i] = 3;
    s.Taxi_Cab_Cars[i] = 40;
  }
  game->play.DirectDepositPercent = 25;
  return game;
}

}  // namespace vantorel::bench
