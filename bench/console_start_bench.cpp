// From starting the console (on an existing save) to its first answer, against a bare C++ line reader started
// and asked the same way, alternating in one loop.
#include <benchmark/benchmark.h>

#include "BenchGames.h"
#include "Spawn.h"
#include <chrono>
#include <cstdlib>

#include "platform/Layout.h"
#include "platform/SceneCache.h"

namespace {

using namespace vantorel;

void BM_ConsoleStartVsLineReader(benchmark::State& st) {
  bench::ScratchDir dir;
  const std::vector<std::string> console = {VANTOREL_CONSOLE_BIN, "--data-dir", (dir / "data").string(),
                                            "--config-dir", (dir / "config").string()};
  const std::vector<std::string> reader = {VANTOREL_LINE_READER_BIN};
  // The console keeps its layout cache here, not in the user's cache folder.
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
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

// The same start on a save of 3,000 auction assets and 3,000 loans (about 160 KB) against one on a new game's
// save, alternating in one loop: what a large save adds to a start, read beside the start it adds to.
void BM_ConsoleStartEntriesVsNone(benchmark::State& st) {
  bench::ScratchDir dir;
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  bench::NewGame(dir / "none");
  {
    auto game = bench::NewGame(dir / "entries");
    bench::AddEntries(*game, 3000, 3000);
    game->store.MirrorState();  // what a frame step copies before its save
    game->store.SaveData();
  }
  const auto console = [&dir](const char* name) {
    return std::vector<std::string>{VANTOREL_CONSOLE_BIN, "--data-dir", (dir / name / "data").string(),
                                    "--config-dir", (dir / name / "config").string()};
  };
  const auto none = console("none"), entries = console("entries");
  st.counters["save_kb"] = static_cast<double>(std::filesystem::file_size(dir / "entries" / "data" / "p_d.dat")) / 1024;
  if (const auto first = bench::TimeProgram(none, "get Month\n", true); !first.error.empty())
    return st.SkipWithError(first.error.c_str());
  double big = 0, small = 0;
  for (auto _ : st) {
    const auto a = bench::TimeProgram(entries, "get Month\n", true);
    const auto b = bench::TimeProgram(none, "get Month\n", true);
    if (!a.error.empty() || !b.error.empty()) return st.SkipWithError((a.error + b.error).c_str());
    big += a.ms;
    small += b.ms;
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["entries_ms"] = big / n;
  st.counters["none_ms"] = small / n;
  st.counters["ratio"] = big / small;
}
BENCHMARK(BM_ConsoleStartEntriesVsNone)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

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

// The same layout read back from its cache, as every start after the first does; the ratio is against the
// build from the JSON, measured alternately in the same loop.
void BM_LayoutFromCacheVsBuilt(benchmark::State& st) {
  bench::ScratchDir dir;
  const std::filesystem::path layout = std::filesystem::path(VANTOREL_CONTENT_DIR) / "layout.json";
  const std::filesystem::path cache = dir / "layout.cache";
  LoadLayoutCached(layout, {}, cache);
  double cached = 0, built = 0;
  for (auto _ : st) {
    const auto t0 = std::chrono::steady_clock::now();
    const CachedLayout a = LoadLayoutCached(layout, {}, cache);
    const auto t1 = std::chrono::steady_clock::now();
    const Scene b = LoadLayout(layout);
    const auto t2 = std::chrono::steady_clock::now();
    if (!a.fromCache) return st.SkipWithError("the cache was not used");
    benchmark::DoNotOptimize(b.Size());
    cached += std::chrono::duration<double, std::milli>(t1 - t0).count();
    built += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  st.counters["cached_ms"] = cached / static_cast<double>(st.iterations());
  st.counters["built_ms"] = built / static_cast<double>(st.iterations());
  st.counters["ratio"] = cached / built;
}
BENCHMARK(BM_LayoutFromCacheVsBuilt)->Unit(benchmark::kMillisecond);

}  // namespace

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ArtIndex.h"
#include "state/CatalogueLoader.h"
#include "state/PictureTables.h"

namespace {

// What the pictures add to a start, in process: the start as it is, beside the same start on a copy of the
// content whose layout shows no pictures (no picture elements, no icons), alternating in one loop; and the
// pictures' own loading (their tables, the atlas's index and the check of every name), timed on its own. The
// atlas image is not part of a start: the desktop and the page fetch it after the first frame.
nlohmann::json WithoutPictures(const nlohmann::json& j) {
  if (j.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& v : j) {
      const bool picture = v.is_object() && v.value("kind", "") == "image" && v.contains("picture") &&
                           !IsDrawnPicture(v["picture"].get<std::string>());
      if (!picture) out.push_back(WithoutPictures(v));
    }
    return out;
  }
  if (!j.is_object()) return j;
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [k, v] : j.items()) {
    if (k == "picture" && j.value("kind", "") == "button") continue;
    out[k] = WithoutPictures(v);
  }
  return out;
}

void BM_PicturesAddedToAStart(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  const std::filesystem::path content = VANTOREL_CONTENT_DIR;
  bench::ScratchDir dir;
  const std::filesystem::path bare = dir / "content";
  std::filesystem::copy(content, bare, std::filesystem::copy_options::recursive);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(bare)) {
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "art") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str());
    if (!j.contains("elements")) continue;
    j = WithoutPictures(j);
    std::ofstream(entry.path(), std::ios::trunc) << j.dump(1);
  }
  const auto start = [&](const std::filesystem::path& from) {
    GameOptions options;
    options.contentDir = from;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 99;
    Game game(options);
    game.Start();
  };
  start(content);  // writes the save every later start loads
  const GameSystems catalogue = LoadCatalogue(content / "catalogue.json");
  auto game = bench::NewGame(dir / "other");
  double with = 0, without = 0, loading = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    start(content);
    const auto t1 = Clock::now();
    start(bare);
    const auto t2 = Clock::now();
    const PictureTables tables = LoadPictureTables(content / "pictures.json", catalogue);
    const ArtIndex art = LoadArtIndex(content / kAtlasIndex);
    CheckPicturesInAtlas(tables, "pictures.json", game->scene, art, "atlas.json");
    const auto t3 = Clock::now();
    with += ms(t1 - t0);
    without += ms(t2 - t1);
    loading += ms(t3 - t2);
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["start_ms"] = with / n;
  st.counters["start_without_pictures_ms"] = without / n;
  st.counters["picture_loading_ms"] = loading / n;
  // The layout's picture elements plus the pictures' own loading (which the copy still does).
  st.counters["added_ms"] = (with - without + loading) / n;
  st.counters["ratio"] = with / without;
}
BENCHMARK(BM_PicturesAddedToAStart)->Iterations(60)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

