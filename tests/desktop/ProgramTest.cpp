// The `vantorel` program headless, as a script or a bug report would run it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ScratchDir.h"

namespace vantorel::desktop {
namespace {

// Runs the built program through the shell and judges it from outside, by its exit status, its
// output and the files it leaves. A test writes a script into its scratch folder and starts the
// program on data and config folders below the same place. It then reads back the captured output,
// which is replaced on each run and so has to be read before the next one. The headless cases run
// to their end in one command; the window cases start the game in the background, wait for its
// first save, and then signal it or start a second game beside it.
class Program : public ::testing::Test {
 protected:
  // The arguments are pasted into a shell line unquoted, so the shell splits them at spaces and a
  // path containing one would break apart.
  int RunProgram(const std::string& args) {
    const std::string command = std::string(VANTOREL_DESKTOP_BIN) + " " + args + " >" + (dir_ / "out").string() +
                                " 2>" + (dir_ / "err").string();
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it has to be unpacked before a
    // comparison such as 64 or 66 means anything. A shell that a signal ended gives -1, which no
    // expected code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that does not exist reads as an empty string, so a missing capture shows up as a failed
  // comparison.
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Shell words that wait (up to 20 s) until the game started in the background has written its first save,
  // and a moment more for its window.
  std::string AwaitStart() {
    // 200 rounds of 0.1 s make the 20 s. Running out of rounds is no error here: the commands that
    // follow run anyway, and the test's own checks must notice. The text ends in a separator so
    // that the next command can be appended directly.
    return "for i in $(seq 200); do [ -e " + (dir_ / "data" / "p_d.dat").string() +
           " ] && break; sleep 0.1; done; sleep 0.5; ";
  }
  // Two runs within one test get the same folders, so the second finds what the first saved; the
  // fixed seed keeps the runs repeatable.
  std::string Dirs() {
    return "--data-dir " + (dir_ / "data").string() + " --config-dir " + (dir_ / "config").string() + " --seed 5";
  }

  vantorel::testing::ScratchDir dir_;
};

// The dynamic loader's record of each symbol it binds (lazily, on a function's first call) shows whether the
// headless run called into SDL at all.
TEST_F(Program, TheHeadlessRunCallsNoSdlFunction) {
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the program starts.
  std::ofstream(dir_ / "script.txt") << "type PlayerNamePanel.textField Ann Lee\ncall PlayerNamePanel.ChangeName\n";
  const std::string log = (dir_ / "bindings").string();
  // The loader adds a dot and the process id to the name in LD_DEBUG_OUTPUT, hence the search for
  // the prefix "bindings." below.
  const std::string command = "LD_DEBUG=bindings LD_DEBUG_OUTPUT=" + log + " " + VANTOREL_DESKTOP_BIN +
                              " --headless --script " + (dir_ / "script.txt").string() + " --screenshot " +
                              (dir_ / "shot.png").string() + " " + Dirs() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string bindings;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    if (entry.path().filename().string().rfind("bindings.", 0) == 0) bindings += Read(entry.path().filename().string());
  }
  // Without this, an empty record would pass as proof that nothing was called.
  if (bindings.find("binding file") == std::string::npos) GTEST_SKIP() << "this loader keeps no record of its bindings";
  const std::string program = std::filesystem::path(VANTOREL_DESKTOP_BIN).filename().string();
  std::istringstream lines(bindings);
  std::string line, calls, all;
  while (std::getline(lines, line)) {
    // A record reads "binding file A to B: ... symbol"; A is the caller and B the library that
    // supplies the symbol. The program's name is looked for only before " to " and libSDL2 only
    // after it, so SDL's own bindings do not count.
    const size_t from = line.find("binding file "), to = line.find(" to ");
    if (from == std::string::npos || to == std::string::npos) continue;
    if (line.substr(from, to - from).find(program) == std::string::npos) continue;  // another library's
    if (line.find("libSDL2", to) != std::string::npos) calls += line + "\n";
  }
  // A program linked to bind every symbol at its start would list them all, called or not.
  if (calls.find("`SDL_CreateWindow'") != std::string::npos) GTEST_SKIP() << "the program binds its symbols eagerly";
  EXPECT_EQ(calls, "") << "the headless run called SDL";
}

TEST_F(Program, RepliesThatCannotBeWrittenFailTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  std::ofstream(dir_ / "script.txt") << "notices\n";
  // Built by hand because RunProgram sends standard output to a file, and here each write to it
  // has to fail.
  const std::string command = std::string(VANTOREL_DESKTOP_BIN) + " --headless --script " + (dir_ / "script.txt").string() +
                              " --screenshot " + (dir_ / "shot.png").string() + " " + Dirs() + " >/dev/full 2>" +
                              (dir_ / "err").string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(Read("err").find("cannot write the script's replies"), std::string::npos) << Read("err");
}

TEST_F(Program, RunsTheScriptAndWritesTheScreenshot) {
  std::ofstream(dir_ / "script.txt") << "# an empty name is refused\n"
                                        "call PlayerNamePanel.ChangeName\n"
                                        "\n"
                                        "notices\n"
                                        "frobnicate\n";
  const std::string png = (dir_ / "shot.png").string();
  // Status 0 although the last line is an unknown command: a refused line is answered among the
  // replies and does not fail the run.
  ASSERT_EQ(RunProgram("--headless --script " + (dir_ / "script.txt").string() + " --screenshot " + png + " " +
                       Dirs()),
            0)
      << Read("err");
  // Five script lines give three replies, as the comment and the blank line are passed over
  // without one.
  EXPECT_EQ(Read("out"), "ok\n[\"Write a valid name!\"]\nerror: unknown console command: frobnicate\n");
  std::ifstream in(png, std::ios::binary);
  // Zeroed, so a missing or short file fails the comparison instead of comparing stray bytes.
  char signature[8] = {};
  in.read(signature, 8);
  EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(Program, AMissingScriptIsNamed) {
  EXPECT_EQ(RunProgram("--headless --script /no/such/script.txt --screenshot " + (dir_ / "x.png").string() + " " +
                       Dirs()),
            66);
  EXPECT_EQ(Read("err"),
            "vantorel: cannot read the script: cannot open /no/such/script.txt: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
}

// /dev/zero as the script once read for ever; a script is read as the save is, a regular file only.
TEST_F(Program, AScriptThatIsNotARegularFileIsRefused) {
  const std::filesystem::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(dir_ / "folder");
  // A plain open of a fifo with no writer blocks, and /dev/zero has no end, so a program that
  // tried to read either would hang this test rather than fail it.
  for (const std::string& script : {std::string("/dev/zero"), fifo.string(), (dir_ / "folder").string()}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(RunProgram("--headless --script " + script + " --screenshot " + (dir_ / "x.png").string() + " " +
                         Dirs()),
              66);
    // Only the start of the message and the path are compared, which leaves the reason free to
    // differ between the three cases.
    EXPECT_EQ(Read("err").rfind("vantorel: cannot read the script: ", 0), 0u) << Read("err");
    EXPECT_NE(Read("err").find(script), std::string::npos) << Read("err");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
  }
}

TEST_F(Program, AnUnwritableScreenshotIsNamed) {
  EXPECT_EQ(RunProgram("--headless --screenshot /no/such/dir/x.png " + Dirs()), 1);
  EXPECT_EQ(Read("err"), "vantorel: cannot write /no/such/dir/x.png: No such file or directory\n");
}

TEST_F(Program, ABadContentDirectoryIsNamed) {
  EXPECT_EQ(RunProgram("--headless --screenshot " + (dir_ / "x.png").string() + " --content /no/such/content " +
                       Dirs()),
            1);
  EXPECT_NE(Read("err").find("/no/such/content"), std::string::npos) << Read("err");
}

TEST_F(Program, ABadOptionShowsTheUsage) {
  EXPECT_EQ(RunProgram("--frobnicate"), 64);
  EXPECT_EQ(Read("err").rfind("vantorel: unknown option --frobnicate\nusage: vantorel", 0), 0u) << Read("err");
}

// The script's end ends the game: a month its last line advanced is saved, as the console saves it.
TEST_F(Program, AMonthAdvancedAtTheEndOfTheScriptIsSaved) {
  // The advance is the last line on purpose: no later command can be what causes the save.
  std::ofstream(dir_ / "script.txt") << "set Current_Job 1\nset Current_Home 1\nset Current_Clothes 1\n"
                                        "set GamePlay.MoveTimer 0\ncall GamePlay.MoveToNextMonth\n";
  ASSERT_EQ(RunProgram("--headless --script " + (dir_ / "script.txt").string() + " --screenshot " +
                       (dir_ / "shot.png").string() + " " + Dirs()),
            0)
      << Read("err");
  std::ofstream(dir_ / "check.txt") << "get Month\n";
  // A second process on the same folders, so the month it prints can only have come from disk. The
  // capture was overwritten, leaving this run's reply alone.
  ASSERT_EQ(RunProgram("--headless --script " + (dir_ / "check.txt").string() + " --screenshot " +
                       (dir_ / "shot.png").string() + " " + Dirs()),
            0)
      << Read("err");
  EXPECT_EQ(Read("out"), "1\n");
}

// SIGTERM ends the window game through its loop, which saves what is pending (exit 128 + 15; the window's
// library once turned it into a plain close, exit 0).
TEST_F(Program, TheWindowGameStopsOnSigtermThroughItsLoop) {
  // The wait comes last so that the game's status becomes the shell's, and so the test's.
  const std::string command = "SDL_VIDEODRIVER=dummy " + std::string(VANTOREL_DESKTOP_BIN) + " " + Dirs() +
                              " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string() +
                              " & pid=$!; " + AwaitStart() + "kill -TERM $pid; wait $pid";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + 15) << Read("err");
  EXPECT_TRUE(std::filesystem::exists(dir_ / "data" / "p_d.dat"));
}

TEST_F(Program, ASecondGameOnTheSameDataFolderSaysSoAndDoesNotStart) {
  // The second game's status is kept in a variable because kill and wait would replace it. The
  // first game is stopped and waited for before the shell exits, so it is not left running on the
  // scratch folder.
  const std::string command = "SDL_VIDEODRIVER=dummy " + std::string(VANTOREL_DESKTOP_BIN) + " " + Dirs() +
                              " >/dev/null 2>&1 & pid=$!; " + AwaitStart() + std::string(VANTOREL_DESKTOP_BIN) + " " +
                              Dirs() + " >" + (dir_ / "out").string() + " 2>" + (dir_ / "err").string() +
                              "; second=$?; kill -TERM $pid; wait $pid; exit $second";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(Read("err").rfind("vantorel: another game is running on the data folder " + (dir_ / "data").string(), 0),
            0u)
      << Read("err");
}

}  // namespace
}  // namespace vantorel::desktop
