// Our save files against the platform's own BinaryFormatter (Mono), both ways.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ScratchDir.h"
#include "helpers/DotNetPeer.h"
#include "helpers/SaveStates.h"
#include "platform/Files.h"
#include "state/PlayerData.h"

namespace vantorel {
namespace {

using testing::PlayerDataSource;
using testing::ScratchDir;
using testing::ValueLines;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, not
// an error.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// An exit of -1 means that the program did not end normally, for example because a signal killed
// it. Real exit codes are never negative.
struct Ran {
  int exit = -1;
  std::string out, err;
};

// Sends both outputs to files in dir and reads them back once the command has ended. Each call
// overwrites the files of the one before.
Ran Shell(const ScratchDir& dir, const std::string& command) {
  const std::string cmd =
      command + " >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "stdout"), Slurp(dir / "stderr")};
}

bool OnPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// Compiles the peer into dir; the path of the program, or a failure.
::testing::AssertionResult BuildPeer(const ScratchDir& dir) {
  // Without Mono the test fails and says what to install. It does not skip, so a missing tool
  // cannot pass for a good result.
  if (!OnPath("mcs") || !OnPath("mono"))
    return ::testing::AssertionFailure() << "the interoperability test needs Mono's compiler and runtime: "
                                            "apt-get install mono-mcs mono-runtime";
  { std::ofstream(dir / "PlayerData.cs") << PlayerDataSource(); }
  // The block around the stream has ended by now, so PlayerData.cs is flushed and closed before
  // the compiler reads it.
  const Ran r = Shell(dir, "mcs -nologo -out:'" + (dir / "peer.exe").string() + "' '" + testing::kPeerSource.string() +
                               "' '" + (dir / "PlayerData.cs").string() + "'");
  if (r.exit != 0) return ::testing::AssertionFailure() << "mcs failed:\n" << r.out << r.err;
  return ::testing::AssertionSuccess();
}

// The peer gets the values as text and writes them with BinaryFormatter, then our decoder must
// recover the same state. The cases aim at the format's special forms: shared strings, runs of
// nulls, empty lists and long lists.
TEST(Interop, MonoWritesAFileWeLoadWithTheSameValues) {
  ScratchDir dir;
  ASSERT_TRUE(BuildPeer(dir));
  struct Case {
    const char* name;
    SavedState state;
  };
  SavedState shared = testing::RichState(1);
  shared.Liabilities = {};                          // an empty list
  shared.Assets = {"3|800|0.0125|yes", "", "Zoë"};  // an empty text, and a text used again below
  shared.Player_Name = "Zoë";                       // the same string object as an entry: written once
  shared.History_Items.assign(25, std::nullopt);    // a run of nulls
  shared.History_Items[0] = "Zoë";
  // 0.0125 has no exact binary form, so the comparison for equality would show a rounding on the
  // way.
  shared.Bank_Interest_Rate = 0.0125f;
  SavedState big = testing::RichState(3);
  // Takes the list past 255 entries, so its count no longer fits in one byte. The number in each
  // text keeps the strings distinct.
  for (int i = 0; i < 300; ++i) big.Assets.push_back("7|" + std::to_string(i) + "|0.02|no");
  const Case cases[] = {{"rich", testing::RichState()},
                        {"shared and empty texts", shared},
                        {"300 assets", big},
                        {"blank", MakeBlankState()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(dir / "values.txt", std::ios::binary) << ValueLines(c.state); }
    const Ran r = Shell(dir, "mono '" + (dir / "peer.exe").string() + "' write '" +
                                 (dir / "values.txt").string() + "' '" + (dir / "mono.dat").string() + "'");
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    std::string error;
    const auto bytes = ReadWholeFile(dir / "mono.dat", &error);
    ASSERT_TRUE(bytes) << error;
    const DecodeResult d = DecodePlayerData(*bytes);
    ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
    // Comparing values is not enough: a field missing from the file could still match by its
    // default, above all in the blank case.
    EXPECT_TRUE(std::all_of(d.data.present.begin(), d.data.present.end(), [](bool p) { return p; }));
    EXPECT_EQ(d.data.values, c.state);
  }
}

// The other direction: our encoder writes, and the peer prints what it read in the same line
// format that the first test feeds to it.
TEST(Interop, MonoReadsOurFileWithTheSameValues) {
  ScratchDir dir;
  ASSERT_TRUE(BuildPeer(dir));
  SavedState shared = testing::RichState(2);
  shared.Assets = {};
  shared.Liabilities = {"a", "b", "c", "d", "e"};  // capacity 8, three places null
  // A null name here and an empty text in the next line: the two must stay distinct on the way
  // through.
  shared.Player_Name.reset();
  shared.History_Items[3] = "";
  shared.Stocks_Avg_Price[0] = 0.0125f;
  SavedState big = testing::RichState(4);
  for (int i = 0; i < 300; ++i) big.Liabilities.push_back("3|" + std::to_string(i) + "|0.01|800,0.0125");
  const SavedState states[] = {testing::RichState(), shared, big, MakeBlankState()};
  for (const SavedState& s : states) {
    std::string error;
    // The same file is replaced for each state, so the peer reads the one just written.
    ASSERT_TRUE(WriteFileAtomic(dir / "ours.dat", EncodePlayerData(s), &error)) << error;
    const Ran r =
        Shell(dir, "mono '" + (dir / "peer.exe").string() + "' read '" + (dir / "ours.dat").string() + "'");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, ValueLines(s));
  }
}

}  // namespace
}  // namespace vantorel
