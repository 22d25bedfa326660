// Every repair the load makes is told: one start notice in the player's words, and the full list (naming the
// save's members) on standard error. Before, only the entries' repair said anything: a flipped bit in the member
// name cars_owned deleted every car without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "TestGame.h"
#include "game/Console.h"
#include "game/Game.h"
#include "helpers/SaveStates.h"
#include "state/CatalogueLoader.h"
#include "state/PlayerData.h"

namespace vantorel {
namespace {

// A game in progress as the content starts it, five months on, with its price histories.
SavedState Month5() {
  // A state that needs no repair, as AWholeSaveStartsWithoutANotice checks, so each case below
  // reports only the faults it adds itself.
  SavedState s = LoadNewGameState(std::filesystem::path(VANTOREL_CONTENT_DIR) / "new_game.json");
  s.Month = 5;
  s.Player_Name = "Ann Lee";
  s.Current_Job = 1;
  s.Current_Home = 1;
  s.Current_Clothes = 1;
  // Each text gets a valid history; a bad one would add a share price repair to every case.
  for (size_t i = 0; i < s.Stocks_Owned_Price.size(); ++i)
    s.Stocks_Owned_Price[i] = testing::PriceHistory(static_cast<int>(i));
  return s;
}

// Copies of what a start produced, since the game and its scratch folder are gone when StartOn
// returns.
struct Started {
  std::vector<std::string> notices;
  std::string err;  // what the front ends print on standard error at the start
  SavedState state;
};

// Writes the bytes as the save, starts a real game on them and collects what the player and
// standard error are told, along with the repaired state.
Started StartOn(const std::vector<uint8_t>& file) {
  testing::ScratchDir dir;
  std::filesystem::create_directories(dir / "data");
  {
    // The inner block closes the stream, so the file is complete before the game opens it.
    std::ofstream out(dir / "data" / "p_d.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 4;
  Game game(options);
  game.Start();
  Started s;
  s.notices = game.play.TakeNotices();
  std::ostringstream err;
  ReportStartProblems(game, "vantorel", err);
  s.err = err.str();
  s.state = game.store.state;
  return s;
}

// The file with one member's name changed by a flipped bit in its last letter.
std::vector<uint8_t> WithMemberRenamed(const SavedState& s, const std::string& member) {
  // Changes the first place where the name's bytes occur. The length stays the same, so the rest
  // of the file still lines up and only the name is wrong.
  std::vector<uint8_t> file = EncodePlayerData(s);
  const auto at = std::search(file.begin(), file.end(), member.begin(), member.end());
  EXPECT_NE(at, file.end()) << member;
  // Flipping the lowest bit turns the final d (0x64) of cars_owned into e (0x65), giving
  // cars_ownee. The test for end() keeps a name that was not found from being written through.
  if (at != file.end()) *(at + static_cast<std::ptrdiff_t>(member.size()) - 1) ^= 0x01;
  return file;
}

const char* const kHeading = "Your saved game was put right:\n";

// Each case builds a save with its own damage and gives the exact notice, one line of the error
// output and, where it matters, the state after the repair.
TEST(RepairTold, EachDamagedSaveGivesItsNotice) {
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> file;
    std::string notice;       // after the heading
    std::string errLine;      // one line standard error must hold
    // Does nothing by default, so a case that only looks at the messages can leave it out.
    std::function<void(const SavedState&)> check = [](const SavedState&) {};
  };
  const Case cases[] = {
      {"a flipped bit in the member name cars_owned",
       [] {
         SavedState s = Month5();
         // One car is owned beforehand; otherwise a list of all false would not show that the
         // reset took place.
         s.Cars_Owned[2] = true;
         return WithMemberRenamed(s, "cars_owned");
       },
       "Your cars could not be read from your save and were reset.",
       "vantorel: the save was repaired: cars_owned: absent: reset",
       [](const SavedState& s) { EXPECT_EQ(s.Cars_Owned, std::vector<bool>(17, false)); }},
      {"the same file: the name the game does not know is listed too",
       [] { return WithMemberRenamed(Month5(), "cars_owned"); },
       "Your cars could not be read from your save and were reset.",
       "vantorel: the save was repaired: \"cars_ownee\": not a member of the game's record: ignored"},
      {"cars_owned of 15",
       [] {
         SavedState s = Month5();
         s.Cars_Owned.resize(15);
         return EncodePlayerData(s);
       },
       "Your cars could not be read from your save and were reset.",
       "vantorel: the save was repaired: cars_owned: length 15, expected 17: reset"},
      {"two homes under mortgage",
       [] {
         SavedState s = Month5();
         // Both homes are owned as well, so the second mortgage is the only fault. The lower
         // index, home 0, keeps its mortgage.
         s.Home_Owned[0] = s.Home_Owned[4] = true;
         s.Home_Mortgage[0] = s.Home_Mortgage[4] = true;
         return EncodePlayerData(s);
       },
       "2 homes were under mortgage; only Shared Room still is.",
       "vantorel: the save was repaired: home_mortgage: 2 homes under mortgage; kept the first (home 0)"},
      {"12 cabs in 2 garages, as the ledger sets them",
       [] {
         SavedState s = Month5();
         s.Taxi_Cab_Permit = true;
         s.Taxi_Cab_Office_Owned[4] = true;
         s.Taxi_Cab_Garages[4] = 2;
         // Two garages hold 10 cabs, five each, so 12 is cut to 10 and the notice speaks of the 2
         // removed.
         s.Taxi_Cab_Cars[4] = 12;
         return EncodePlayerData(s);
       },
       "2 cabs in Ostermark had no garage and were removed.",
       "vantorel: the save was repaired: taxi_cab_cars: city 4: 12 cabs in 2 garages, kept 10",
       [](const SavedState& s) { EXPECT_EQ(s.Taxi_Cab_Cars[4], 10); }},
      {"a price history that is not twelve prices",
       [] {
         SavedState s = Month5();
         // Two prices where twelve are needed, in one text of the 18; the error line gives that
         // count and the first bad element.
         s.Stocks_Owned_Price[6] = "12|13";
         return EncodePlayerData(s);
       },
       "The share prices could not be read from your save and were drawn afresh.",
       "vantorel: the save was repaired: stocks_owned_price: 1 of 18 texts are not price histories (first: "
       "element 6): drawn afresh"},
      {"the loans' list absent, an asset still marked under a loan",
       [] {
         SavedState s = Month5();
         // The last field marks the asset as under a loan. With the liabilities member renamed,
         // the loans are reset and the mark has nothing behind it, so one flipped bit leads to two
         // repairs, told in that order.
         s.Assets = {"1|800|0.0125|yes"};
         s.Liabilities = {"1|600|0.01|800,0.0125"};
         return WithMemberRenamed(s, "liabilities");
       },
       "Your loans could not be read from your save and were reset.\n"
       "The loan on your Coin Laundry no longer exists: it can be sold again.",
       "vantorel: the save was repaired: assets: entry 0 \"1|800|0.0125|yes\" has no loan on it: flag set to no",
       [](const SavedState& s) { EXPECT_EQ(s.Assets, std::vector<std::string>{"1|800|0.0125|no"}); }},
      {"negative followers and shares",
       [] {
         SavedState s = Month5();
         // Two faults in one save share one notice, a line for each. The shares' line comes first
         // although the followers are set first here.
         s.Followers = -40;
         s.Stocks_Owned[3] = -7;
         return EncodePlayerData(s);
       },
       "Some of your shares were below zero and are now 0.\nYour followers were below zero and are now 0.",
       "vantorel: the save was repaired: followers: -40 is below 0: now 0"},
      {"a current home of 45 of 13",
       [] {
         SavedState s = Month5();
         // The highest row is 13, so 45 points at no home and becomes 0.
         s.Current_Home = 45;
         return EncodePlayerData(s);
       },
       "The home you live in was not in the game and was cleared.",
       "vantorel: the save was repaired: current_home: 45 is not a row (0 to 13): now 0",
       [](const SavedState& s) { EXPECT_EQ(s.Current_Home, 0); }},
      {"an average price that is not a number",
       [] {
         SavedState s = Month5();
         // NaN and infinity are both caught, and the two are counted together in a single line.
         s.Stocks_Avg_Price[1] = std::numeric_limits<float>::quiet_NaN();
         s.Stocks_Avg_Price[2] = std::numeric_limits<float>::infinity();
         return EncodePlayerData(s);
       },
       "Some of the prices you paid for shares were not numbers and are now 0.",
       "vantorel: the save was repaired: stocks_avg_price: 2 not finite: now 0",
       [](const SavedState& s) {
         EXPECT_TRUE(std::all_of(s.Stocks_Avg_Price.begin(), s.Stocks_Avg_Price.end(),
                                 [](float p) { return std::isfinite(p); }));
       }},
      {"many faults: the notice names three and counts the rest",
       [] {
         SavedState s = Month5();
         // Five faults: three are named and 5 - 3 = 2 are counted. The order is the repair's own,
         // not the order set here, and standard error still has a line for social_videos, which
         // the notice leaves out.
         s.Followers = -1;
         s.Health_Time = -2;
         s.Gym_Time = -3;
         s.Social_Pics = -4;
         s.Social_Videos = -5;
         return EncodePlayerData(s);
       },
       "Your insurance months were below zero and are now 0.\n"
       "Your gym months were below zero and are now 0.\n"
       "Your followers were below zero and are now 0.\n"
       "And 2 more.",
       "vantorel: the save was repaired: social_videos: -5 is below 0: now 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Started s = StartOn(c.file());
    // Compares the whole list, so a second notice or an extra line fails the case too.
    EXPECT_EQ(s.notices, std::vector<std::string>{kHeading + c.notice});
    // The added newline makes the expected text run to the end of its line; other lines may stand
    // around it.
    EXPECT_NE(s.err.find(c.errLine + "\n"), std::string::npos) << s.err;
    c.check(s.state);
  }
}

TEST(RepairTold, AWholeSaveStartsWithoutANotice) {
  const Started s = StartOn(EncodePlayerData(Month5()));
  EXPECT_TRUE(s.notices.empty()) << ::testing::PrintToString(s.notices);
  // Standard error must stay empty as well, so a sound save is not reported as repaired.
  EXPECT_EQ(s.err, "");
}

// The regression ledger sets 12 cabs into 2 garages; its last save used to load with 10 without a word.
TEST(RepairTold, TheLedgersLastSaveIsToldWhenItLoads) {
  const std::vector<std::string> script =
      testing::ReadLines(std::string(VANTOREL_TEST_DATA_DIR) + "/ledger/script.txt");
  testing::ScratchDir dir;
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 7;
  {
    // The first game lives only in this block, so it is gone before the second one opens the same
    // data folder.
    Game game(options);
    game.Start();
    Console console(game);
    for (const std::string& line : script)
      if (console.Execute(line).quit) break;
    // The second game has to load what this one left behind, so there is no point in going on if
    // finishing fails.
    ASSERT_TRUE(console.Finish());
  }
  // The same options, and so the same data folder: this start reads the ledger's last save.
  Game again(options);
  again.Start();
  EXPECT_EQ(again.play.TakeNotices(),
            std::vector<std::string>{std::string(kHeading) + "2 cabs in Ostermark had no garage and were removed."});
  // The state must agree with the notice: 12 cabs less the 2 removed.
  EXPECT_EQ(again.store.state.Taxi_Cab_Cars[4], 10);
}

}  // namespace
}  // namespace vantorel
