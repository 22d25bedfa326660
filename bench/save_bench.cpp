// The save file: encoding, decoding, a whole crash-safe save, and a plain write of the same bytes for scale.
// Saves go to a fresh directory under $VANTOREL_BENCH_DIR (default: the system's temporary directory), so
// the figures depend on that file system.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../tests/helpers/SaveStates.h"
#include "state/PlayerData.h"
#include "state/SaveSystem.h"

namespace {

using namespace vantorel;

// A game some years in: every field filled, a full history, a dozen assets and loans.
SavedState PlayedState() {
  SavedState s = testing::RichState(1);
  for (int i = 0; i < 12; ++i) {
    s.Assets.push_back(std::to_string(i % 9) + "|" + std::to_string(800 + 50 * i) + "|0.0125|" +
                       (i % 2 ? "yes" : "no"));
    if (i % 2)
      s.Liabilities.push_back(std::to_string(i % 9) + "|600|0.01|" + std::to_string(800 + 50 * i) +
                              ",0.0125");
  }
  for (size_t i = 0; i < s.History_Items.size(); ++i)
    s.History_Items[i] = "Month " + std::to_string(180 - i) + ": You bought a new car for $12,500.";
  return s;
}

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("VANTOREL_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "vantorel-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_EncodePlayerData(benchmark::State& st) {
  const SavedState s = PlayedState();
  size_t bytes = 0;
  for (auto _ : st) {
    std::vector<uint8_t> out = EncodePlayerData(s);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes));
  st.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePlayerData);

void BM_DecodePlayerData(benchmark::State& st) {
  const std::vector<uint8_t> file = EncodePlayerData(PlayedState());
  for (auto _ : st) {
    DecodeResult d = DecodePlayerData(file);
    if (d.status != DecodeResult::Status::Ok) st.SkipWithError(d.error.c_str());
    benchmark::DoNotOptimize(d.data.values.Month);
  }
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * file.size()));
}
BENCHMARK(BM_DecodePlayerData);

// Encode, temporary file, write, fsync, rename, fsync the directory.
void BM_SavePlayer(benchmark::State& st) {
  BenchDir dir;
  SaveSystem saves(dir.path());
  const SavedState s = PlayedState();
  std::string error;
  for (auto _ : st) {
    if (!saves.SavePlayer(s, &error)) st.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_SavePlayer)->UseRealTime();

// The same bytes written over a file in the same directory the plain way: open, write, close, no flush.
void BM_PlainWrite(benchmark::State& st) {
  BenchDir dir;
  const std::vector<uint8_t> file = EncodePlayerData(PlayedState());
  const std::string path = (dir.path() / "p_d.dat").string();
  for (auto _ : st) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, file.data(), file.size()) != static_cast<ssize_t>(file.size())) {
      st.SkipWithError("plain write failed");
    }
    if (fd >= 0) ::close(fd);
  }
}
BENCHMARK(BM_PlainWrite)->UseRealTime();

}  // namespace
