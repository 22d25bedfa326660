// The console program itself: options, one answer a line, end of input.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "ScratchDir.h"
#include "platform/Files.h"
#include "state/PlayerData.h"

// Runs the built console as a separate process and judges it by its exit status, its output and
// the save file it leaves. RunConsole hands over a complete input and returns once the program has
// ended. LiveConsole keeps the input open, so a test can wait for answers, send a signal or hold
// the data folder while a second console tries to start. Each scratch folder is declared before
// the console that uses it, so the console has ended before the folder object is destroyed.
extern char** environ;

namespace vantorel {
namespace {

// The status is the raw one from pclose, to be unpacked with WEXITSTATUS; only 0 can be compared
// directly. It is -1 when the program could not be run.
struct ProgramRun {
  int status;
  std::string out;
};

ProgramRun RunConsole(const std::string& args, const std::string& input, const testing::ScratchDir& dir) {
  const std::filesystem::path in = dir / "input.txt";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the shell opens it.
  std::ofstream(in) << input;
  // 2>&1 puts error messages into the same text as the answers, so the tests can search and count
  // both.
  const std::string cmd = std::string(VANTOREL_CONSOLE_BIN) + " " + args + " < " + in.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ProgramRun r{-1, ""};
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // Called only after the output has been read to its end; it waits for the program and yields its
  // status.
  r.status = pclose(p);
  return r;
}

TEST(ConsoleProgram, AnswersEachCommandOnOneLineAndStopsAtEndOfInput) {
  testing::ScratchDir dir;
  const std::string args = "--seed 3 --data-dir " + (dir / "d").string() + " --config-dir " + (dir / "c").string();
  const ProgramRun r = RunConsole(args, "get Month\n\n# note\nget Nothing\nget Cash_in_Hand\n", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "0");
  EXPECT_NE(r.out.find("\nerror: unknown field: Nothing\n"), std::string::npos) << r.out;
  // Five lines go in and three answers come out: the blank line and the comment print nothing.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "d" / "p_d.dat"));
}

TEST(ConsoleProgram, BadCommandLinesAndContentSayWhatIsWrong) {
  testing::ScratchDir dir;
  const ProgramRun badSeed = RunConsole("--seed x", "", dir);
  EXPECT_NE(badSeed.status, 0);
  EXPECT_NE(badSeed.out.find("--seed needs a whole number"), std::string::npos) << badSeed.out;
  const ProgramRun unknown = RunConsole("--colour blue", "", dir);
  EXPECT_NE(unknown.out.find("unknown option --colour"), std::string::npos) << unknown.out;
  const ProgramRun noContent = RunConsole("--content " + (dir / "nowhere").string() + " --data-dir " +
                                       (dir / "d").string(), "", dir);
  EXPECT_NE(noContent.status, 0);
  EXPECT_NE(noContent.out.find("catalogue.json"), std::string::npos) << noContent.out;
}

// A settings file of any bad kind: the game starts with the defaults and says so once, on standard error.
TEST(ConsoleProgram, BadSettingsGiveTheDefaultsAndOneMessage) {
  // The kinds are numbers too large for a double in both directions, a fraction where a whole
  // number belongs, JSON that breaks off, and a byte that is not valid UTF-8.
  for (const char* text : {"{\"DirectDeposit\": 1e999}", "{\"DirectDeposit\": -1e999}", "{\"DirectDeposit\": 25.5}",
                           "[", "\xff"}) {
    SCOPED_TRACE(text);
    testing::ScratchDir dir;
    std::filesystem::create_directories(dir / "c");
    std::ofstream(dir / "c" / "settings.json") << text;
    const ProgramRun r = RunConsole("--data-dir " + (dir / "d").string() + " --config-dir " + (dir / "c").string(),
                                    "get GamePlay.DirectDepositPercent\n", dir);
    EXPECT_EQ(r.status, 0) << r.out;
    // rfind with position 0 can match only at the start, so this tests that the output begins with
    // the message.
    EXPECT_EQ(r.out.rfind("vantorel-console: settings file " + (dir / "c" / "settings.json").string() +
                              " is damaged (",
                          0),
              0u)
        << r.out;
    // Two line ends are one message and one answer, so the message cannot have been printed twice.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1), "0\n");
  }
}

// The console running with its input on a pipe that the test writes to, its output and errors in files.
class LiveConsole {
 public:
  LiveConsole(const std::string& dataDir, const testing::ScratchDir& dir) : out_(dir / "live-out"), err_(dir / "live-err") {
    int fds[2];
    // pid_ is still -1 on this path, so Started() reports the failure.
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The child must not keep the writing end. If it did, its own copy would hold the pipe open
    // and it would never see the end of its input.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Needs a name because argv keeps a pointer into it; the text of a temporary would be gone
    // before the spawn.
    const std::string config = (dir / "c").string();
    const char* argv[] = {VANTOREL_CONSOLE_BIN, "--seed", "3", "--data-dir", dataDir.c_str(), "--config-dir",
                          config.c_str(), nullptr};
    // posix_spawn returns an error number and may leave pid_ unspecified on failure, so pid_ is
    // set back to -1.
    if (posix_spawn(&pid_, VANTOREL_CONSOLE_BIN, &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    in_ = fds[1];
  }
  // The input is closed before the wait, since a console still reading its input would never end.
  // After an explicit Wait, pid_ is -1 and no second wait is made.
  ~LiveConsole() {
    CloseInput();
    if (pid_ > 0) Wait();
  }
  bool Started() const { return pid_ > 0; }
  // Writes the lines and waits until the console has answered `answers` lines in all.
  bool Send(const std::string& lines, size_t answers) {
    if (::write(in_, lines.data(), lines.size()) != static_cast<ssize_t>(lines.size())) return false;
    // Polls up to 1000 times, 10 ms apart, so about ten seconds at most. The count covers all
    // answers since the start: a second command is awaited with 2, not 1.
    for (int i = 0; i < 1000; ++i) {
      const std::string out = Read(out_);
      if (static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= answers) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void CloseInput() {
    if (in_ >= 0) ::close(in_);
    // Marks the pipe as closed, so that a later call, such as the destructor's, does not close a
    // descriptor number that has since been reused.
    in_ = -1;
  }
  void Signal(int sig) { ::kill(pid_, sig); }
  // The exit status (128 + the signal for a stop by SIGTERM or SIGINT), or -1.
  int Wait() {
    int status = 0;
    const bool ok = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    // Only a normal exit counts. A console killed outright by SIGTERM gives -1; the expected 128 +
    // 15 = 143 requires it to catch the signal and exit by itself.
    return ok && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Errors() const { return Read(err_); }

  // A file that does not exist yet reads as empty text, so Send just polls again.
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path out_, err_;
  pid_t pid_ = -1;
  int in_ = -1;
};

// Gives -1 for a file that cannot be read or decoded, which keeps it apart from a valid save in
// month 0.
int32_t SavedMonth(const std::filesystem::path& file) {
  std::string error;
  const auto bytes = ReadWholeFile(file, &error);
  if (!bytes) return -1;
  const DecodeResult d = DecodePlayerData(*bytes);
  return d.status == DecodeResult::Status::Ok ? d.data.values.Month : -1;
}

// A month advanced by the last command, with no frame after it, is saved however the console ends.
TEST(ConsoleProgram, APendingSaveIsMadeAtEveryKindOfEnd) {
  // Six commands give six answers. The timer is set to 0 so that the month can move at once, and
  // the last answer shows that the save is still pending.
  const std::string advance =
      "set Current_Job 1\nset Current_Home 1\nset Current_Clothes 1\nset GamePlay.MoveTimer 0\n"
      "call GamePlay.MoveToNextMonth\nget GameSaveLoad.SaveNow\n";
  struct End {
    const char* what;
    std::function<void(LiveConsole&)> end;
    int exit;
  };
  // "quit" prints no answer, so waiting for 6 is already satisfied once it is written. For quit
  // and the signals the input stays open, so the end of input cannot be what stops the console.
  const End ends[] = {
      {"end of input", [](LiveConsole& c) { c.CloseInput(); }, 0},
      {"quit", [](LiveConsole& c) { c.Send("quit\n", 6); }, 0},
      {"SIGTERM", [](LiveConsole& c) { c.Signal(SIGTERM); }, 128 + SIGTERM},
      {"SIGINT", [](LiveConsole& c) { c.Signal(SIGINT); }, 128 + SIGINT},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    testing::ScratchDir dir;
    const std::filesystem::path data = dir / "d";
    LiveConsole console(data.string(), dir);
    ASSERT_TRUE(console.Started());
    ASSERT_TRUE(console.Send(advance, 6)) << LiveConsole::Read(dir / "live-out") << console.Errors();
    EXPECT_EQ(LiveConsole::Read(dir / "live-out"), "ok\nok\nok\nok\nok\ntrue\n");
    EXPECT_EQ(SavedMonth(data / "p_d.dat"), 0);  // asked for, not yet made
    e.end(console);
    // Waiting comes before reading the save, because the file is final only once the process has
    // ended.
    EXPECT_EQ(console.Wait(), e.exit) << console.Errors();
    EXPECT_EQ(SavedMonth(data / "p_d.dat"), 1);
  }
}

TEST(ConsoleProgram, ASecondConsoleOnTheSameDataFolderSaysSoAndDoesNotStart) {
  testing::ScratchDir dir;
  const std::string data = (dir / "d").string();
  LiveConsole first(data, dir);
  ASSERT_TRUE(first.Started());
  // An answer proves that the first console is up and holds the lock; without this wait the second
  // might get it first.
  ASSERT_TRUE(first.Send("get Month\n", 1)) << first.Errors();
  const ProgramRun second = RunConsole("--data-dir " + data + " --config-dir " + (dir / "c").string(), "get Month\n", dir);
  EXPECT_EQ(WEXITSTATUS(second.status), 1);
  // The whole output is compared, so the second console must not have answered its command either.
  EXPECT_EQ(second.out, "vantorel-console: another game is running on the data folder " + data + " (" + data +
                            "/p_d.dat.lock is locked by another process); close it first, or start this one "
                            "with another --data-dir\n");
  ASSERT_TRUE(first.Send("get Month\n", 2));
  first.CloseInput();
  EXPECT_EQ(first.Wait(), 0);
  // Once the first console has ended, the same folder can be used again.
  EXPECT_EQ(WEXITSTATUS(RunConsole("--data-dir " + data + " --config-dir " + (dir / "c").string(), "get Month\n", dir).status), 0);
}

}  // namespace
}  // namespace vantorel
