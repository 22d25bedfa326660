// The load's repair of asset and loan entries (each loan linked to the first unclaimed asset entry it names),
// on 3,000 and 30,000 loans with their assets, timed alternately in one loop so that both sizes see the same
// machine: `ratio` (30,000 against 3,000) is 10 for linear growth, 100 for quadratic. The whole load of such a
// file (decode, then the record into the state with every repair) is timed the same way.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "state/PlayerData.h"
#include "state/SaveRepair.h"

namespace {

using namespace vantorel;
using Clock = std::chrono::steady_clock;

// `pairs` asset entries under loans and as many free ones between them. Keys repeat (ten asset numbers, a few
// hundred costs, three rates), so many loans share a key and the rule's "first unclaimed" matters; the loans
// come in another order than their assets.
SavedState WithPairs(int pairs) {
  SavedState s = MakeBlankState();
  const char* rates[] = {"0.0125", "0.02", "0.0005"};
  for (int i = 0; i < pairs; ++i) {
    const int asset = i % 10, cost = 1000 + (i * 7919) % 300 * 100;
    const std::string rate = rates[i % 3];
    s.Assets.push_back(std::to_string(asset) + "|" + std::to_string(cost) + "|" + rate + "|yes");
    s.Assets.push_back(std::to_string(asset) + "|" + std::to_string(cost + 50) + "|" + rate + "|no");
  }
  for (int k = 0; k < pairs; ++k) {
    const int i = (k * 7 + 3) % pairs;  // every asset once, out of order (7 and the counts used are coprime)
    const int asset = i % 10, cost = 1000 + (i * 7919) % 300 * 100;
    s.Liabilities.push_back(std::to_string(asset) + "|" + std::to_string(cost * 4 / 5) + "|0.01|" +
                            std::to_string(cost) + "," + rates[i % 3]);
  }
  return s;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_LinkLoans3000vs30000(benchmark::State& st) {
  const SavedState small = WithPairs(3000), large = WithPairs(30000);
  Clock::duration smallTime{}, largeTime{};
  for (auto _ : st) {
    for (const SavedState* s : {&small, &large}) {
      SavedState copy = *s;
      RepairReport report;
      const auto start = Clock::now();
      RepairEntries(copy, report);
      (s == &small ? smallTime : largeTime) += Clock::now() - start;
      if (!report.repaired.empty()) st.SkipWithError("the entries needed repair");
      benchmark::DoNotOptimize(copy.Assets.data());
    }
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["ms_3000"] = Seconds(smallTime) * 1e3 / n;
  st.counters["ms_30000"] = Seconds(largeTime) * 1e3 / n;
  st.counters["ratio"] = Seconds(largeTime) / Seconds(smallTime);
}
BENCHMARK(BM_LinkLoans3000vs30000)->Unit(benchmark::kMillisecond);

void BM_LoadFile3000vs30000(benchmark::State& st) {
  const std::vector<uint8_t> small = EncodePlayerData(WithPairs(3000)), large = EncodePlayerData(WithPairs(30000));
  Clock::duration smallTime{}, largeTime{};
  for (auto _ : st) {
    for (const std::vector<uint8_t>* file : {&small, &large}) {
      const auto start = Clock::now();
      DecodeResult d = DecodePlayerData(*file);
      SavedState state, mirror = MakeBlankState();
      const RepairReport report = ApplyLoadedRecord(d.data, state, mirror);
      (file == &small ? smallTime : largeTime) += Clock::now() - start;
      if (d.status != DecodeResult::Status::Ok) st.SkipWithError(d.error.c_str());
      benchmark::DoNotOptimize(report.repaired.data());
    }
  }
  const double n = static_cast<double>(st.iterations());
  st.counters["file_kb_30000"] = static_cast<double>(large.size()) / 1024;
  st.counters["ms_3000"] = Seconds(smallTime) * 1e3 / n;
  st.counters["ms_30000"] = Seconds(largeTime) * 1e3 / n;
  st.counters["ratio"] = Seconds(largeTime) / Seconds(smallTime);
}
BENCHMARK(BM_LoadFile3000vs30000)->Unit(benchmark::kMillisecond);

}  // namespace
