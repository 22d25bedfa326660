// The resting window: the game's window on its main screen with nothing happening, against a bare SDL window
// that sleeps (bare_sdl_window), run one after the other, each for the same time after a settling second.
// The game runs twice a round: as it opens by itself, and made to draw through SDL's OpenGL renderer
// (SDL_RENDER_DRIVER=opengl), the way it takes on a graphics card; on a display without one the two differ.
// CPU time is the scheduler's own count for every thread of the process (/proc/PID/task/*/schedstat, in
// nanoseconds), so even a small share is measured, not rounded to clock ticks.
//   rest_bench [SECONDS [ROUNDS]]        (default 10 seconds, 3 rounds; the median is printed)
// The windows open on the display when there is one, otherwise on a virtual one of their own (Xvfb, from
// `tools/install-deps.sh --test`). SDL's dummy driver is no reference: it cannot sleep on its event queue
// and polls it every millisecond, the bare window as much as the game.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double CpuSeconds(pid_t pid) {
  double ns = 0;
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double onCpu = 0;
    if (in >> onCpu) ns += onCpu;
  }
  return ns / 1e9;
}

// `extraEnv` ("NAME=value") is added to this process's environment for the program.
pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {}) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) return -1;
  return pid;
}

// The share of one core the program takes while it rests, from `settle` seconds after its start.
double RestingShare(const std::vector<std::string>& argv, double settle, double seconds,
                    const std::vector<std::string>& extraEnv = {}) {
  const pid_t pid = Start(argv, extraEnv);
  if (pid <= 0) {
    std::cerr << "rest_bench: cannot start " << argv[0] << "\n";
    std::exit(1);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double c1 = CpuSeconds(pid);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (c1 <= 0) {
    std::cerr << "rest_bench: " << argv[0] << " ended before it was measured\n";
    std::exit(1);
  }
  return (c1 - c0) / wall;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (!(seconds > 0) || rounds <= 0) {
    std::cerr << "usage: rest_bench [SECONDS [ROUNDS]]\n";
    return 64;
  }
  const char* game = std::getenv("VANTOREL_REST_GAME");  // another build's game, for a before and after
  const std::string gameBin = game ? game : VANTOREL_DESKTOP_BIN;
  pid_t xvfb = 0;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    const std::string display = ":" + std::to_string(90 + getpid() % 500);
    xvfb = Start({"/usr/bin/Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (xvfb <= 0) {
      std::cerr << "rest_bench: no display, and no Xvfb to make one (tools/install-deps.sh --test)\n";
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    setenv("DISPLAY", display.c_str(), 1);
  }

  // A named player, so that the window rests on the main screen.
  const fs::path dir = fs::temp_directory_path() / ("vantorel-rest-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  const std::string data = (dir / "data").string(), config = (dir / "config").string();
  const std::string name = "printf 'type PlayerNamePanel.textField Ann Lee\\ncall PlayerNamePanel.ChangeName\\nframe\\n' | " +
                           std::string(VANTOREL_CONSOLE_BIN) + " --data-dir " + data + " --config-dir " + config +
                           " --seed 7 > /dev/null";
  if (std::system(name.c_str()) != 0) {
    std::cerr << "rest_bench: the console could not make the save\n";
    return 1;
  }
  std::vector<double> ours, renderer, bare;
  const std::vector<std::string> gameArgs{gameBin, "--data-dir", data, "--config-dir", config};
  for (int i = 0; i < rounds; ++i) {
    ours.push_back(RestingShare(gameArgs, 2.0, seconds));
    renderer.push_back(RestingShare(gameArgs, 2.0, seconds, {"SDL_RENDER_DRIVER=opengl"}));
    bare.push_back(RestingShare({VANTOREL_BARE_SDL_WINDOW_BIN}, 2.0, seconds));
  }
  fs::remove_all(dir);
  if (xvfb > 0) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
  }
  const double o = Median(ours), r = Median(renderer), b = Median(bare);
  std::printf("resting window: %.4f%% of a core; bare SDL window asleep: %.4f%%; ratio %.2f; "
              "over the bare window %.4f%% (goal: at most 0.1%%)\n",
              o * 100, b * 100, b > 0 ? o / b : 0.0, (o - b) * 100);
  std::printf("the same through SDL's OpenGL renderer: %.4f%% of a core; ratio to the bare window %.2f\n", r * 100,
              b > 0 ? r / b : 0.0);
  std::printf("(median of %d rounds of %.0f s each, on %s)\n", rounds, seconds,
              xvfb > 0 ? "a virtual display (Xvfb)" : "the display");
  return 0;
}
