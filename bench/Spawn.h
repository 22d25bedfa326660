#pragma once
// Starting a program and timing it to its first line of output, or to its exit, for the start-up benchmarks.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace vantorel::bench {

struct Run {
  std::string error;   // empty if the program ran as asked
  double ms = 0;       // from just before the exec to the first line (or to the exit)
  std::string output;  // the first line, or all it printed
};

// Runs argv with `input` on its standard input. With untilLine, the time stops at the first full line it
// prints; its standard input is then closed, and it must exit on that.
inline Run TimeProgram(const std::vector<std::string>& argv, const std::string& input, bool untilLine) {
  Run r;
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    r.error = "pipe failed";
    return r;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    r.error = "cannot start " + argv[0];
    return r;
  }
  if (!input.empty() && write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    r.error = "cannot write to " + argv[0];
  if (!untilLine) close(in[1]);
  char buf[4096];
  bool timed = false;
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) {
    r.output.append(buf, static_cast<size_t>(n));
    if (untilLine && r.output.find('\n') != std::string::npos) {
      r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      timed = true;
      r.output.resize(r.output.find('\n'));
      break;
    }
  }
  if (untilLine) close(in[1]);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!timed) r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) r.error = argv[0] + " failed";
  if (untilLine && !timed && r.error.empty()) r.error = argv[0] + " printed no line";
  return r;
}

}  // namespace vantorel::bench