#include "game/StartContent.h"

namespace {

// The game's start in process with its content cache warm (as every start after the first, and the page's first
// start with the cache its build ships), against the same start building everything from the JSON, alternating
// in one loop: the game built and its save loaded, to the moment the console could answer.
void BM_GameStartCachedVsBuilt(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  bench::ScratchDir dir;
  setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
  // The time to a started game; its teardown, which the console does after its answers, is left out.
  const auto start = [&](bool cached, double& total) {
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 99;
    options.layoutCache = cached;
    const auto t0 = Clock::now();
    auto game = std::make_unique<Game>(options);
    game->Start();
    total += ms(Clock::now() - t0);
  };
  double cached = 0, built = 0, unused = 0;
  start(true, unused);  // writes the save and the cache every later start reads
  for (auto _ : st) {
    start(true, cached);
    start(false, built);
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["cached_ms"] = cached / n;
  st.counters["built_ms"] = built / n;
  st.counters["ratio"] = cached / built;
}
BENCHMARK(BM_GameStartCachedVsBuilt)->UseRealTime()->Unit(benchmark::kMillisecond);

// The content alone, read back from its cache (the file mapped, every source file read and its digest checked,
// each part decoded), against the same content built from the JSON, alternating in one loop.
void BM_StartContentFromCacheVsBuilt(benchmark::State& st) {
  using Clock = std::chrono::steady_clock;
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  bench::ScratchDir dir;
  const std::filesystem::path content = VANTOREL_CONTENT_DIR;
  const std::filesystem::path cache = dir / kContentCacheName;
  LoadStartContent(content, cache);
  double cached = 0, built = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    const StartContent a = LoadStartContent(content, cache);
    const auto t1 = Clock::now();
    const StartContent b = LoadStartContent(content, std::nullopt);
    const auto t2 = Clock::now();
    if (!a.fromCache) return st.SkipWithError("the cache was not used");
    benchmark::DoNotOptimize(b.scene.Size());
    cached += ms(t1 - t0);
    built += ms(t2 - t1);
  }
  const auto n = static_cast<double>(st.iterations());
  st.counters["cached_ms"] = cached / n;
  st.counters["built_ms"] = built / n;
  st.counters["ratio"] = cached / built;
}
BENCHMARK(BM_StartContentFromCacheVsBuilt)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
