#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "ScratchDir.h"
#include "helpers/SaveStates.h"
#include "state/SaveSystem.h"

extern char** environ;

namespace vantorel {
namespace {

using testing::RichState;
using testing::ScratchDir;

int StaleTemporaries(const std::filesystem::path& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().starts_with(".p_d.dat.tmp-")) ++n;
  return n;
}

// A helper saves two states in turn as fast as it can; it is killed at random moments, mid-write or between
// writes. Whatever the moment, the save file must decode to one of the two states exactly.
TEST(SaveCrash, AKilledSaveLeavesOneWholeStateBehind) {
  ScratchDir dir;
  const SavedState states[2] = {RichState(1), RichState(2)};
  SaveSystem saves(dir.path());
  std::string error;
  ASSERT_TRUE(saves.SavePlayer(states[0], &error)) << error;

  const std::string bin = VANTOREL_SAVE_LOOP_BIN;
  const std::string dirArg = dir.path().string();
  auto spawn = [&] {
    char* argv[] = {const_cast<char*>(bin.c_str()), const_cast<char*>(dirArg.c_str()), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv, environ) == 0 ? pid : -1;
  };
  auto stop = [](pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  };

  // How long a run takes to finish its second save here (slower under sanitizers): kills are spread over
  // twice that, so that they land before, during and between saves.
  const auto start = std::chrono::steady_clock::now();
  const pid_t probe = spawn();
  ASSERT_GT(probe, 0) << bin;
  while (saves.LoadPlayer().data.values != states[1] &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  const auto twoSaves =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_TRUE(stop(probe)) << "the helper stopped by itself";
  ASSERT_LT(twoSaves, std::chrono::seconds(5)) << "the helper never saved the second state";
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int64_t> delayUs(0, std::clamp<int64_t>(2 * twoSaves.count(), 4000, 60000));

  int kills = 0;
  int seen[2] = {0, 0};
  int midWrite = 0;  // kills after which a temporary was left: most came during a write
  for (; kills < 300; ++kills) {
    const pid_t pid = spawn();
    ASSERT_GT(pid, 0) << bin;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_TRUE(stop(pid)) << "the helper stopped by itself";

    const SaveSystem::LoadResult r = saves.LoadPlayer();
    ASSERT_EQ(r.status, SaveSystem::LoadResult::Status::Loaded) << "after kill " << kills << ": " << r.detail;
    const bool isFirst = r.data.values == states[0];
    ASSERT_TRUE(isFirst || r.data.values == states[1])
        << "after kill " << kills << " the file holds neither state";
    ++seen[isFirst ? 0 : 1];
    // Each run clears what the one before left; at most the interrupted write's temporary remains.
    const int stale = StaleTemporaries(dir.path());
    ASSERT_LE(stale, 1);
    midWrite += stale;
  }
  std::printf(
      "[ crash    ] %d kills within %lld ms each (%d left a temporary file): state 1 found %d times, "
      "state 2 %d times\n",
      kills, static_cast<long long>(delayUs.max() / 1000), midWrite, seen[0], seen[1]);
  RecordProperty("kills", kills);
  EXPECT_GT(seen[1], 0) << "no save of the second state finished: the kills came too early to test anything";
}

}  // namespace
}  // namespace vantorel
