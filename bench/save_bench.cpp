// A whole save (encode, temporary file, write, fsync, rename, directory fsync) against a bare C version of the
// same atomic write of the same bytes, alternating in one loop so that both see the same disk and load; and the
// system calls each makes, counted with strace. Saves go under $VANTOREL_BENCH_DIR (default: the system's
// temporary directory), so the figures depend on that file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "BenchGames.h"
#include "state/PlayerData.h"
#include "state/SaveSystem.h"

namespace {

using namespace vantorel;

const SavedState& PlayedState() {
  static const SavedState state = [] {
    bench::ScratchDir dir;
    return bench::PlayedInGame(dir.path())->store.state;
  }();
  return state;
}

// The floor: the same crash-safe write in plain C calls, no checks beyond the return codes.
extern "C" int BareAtomicWrite(const char* dir, const char* temp, const char* path, const void* data, size_t n) {
  const int fd = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return -1;
  if (write(fd, data, n) != (ssize_t)n || fsync(fd) != 0) {
    close(fd);
    return -1;
  }
  if (close(fd) != 0 || rename(temp, path) != 0) return -1;
  const int dfd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return -1;
  const int r = fsync(dfd);
  close(dfd);
  return r;
}

using Clock = std::chrono::steady_clock;

void BM_SaveVsBareAtomicWrite(benchmark::State& st) {
  bench::ScratchDir ours, bare;
  SaveSystem saves(ours.path());
  const SavedState& s = PlayedState();
  const std::vector<uint8_t> bytes = EncodePlayerData(s);
  const std::string dir = bare.path().string(), temp = (bare / "p_d.dat.tmp").string(),
                    path = (bare / "p_d.dat").string();
  Clock::duration oursTime{}, bareTime{};
  std::string error;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    if (!saves.SavePlayer(s, &error)) return st.SkipWithError(error.c_str());
    const auto t1 = Clock::now();
    if (BareAtomicWrite(dir.c_str(), temp.c_str(), path.c_str(), bytes.data(), bytes.size()) != 0)
      return st.SkipWithError("the bare write failed");
    const auto t2 = Clock::now();
    oursTime += t1 - t0;
    bareTime += t2 - t1;
  }
  const auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(st.iterations());
  };
  st.counters["ours_us"] = us(oursTime);
  st.counters["bare_us"] = us(bareTime);
  st.counters["ratio"] = us(oursTime) / us(bareTime);
}
BENCHMARK(BM_SaveVsBareAtomicWrite)->UseRealTime();

// --- system calls: the program runs itself under strace, doing one save between two marks ---

constexpr const char* kMark = "/vantorel-bench-syscall-mark";

int OneSave(const std::string& which, const std::string& dirText) {
  const std::filesystem::path dir(dirText);
  SaveSystem saves(dir / "ours");
  std::filesystem::create_directories(dir / "bare");
  const SavedState& s = PlayedState();
  const std::vector<uint8_t> bytes = EncodePlayerData(s);
  const std::string bdir = (dir / "bare").string(), temp = (dir / "bare" / "p_d.dat.tmp").string(),
                    path = (dir / "bare" / "p_d.dat").string();
  std::string error;
  auto save = [&] {
    return which == "ours" ? saves.SavePlayer(s, &error)
                           : BareAtomicWrite(bdir.c_str(), temp.c_str(), path.c_str(), bytes.data(), bytes.size()) == 0;
  };
  if (!save()) return 1;  // the first save makes the directory; count a save over an existing file
  access(kMark, F_OK);
  const bool ok = save();
  access(kMark, F_OK);
  return ok ? 0 : 1;
}

// System calls between the two marks of an strace log, or -1.
int CountBetweenMarks(const std::filesystem::path& log) {
  std::ifstream in(log);
  std::string line;
  int marks = 0, count = 0;
  while (std::getline(in, line)) {
    if (line.find(kMark) != std::string::npos) {
      if (++marks == 2) return count;
      continue;
    }
    if (marks == 1 && line.find('(') != std::string::npos) ++count;
  }
  return -1;
}

void BM_SaveSystemCalls(benchmark::State& st) {
  if (std::system("command -v strace >/dev/null 2>&1") != 0)
    return st.SkipWithError("strace is not installed (apt-get install strace)");
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  bench::ScratchDir dir;
  int ours = -1, bare = -1;
  for (auto _ : st) {
    for (const char* which : {"ours", "bare"}) {
      const auto log = dir / (std::string(which) + ".strace");
      const std::string cmd = "strace -f -qq -o '" + log.string() + "' '" + self + "' --one-save " + which +
                              " '" + dir.path().string() + "' >/dev/null 2>&1";
      if (std::system(cmd.c_str()) != 0) return st.SkipWithError("the traced save failed");
      (std::strcmp(which, "ours") == 0 ? ours : bare) = CountBetweenMarks(log);
    }
  }
  st.counters["ours_calls"] = ours;
  st.counters["bare_calls"] = bare;
  if (const char* keep = std::getenv("VANTOREL_BENCH_KEEP_STRACE"); keep && *keep) {
    std::filesystem::copy_file(dir / "ours.strace", std::filesystem::path(keep) / "ours.strace",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(dir / "bare.strace", std::filesystem::path(keep) / "bare.strace",
                               std::filesystem::copy_options::overwrite_existing);
  }
}
BENCHMARK(BM_SaveSystemCalls)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--one-save") return OneSave(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
