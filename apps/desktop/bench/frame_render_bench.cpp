// One frame of the desktop game drawn headless: the scene walk and ImGui's draw lists, then the software
// renderer's pixels. On the main screen and on the busiest panel of the layout.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "NoticeAnimation.h"
#include "Offscreen.h"
#include "SceneRenderer.h"
#include "View.h"
#include "game/Console.h"
#include "game/Game.h"

namespace {

using namespace vantorel;
using namespace vantorel::desktop;

// Reads the process's resident memory from Linux's status file, word by word. A key other than
// VmRSS has the rest of its line discarded, so the next word read is a key again. The value is in
// kB, so 51200 gives 50; where the file is missing the result is 0.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    std::getline(status, key);
  }
  return 0;
}

// Counts the element itself too, so a leaf gives 1.
size_t SubtreeSize(const Scene& scene, Scene::Handle h) {
  size_t n = 1;
  for (Scene::Handle c : scene.Get(h).children) n += SubtreeSize(scene, c);
  return n;
}

// A started game with a name entered, in a scratch data directory, drawn into an offscreen target.
class Bench {
 public:
  // Sets the game up through console lines, as a player would, before any timing starts. SDL's
  // video comes first as a member, and the target exists before the renderer that draws into it.
  Bench() : video_(true) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, which is why the string is a
    // modifiable copy.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    dir_ = pattern;
    GameOptions options;
    options.dataDir = dir_ / "data";
    options.configDir = dir_ / "config";
    options.seed = 1;
    game_ = std::make_unique<Game>(options);
    game_->Start();
    Console console(*game_);
    console.Execute("type PlayerNamePanel.textField Ann Lee");
    console.Execute("call PlayerNamePanel.ChangeName");
    console.Execute("frame");
    // Takes the triggers raised by the setup and drops them, so notice_ never receives them.
    game_->scene.TakeTriggers();
    target_ = std::make_unique<Offscreen>(kScreenshotWidth, kScreenshotHeight);
    renderer_ = std::make_unique<SceneRenderer>(target_->Renderer(), nullptr);
    notice_ = NoticeAnimation(game_->scene.Find(NoticeAnimation::kElementId));
    if (notice_.Target() != Scene::kNone) view_.passThrough.push_back(notice_.Target());
  }
  // The renderer uses the target's SDL renderer and so goes first. The game goes before its
  // directory is deleted. The error code keeps a failed removal from throwing out of a destructor.
  ~Bench() {
    renderer_.reset();
    target_.reset();
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Shows the panel with the most elements (the name-entry panel while the layout has no panel table).
  std::string ShowBusiestPanel() {
    Scene& scene = game_->scene;
    Scene::Handle best = scene.Find("PlayerNamePanel");
    for (Scene::Handle p : scene.panels) {
      // The comparison is strict, so among panels of equal size the earlier candidate stays.
      if (best == Scene::kNone || SubtreeSize(scene, p) > SubtreeSize(scene, best)) best = p;
    }
    if (best == Scene::kNone) return "";
    // Shows the ancestors as well, so that a hidden parent does not keep the panel off the screen.
    for (Scene::Handle at = best; at != Scene::kNone; at = scene.Get(at).parent) scene.SetShown(at, true);
    return scene.Get(best).id;
  }

  // The input points into this object, so it must not outlive the Bench.
  FrameInput Frame() {
    FrameInput f;
    f.scene = &game_->scene;
    f.view = &view_;
    f.notice = &notice_;
    f.outputWidth = static_cast<float>(target_->Width());
    f.outputHeight = static_cast<float>(target_->Height());
    f.transform = FitView(game_->scene.canvasWidth, game_->scene.canvasHeight, kBannerHeight, f.outputWidth,
                          f.outputHeight);
    return f;
  }

  SceneRenderer& Renderer() { return *renderer_; }
  Offscreen& Target() { return *target_; }
  Scene& GameScene() { return game_->scene; }

 private:
  SdlVideo video_;
  std::filesystem::path dir_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Offscreen> target_;
  std::unique_ptr<SceneRenderer> renderer_;
  NoticeAnimation notice_;
  ViewState view_;
};

// Draws the same input over and over without stepping the game, so each pass repeats the same
// work. With pixels false it stops after Build, and the gap between the paired benchmarks is the
// cost of Submit and Flush.
void RunFrames(benchmark::State& state, Bench& bench, bool pixels) {
  const FrameInput frame = bench.Frame();
  bench.Renderer().Build(frame);  // loads the font sizes once
  for (auto _ : state) {
    bench.Renderer().Build(frame);
    if (pixels) {
      bench.Renderer().Submit();
      bench.Target().Flush();
    }
    // Using the fingerprint keeps the compiler from dropping the result of Build.
    benchmark::DoNotOptimize(bench.Renderer().Fingerprint());
  }
  state.counters["rss_MB"] = ResidentMegabytes();
}

void BM_MainScreenFrame(benchmark::State& state) {
  Bench bench;
  RunFrames(state, bench, true);
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScreenSceneWalkAndDrawLists(benchmark::State& state) {
  Bench bench;
  RunFrames(state, bench, false);
}
BENCHMARK(BM_MainScreenSceneWalkAndDrawLists)->Unit(benchmark::kMicrosecond);

void BM_BusiestPanelFrame(benchmark::State& state) {
  Bench bench;
  // Must come before RunFrames so that the panel is shown when drawing starts; the label records
  // which panel was picked.
  state.SetLabel(bench.ShowBusiestPanel());
  RunFrames(state, bench, true);
}
BENCHMARK(BM_BusiestPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_BusiestPanelSceneWalkAndDrawLists(benchmark::State& state) {
  Bench bench;
  state.SetLabel(bench.ShowBusiestPanel());
  RunFrames(state, bench, false);
}
BENCHMARK(BM_BusiestPanelSceneWalkAndDrawLists)->Unit(benchmark::kMicrosecond);

}  // namespace
