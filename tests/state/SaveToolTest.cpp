/*
 * Runs the save tool as a separate process on files written into a scratch directory and judges it
 * by exit status, standard output and standard error. A test gets its bytes from the encoder or a
 * hand-made stream, puts them on disk with SaveFile, and passes the path to Tool, which returns a
 * ToolRun. Both captures go to fixed names in the same scratch directory, so a later run there
 * overwrites the earlier ones, and Tool reads them back before it returns. For check, 0 means the
 * save loads as it is, 1 that it needs repair, and 2 that the game would not use it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ScratchDir.h"
#include "SpecialFiles.h"
#include "game/Game.h"
#include "helpers/SaveStates.h"
#include "state/NrbfTestFiles.h"
#include "state/PlayerData.h"
#include "state/SaveSystem.h"

namespace vantorel {
namespace {

using testing::RichState;
using testing::ScratchDir;

// The captures are held in memory, so a result stays valid after another run or after its scratch
// directory has gone.
struct ToolRun {
  // -1 lies outside the 0 to 255 a process can exit with, so a run that did not exit normally
  // matches no expected code.
  int exit = -1;
  std::string out, err;
};

// Reads in binary so that the text compares byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the tool with the arguments as given (each is quoted for the shell); a run that hangs is ended after 20 s.
ToolRun Tool(const ScratchDir& dir, const std::vector<std::string>& args) {
  // The tool's path is a string literal from the build, joined to its neighbours at compile time.
  // Single quotes keep spaces and shell characters literal, so no argument or path may itself
  // contain a single quote.
  std::string cmd = "timeout 20 '" VANTOREL_SAVE_TOOL_BIN "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
  // std::system returns a wait status, not the exit code, so the code has to be unpacked with the
  // macros below.
  const int status = std::system(cmd.c_str());
  ToolRun r;
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(dir / "out");
  r.err = Slurp(dir / "err");
  return r;
}

// Writes the bytes and returns the path as the tool's argument. The stream is closed when the
// function returns, so the tool finds the whole file. A second call with the same name in the same
// directory replaces the first file.
std::string SaveFile(const ScratchDir& dir, const std::vector<uint8_t>& bytes,
                     const std::string& name = "p_d.dat") {
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return (dir / name).string();
}

TEST(SaveTool, DumpPrintsTheFiftyThreeMembersInRecordOrder) {
  ScratchDir dir;
  SavedState s = RichState();
  s.Bank_Interest_Rate = 0.0125f;
  // One empty entry, so the dump has to show null inside an array whose other entries are text.
  s.History_Items[0].reset();
  const ToolRun r = Tool(dir, {"dump", SaveFile(dir, EncodePlayerData(s))});
  ASSERT_EQ(r.exit, 0) << r.err;
  // ordered_json keeps keys in the order they were printed. Plain json would sort them, and the
  // walk against kSavedFields below would compare the wrong pairs.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
  ASSERT_TRUE(j.is_object());
  ASSERT_EQ(j.size(), kSavedFields.size());
  size_t i = 0;
  for (auto it = j.begin(); it != j.end(); ++it, ++i) EXPECT_EQ(it.key(), kSavedFields[i].memberName);
  EXPECT_EQ(j["assets"], nlohmann::json(s.Assets));
  EXPECT_EQ(j["player_name"], *s.Player_Name);
  EXPECT_TRUE(j["history_items"][0].is_null());
  EXPECT_EQ(j["history_items"][1], *s.History_Items[1]);
  EXPECT_EQ(j["cash_in_hand"].get<int64_t>(), s.Cash_in_Hand);
  EXPECT_EQ(j["taxi_cab_fuel"].get<std::vector<int32_t>>(), s.Taxi_Cab_Fuel);
  EXPECT_EQ(j["cars_owned"].get<std::vector<bool>>(), s.Cars_Owned);
  EXPECT_EQ(j["gym_mem"].get<bool>(), s.Gym_Mem);
  // Floats print as the shortest text that reads back to the same float.
  EXPECT_NE(r.out.find("\"bank_interest_rate\": 0.0125,"), std::string::npos);
  // The printed text is parsed as a double, which need not equal the widened float: 0.0125f is
  // about 0.01250000019 as a double. Narrowing back to float makes the comparison exact.
  for (size_t k = 0; k < s.Stocks_Avg_Price.size(); ++k)
    EXPECT_EQ(static_cast<float>(j["stocks_avg_price"][k].get<double>()), s.Stocks_Avg_Price[k]);
}

TEST(SaveTool, DumpShowsAbsentMembersAsNull) {
  ScratchDir dir;
  const ToolRun r = Tool(dir, {"dump", SaveFile(dir, testing::SmallPlayerFile().bytes)});
  ASSERT_EQ(r.exit, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  // Absent members still get their keys, so the size is the same as for a full save.
  EXPECT_EQ(j.size(), kSavedFields.size());
  EXPECT_TRUE(j["home_owned"].is_null());
  EXPECT_TRUE(j["cash_in_hand"].is_null());
  EXPECT_EQ(j["month"], 7);
  EXPECT_EQ(j["player_name"], "Zoë!");
}

TEST(SaveTool, CheckSaysWhatTheGameWouldDo) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int exit;
    std::string line;  // the whole line, or its start when it names the file
    bool prefix = false;
  };
  // Two arrays of the wrong length, 15 for 17 and 20 for 21, show that check joins its repairs on
  // one line and then lists a player's notice for each.
  SavedState cars = RichState();
  cars.Cars_Owned.resize(15);
  cars.Taxi_Cab_Income.resize(20);
  // A garage holds 5 cabs, so 2 garages hold 10 and the eleventh cab is the one removed.
  SavedState crowded = RichState();
  crowded.Taxi_Cab_Office_Owned[0] = true;
  crowded.Taxi_Cab_Garages[0] = 2;
  crowded.Taxi_Cab_Cars[0] = 11;
  std::vector<uint8_t> cut = EncodePlayerData(RichState());
  cut.resize(100);
  // A header, one string and the end mark: it can be read, but there is no player object in it.
  // That is answered with "new game", unlike the cut file, which is "set aside".
  nrbf::Writer other;
  other.Header(1, -1);
  other.String(1, "x");
  other.End();
  const Case cases[] = {
      {"a whole save", EncodePlayerData(RichState()), 0, "ok: loads as it is\n"},
      {"short arrays", EncodePlayerData(cars), 1,
       "repair: cars_owned: length 15, expected 17: reset; taxi_cab_income: length 20, expected 21: reset\n"
       "  Your cars could not be read from your save and were reset.\n"
       "  The taxi fares could not be read from your save and were reset.\n"},
      {"more cabs than the garages hold", EncodePlayerData(crowded), 1,
       "repair: taxi_cab_cars: city 0: 11 cabs in 2 garages, kept 10\n"
       "  1 cab in Port Averly had no garage and was removed.\n"},
      {"a cut file", cut, 2, "set aside: ", true},
      {"another class", other.Take(), 2, "new game: ", true},
      {"a root class with no name", testing::EmptyClassNameFile(), 2, "new game: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string file = SaveFile(dir, c.bytes);
    const ToolRun r = Tool(dir, {"check", file});
    EXPECT_EQ(r.exit, c.exit) << r.err;
    // These lines go on with the file's path and a reason. Finding the text at position 0 tests
    // the start only, and the newline count makes sure nothing follows that line.
    if (c.prefix) {
      EXPECT_EQ(r.out.rfind(c.line + file, 0), 0u) << r.out;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    } else {
      EXPECT_EQ(r.out, c.line);
    }
  }
  ScratchDir dir;
  const std::string file = SaveFile(dir, cut);
  EXPECT_NE(Tool(dir, {"check", file}).out.find(" is damaged: "), std::string::npos);
}

TEST(SaveTool, BadUsageAndMissingFilesAreRefused) {
  ScratchDir dir;
  // In turn: no command, a command without its file, an unknown command, and one file too many.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{}, {"dump"}, {"show", "x"}, {"check", "a", "b"}}) {
    const ToolRun r = Tool(dir, args);
    EXPECT_EQ(r.exit, 64);
    EXPECT_NE(r.err.find("usage: vantorel-save dump FILE"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  const std::string missing = (dir / "nothing.dat").string();
  const ToolRun r = Tool(dir, {"dump", missing});
  EXPECT_EQ(r.exit, 66);
  EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;

  // A directory in the file's place cannot be read at all; the game leaves it where it is, and so says check.
  std::filesystem::create_directory(dir / "folder");
  const ToolRun folder = Tool(dir, {"check", (dir / "folder").string()});
  EXPECT_EQ(folder.exit, 66);
  EXPECT_TRUE(folder.out.empty()) << folder.out;
  EXPECT_NE(folder.err.find((dir / "folder").string()), std::string::npos) << folder.err;

  // The file can be read but not decoded, so dump ends with 1, apart from the 66 for a path it
  // cannot read.
  const std::string damaged = SaveFile(dir, {0x00, 0x01});
  const ToolRun d = Tool(dir, {"dump", damaged});
  EXPECT_EQ(d.exit, 1);
  EXPECT_NE(d.err.find(damaged + " is damaged: "), std::string::npos) << d.err;
}

// `check` goes by the game's own limits: what the game sets aside, check says it sets aside, whatever the path is.
TEST(SaveTool, CheckAppliesTheGamesLimitsToAnyPath) {
  for (const testing::SpecialFile& special : testing::NonRegularFiles()) {
    SCOPED_TRACE(special.what);
    ScratchDir dir;
    special.make(dir / "p_d.dat");
    const std::string file = (dir / "p_d.dat").string();
    const ToolRun r = Tool(dir, {"check", file});
    EXPECT_EQ(r.exit, 2) << r.err;
    EXPECT_EQ(r.out, "set aside: " + file + " is damaged: it is not a regular file\n");
  }
  ScratchDir dir;
  const std::string file = SaveFile(dir, EncodePlayerData(RichState()));
  // Growing the file adds zero bytes after a valid save and takes it one byte past the limit, so
  // its length is the reason for the refusal.
  std::filesystem::resize_file(file, kMaxSaveFileBytes + 1);
  const ToolRun r = Tool(dir, {"check", file});
  EXPECT_EQ(r.exit, 2) << r.err;
  EXPECT_EQ(r.out, "set aside: " + file + " is damaged: it is more than 16777216 bytes long, far more than a save\n");
}

TEST(SaveTool, AFreshNewGameFileNeedsNoRepair) {
  ScratchDir dir;
  {
    // The inner scope destroys the game before the tool reads its file.
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 2;
    Game game(options);
    game.Start();  // the first start writes the new game, its price histories still null
  }
  const ToolRun r = Tool(dir, {"check", (dir / "data" / "p_d.dat").string()});
  EXPECT_EQ(r.exit, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "ok: loads as it is\n");
}

}  // namespace
}  // namespace vantorel
