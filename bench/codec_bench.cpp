// The save codec against .NET's own BinaryFormatter (Mono) on the same record, both warm and in memory: the peer
// (tests/interop/Peer.cs) is built with mcs and run with mono once, in its timing mode, and each benchmark
// prints its time beside the peer's and the ratio ("x_dotnet": how many times faster than the peer).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../tests/helpers/DotNetPeer.h"
#include "BenchGames.h"
#include "state/Entries.h"
#include "state/PlayerData.h"
#include "state/nrbf/NrbfReader.h"

namespace {

using namespace vantorel;

const SavedState& PlayedState() {
  static const SavedState state = [] {
    bench::ScratchDir dir;
    return bench::PlayedInGame(dir.path())->store.state;
  }();
  return state;
}

struct PeerTimes {
  std::string error;  // empty when the peer ran
  double encodeNs = 0, decodeNs = 0;
  double bytes = 0;
};

std::string RunCapture(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  *status = pclose(pipe);
  return out;
}

PeerTimes RunPeer() {
  PeerTimes t;
  if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) {
    t.error = "needs Mono's compiler and runtime (tools/install-deps.sh --test)";
    return t;
  }
  bench::ScratchDir dir;
  { std::ofstream(dir / "PlayerData.cs") << testing::PlayerDataSource(); }
  { std::ofstream(dir / "values.txt", std::ios::binary) << testing::ValueLines(PlayedState()); }
  int status = 0;
  const std::string built = RunCapture("mcs -nologo -optimize+ -out:'" + (dir / "peer.exe").string() + "' '" +
                                           testing::kPeerSource.string() + "' '" +
                                           (dir / "PlayerData.cs").string() + "' 2>&1",
                                       &status);
  if (status != 0) {
    t.error = "mcs failed: " + built;
    return t;
  }
  const char* n = std::getenv("VANTOREL_PEER_ITERATIONS");
  const std::string out = RunCapture("mono '" + (dir / "peer.exe").string() + "' time '" +
                                         (dir / "values.txt").string() + "' " + (n && *n ? n : "20000") + " 2>&1",
                                     &status);
  std::istringstream lines(out);
  std::string key;
  double value;
  while (lines >> key >> value) {
    if (key == "encode_ns") t.encodeNs = value;
    if (key == "decode_ns") t.decodeNs = value;
    if (key == "bytes") t.bytes = value;
  }
  if (status != 0 || t.encodeNs <= 0 || t.decodeNs <= 0) t.error = "the peer failed: " + out;
  return t;
}

const PeerTimes& Peer() {
  static const PeerTimes times = RunPeer();
  return times;
}

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& st, Clock::duration spent, double peerNs) {
  const double ours = std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(st.iterations());
  st.counters["ours_ns"] = ours;
  st.counters["dotnet_ns"] = peerNs;
  st.counters["x_dotnet"] = peerNs / ours;
}

void BM_EncodeVsDotNet(benchmark::State& st) {
  const PeerTimes& peer = Peer();
  if (!peer.error.empty()) return st.SkipWithError(peer.error.c_str());
  const SavedState& s = PlayedState();
  size_t bytes = 0;
  const auto start = Clock::now();
  for (auto _ : st) {
    std::vector<uint8_t> out = EncodePlayerData(s);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  Report(st, Clock::now() - start, peer.encodeNs);
  st.counters["file_bytes"] = static_cast<double>(bytes);
  st.counters["dotnet_bytes"] = peer.bytes;
}
BENCHMARK(BM_EncodeVsDotNet);

void BM_DecodeVsDotNet(benchmark::State& st) {
  const PeerTimes& peer = Peer();
  if (!peer.error.empty()) return st.SkipWithError(peer.error.c_str());
  const std::vector<uint8_t> file = EncodePlayerData(PlayedState());
  const auto start = Clock::now();
  for (auto _ : st) {
    DecodeResult d = DecodePlayerData(file);
    if (d.status != DecodeResult::Status::Ok) st.SkipWithError(d.error.c_str());
    benchmark::DoNotOptimize(d.data.values.Month);
  }
  Report(st, Clock::now() - start, peer.decodeNs);
}
BENCHMARK(BM_DecodeVsDotNet);

}  // namespace

namespace {

// A floor under any decoder into SavedState: building the same values (every vector and text allocated) by
// copying them from a decoded state, with no file read at all.
void BM_CopyOfTheDecodedState(benchmark::State& st) {
  const SavedState& s = PlayedState();
  for (auto _ : st) {
    SavedState copy = s;
    benchmark::DoNotOptimize(copy.Month);
  }
}
BENCHMARK(BM_CopyOfTheDecodedState);

}  // namespace

namespace {

// The first half of the decode: the file into a checked graph of records.
void BM_ParseGraphOnly(benchmark::State& st) {
  const std::vector<uint8_t> file = EncodePlayerData(PlayedState());
  size_t objects = 0;
  for (auto _ : st) {
    nrbf::ParseResult p = nrbf::ParseGraph(file);
    objects = p.graph.objects.size();
    benchmark::DoNotOptimize(p.ok);
  }
  st.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ParseGraphOnly);

}  // namespace

namespace {

// The decode on a played-in game holding N asset entries and N loans on them: its time should grow with the
// file, not faster. Run 300 and 3,000 and compare the two (`ns_per_kb` stays level when it is linear).
SavedState WithEntries(int n) {
  SavedState s = PlayedState();
  s.Assets.clear();
  s.Liabilities.clear();
  for (int i = 0; i < n; ++i) {
    const std::string asset = MakeAssetEntry(i % 40, 1000 + i, 0.0125f, true);
    s.Assets.push_back(asset);
    s.Liabilities.push_back(MakeLiabilityEntry(*ParseEntry(asset), 900 + i, 0.01f));
  }
  return s;
}

void BM_DecodeWithEntries(benchmark::State& st) {
  const std::vector<uint8_t> file = EncodePlayerData(WithEntries(static_cast<int>(st.range(0))));
  const auto start = Clock::now();
  for (auto _ : st) {
    DecodeResult d = DecodePlayerData(file);
    if (d.status != DecodeResult::Status::Ok) st.SkipWithError(d.error.c_str());
    benchmark::DoNotOptimize(d.data.values.Assets.size());
  }
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                    static_cast<double>(st.iterations());
  st.counters["file_kb"] = static_cast<double>(file.size()) / 1024;
  st.counters["ns_per_kb"] = ns / (static_cast<double>(file.size()) / 1024);
}
BENCHMARK(BM_DecodeWithEntries)->Arg(300)->Arg(3000);

}  // namespace
