// The console program itself: options, one answer a line, end of input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ScratchDir.h"

namespace vantorel {
namespace {

struct ProgramRun {
  int status;
  std::string out;
};

ProgramRun RunConsole(const std::string& args, const std::string& input, const testing::ScratchDir& dir) {
  const std::filesystem::path in = dir / "input.txt";
  std::ofstream(in) << input;
  const std::string cmd = std::string(VANTOREL_CONSOLE_BIN) + " " + args + " < " + in.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ProgramRun r{-1, ""};
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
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

}  // namespace
}  // namespace vantorel
