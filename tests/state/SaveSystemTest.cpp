/*
 * Runs SaveSystem on real folders: saving and loading back, telling bad files apart, moving a bad
 * file aside, and claiming a folder for one game. Each test works in a scratch folder of its own,
 * either saving through SaveSystem or planting raw bytes at FilePath, then checks the status, the
 * wording of the error and what is left on disk. Several tests look at the old file again after a
 * refused or failed operation, because keeping it matters as much as the error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>

#include "ScratchDir.h"
#include "SpecialFiles.h"
#include "helpers/SaveStates.h"
#include "platform/Files.h"
#include "state/NrbfTestFiles.h"
#include "state/SaveSystem.h"
#include "state/nrbf/NrbfWriter.h"

namespace vantorel {
namespace {

using testing::RichState;
using testing::ScratchDir;
using Status = SaveSystem::LoadResult::Status;

// Puts bytes in place without going through SaveSystem, replacing what the file held. The stream
// closes on return, so a load that follows sees them all.
void WriteRaw(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(SaveSystem, SavedStateLoadsBackWithEveryValue) {
  ScratchDir dir;
  SaveSystem saves(dir / "data" / "vantorel");  // made on the first save
  EXPECT_EQ(saves.FilePath(), dir / "data" / "vantorel" / "p_d.dat");
  // A folder that does not exist yet counts as no file, not as an unreadable one.
  EXPECT_EQ(saves.LoadPlayer().status, Status::NoFile);

  std::string error;
  // The second round saves over the first. The variant is part of the player name, so a load that
  // still found the old file would fail.
  for (int variant : {0, 2}) {
    const SavedState s = RichState(variant);
    ASSERT_TRUE(saves.SavePlayer(s, &error)) << error;
    const SaveSystem::LoadResult r = saves.LoadPlayer();
    ASSERT_EQ(r.status, Status::Loaded) << r.detail;
    EXPECT_EQ(r.data.values, s);
    // Our own encoder writes each field, so none may come back as absent.
    EXPECT_TRUE(std::all_of(r.data.present.begin(), r.data.present.end(), [](bool p) { return p; }));
    EXPECT_EQ(r.data.values.Assets,
              (std::vector<std::string>{"3|800|0.0125|yes", "7|1200|0.02|no", "3|950|0.0005|no"}));
    EXPECT_EQ(r.data.values.Player_Name, Text("Ångström 名前 🚕 player_name-" + std::to_string(variant)));
  }
}

TEST(SaveSystem, LoadTellsTheKindsOfBadFileApart) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    Status status;
    std::string detail;  // a part of it; the path is always named
  };
  // A well-formed file whose root is a string: it can be decoded, so it must be told apart from a
  // damaged one.
  const std::vector<uint8_t> other = [] {
    nrbf::Writer w;
    w.Header(1, -1);
    w.String(1, "not a save");
    w.End();
    return w.Take();
  }();
  const Case cases[] = {
      {"another class", [&](const auto& p) { WriteRaw(p, other); }, Status::OtherClass,
       "holds a record of class System.String, not PlayerData"},
      {"damaged",
       [](const auto& p) {
         // The record type takes one byte and the root id after it needs four, of which two are
         // there. The error names byte 1, where that id starts.
         WriteRaw(p, {0x00, 0x01, 0x00});
       },
       Status::Damaged, "is damaged: the file ends inside the header (at byte 1)"},
      {"cut short",
       [](const auto& p) {
         auto b = EncodePlayerData(RichState());
         // Where the cut falls depends on the contents of the state, so the expected detail stops
         // before the reason.
         b.resize(b.size() / 2);
         WriteRaw(p, b);
       },
       Status::Damaged, "is damaged: "},
      {"empty", [](const auto& p) { WriteRaw(p, {}); }, Status::Damaged, "is damaged"},
      {"a directory", [](const auto& p) { std::filesystem::create_directory(p); }, Status::Unreadable,
       "Is a directory"},
      {"a root class with no name", [](const auto& p) { WriteRaw(p, testing::EmptyClassNameFile()); },
       Status::OtherClass, "holds a record of a class with no name, not PlayerData"},
      {"larger than any save",
       [](const auto& p) {
         // The file begins with a whole valid save and is then stretched one byte past the limit,
         // so its size is the one reason to refuse it.
         WriteRaw(p, EncodePlayerData(RichState()));
         std::filesystem::resize_file(p, kMaxSaveFileBytes + 1);
       },
       Status::Damaged, "is damaged: it is more than 16777216 bytes long, far more than a save"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    SaveSystem saves(dir.path());
    c.make(saves.FilePath());
    const SaveSystem::LoadResult r = saves.LoadPlayer();
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.detail.find(saves.FilePath().string()), std::string::npos) << r.detail;
    EXPECT_NE(r.detail.find(c.detail), std::string::npos) << r.detail;
  }
}

TEST(SaveSystem, APathThatIsNotARegularFileIsDamagedAndNeverRead) {
  for (const testing::SpecialFile& special : testing::NonRegularFiles()) {
    SCOPED_TRACE(special.what);
    ScratchDir dir;
    SaveSystem saves(dir.path());
    special.make(saves.FilePath());
    SaveSystem::LoadResult r;
    // Opening or reading some special files, such as a pipe nobody writes to, can block for good,
    // so the load runs under a guard. The result is declared outside to outlive the call.
    testing::WithoutHanging(saves.FilePath(), [&] { r = saves.LoadPlayer(); });
    EXPECT_EQ(r.status, Status::Damaged);
    EXPECT_EQ(r.detail, saves.FilePath().string() + " is damaged: it is not a regular file");
  }
}

TEST(SaveSystem, AFileThatMayNotBeReadIsUnreadableNotDamaged) {
  ScratchDir dir;
  SaveSystem saves(dir.path());
  std::string error;
  ASSERT_TRUE(saves.SavePlayer(RichState(), &error)) << error;
  std::filesystem::permissions(saves.FilePath(), std::filesystem::perms::none);
  // Root is normally not held back by permission bits, and the load would then succeed. The test
  // goes on only if the checks can be made to apply, and is skipped otherwise.
  testing::PermissionChecksApply checks;
  if (!checks.Apply()) GTEST_SKIP() << "root without the means to meet permission checks";
  const SaveSystem::LoadResult r = saves.LoadPlayer();
  EXPECT_EQ(r.status, Status::Unreadable);
  EXPECT_EQ(r.detail, "cannot open " + saves.FilePath().string() + ": Permission denied");
}

// A record the load would refuse is never written: the old file stays, and the caller hears why.
TEST(SaveSystem, ARecordTooLargeToLoadIsNotSaved) {
  ScratchDir dir;
  SaveSystem saves(dir.path());
  std::string error;
  ASSERT_TRUE(saves.SavePlayer(RichState(1), &error)) << error;
  SavedState huge = RichState(2);
  // The name alone fills the limit, so with the rest of the record the save must be over it.
  huge.Player_Name = std::string(kMaxSaveFileBytes, 'n');
  EXPECT_FALSE(saves.SavePlayer(huge, &error));
  EXPECT_NE(error.find("cannot write " + saves.FilePath().string() + ": the save would be "), std::string::npos)
      << error;
  EXPECT_NE(error.find("bytes long, more than the 16777216 a save may be"), std::string::npos) << error;
  const SaveSystem::LoadResult r = saves.LoadPlayer();
  ASSERT_EQ(r.status, Status::Loaded) << r.detail;
  EXPECT_EQ(r.data.values, RichState(1));
  // Just within the limit is saved and loads.
  SavedState big = RichState(2);
  // The bytes of everything but the name's own text, including the short name's length prefix.
  const size_t rest = EncodePlayerData(big).size() - big.Player_Name->size();
  // The length prefix holds 7 bits a byte, so it grows from one byte for the short name to four
  // for one of about 16 million. The 8 spare bytes cover those 3 more and leave the file 5 bytes
  // under the limit.
  big.Player_Name = std::string(kMaxSaveFileBytes - rest - 8, 'n');
  ASSERT_TRUE(saves.SavePlayer(big, &error)) << error;
  EXPECT_EQ(saves.LoadPlayer().status, Status::Loaded);
}

// The time in UTC to the second, in the form SetAside gives its names, such as 20240101T000000Z.
// It must match that form exactly, or the names taken below would not collide.
std::string Stamp(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  gmtime_r(&tt, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

TEST(SaveSystem, SetAsideMovesTheFileUnderAFreshNameAndNeverOverwrites) {
  ScratchDir dir;
  SaveSystem saves(dir.path());
  std::string error;
  // With no file to move, the result is an empty path and the error says why.
  EXPECT_TRUE(saves.SetAside(&error).empty());
  EXPECT_NE(error.find("cannot move " + saves.FilePath().string() + " aside"), std::string::npos) << error;

  WriteRaw(saves.FilePath(), {1, 2, 3});
  const std::filesystem::path first = saves.SetAside(&error);
  ASSERT_FALSE(first.empty()) << error;
  EXPECT_EQ(first.parent_path(), dir.path());
  EXPECT_TRUE(std::regex_match(first.filename().string(), std::regex(R"(p_d\.dat\.damaged-\d{8}T\d{6}Z)")))
      << first;
  EXPECT_FALSE(FileExists(saves.FilePath()));
  EXPECT_EQ(ReadWholeFile(first, &error), (std::vector<uint8_t>{1, 2, 3}));

  // Names for this second and the next few are taken: the next file gets "-1" after one of them.
  const auto now = std::chrono::system_clock::now();
  std::vector<std::string> taken;
  // The clock may tick between here and SetAside, so three seconds' names are taken, not one. The
  // file moved first may already hold one of them; it is not overwritten, since its bytes are
  // compared at the end.
  for (int s = 0; s < 3; ++s) {
    const std::string name = "p_d.dat.damaged-" + Stamp(now + std::chrono::seconds(s));
    taken.push_back(name);
    if (!FileExists(dir / name)) WriteRaw(dir / name, {9});
  }
  WriteRaw(saves.FilePath(), {4, 5});
  const std::filesystem::path second = saves.SetAside(&error);
  ASSERT_FALSE(second.empty()) << error;
  // Any of the three seconds will do. The stamped names are equally long, so cutting at the first
  // one's length separates the name from the suffix.
  EXPECT_NE(std::find(taken.begin(), taken.end(), second.filename().string().substr(0, taken[0].size())),
            taken.end());
  EXPECT_EQ(second.filename().string().substr(taken[0].size()), "-1");
  EXPECT_EQ(ReadWholeFile(second, &error), (std::vector<uint8_t>{4, 5}));
  EXPECT_EQ(ReadWholeFile(first, &error), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(SaveSystem, ClaimingTheFolderClearsTemporariesAnInterruptedSaveLeft) {
  ScratchDir dir;
  SaveSystem saves(dir.path());
  WriteRaw(dir / ".p_d.dat.tmp-deadbeef0000", {1});
  WriteRaw(dir / "p_d.dat.damaged-20240101T000000Z", {2});
  std::string error;
  // A save leaves them: they may be another game's saves in flight, until the folder is ours.
  ASSERT_TRUE(saves.SavePlayer(RichState(), &error)) << error;
  EXPECT_TRUE(FileExists(dir / ".p_d.dat.tmp-deadbeef0000"));
  // Claiming removes the leftover temporary but keeps the save and the file set aside earlier,
  // which may be the player's only copy.
  saves.Claim();
  EXPECT_TRUE(saves.Claimed());
  EXPECT_FALSE(FileExists(dir / ".p_d.dat.tmp-deadbeef0000"));
  EXPECT_TRUE(FileExists(dir / "p_d.dat.damaged-20240101T000000Z"));
  EXPECT_EQ(saves.LoadPlayer().status, Status::Loaded);
}

TEST(SaveSystem, OneFolderIsClaimedByOneHolderAtATime) {
  ScratchDir dir;
  // Held by pointer so that the test can end the first holder midway and keep the folder.
  auto first = std::make_unique<SaveSystem>(dir.path());
  first->Claim();
  ASSERT_TRUE(first->Claimed());
  WriteRaw(dir / ".p_d.dat.tmp-0123456789ab", {1});  // the first holder's save in flight
  SaveSystem second(dir.path());
  // Caught by hand because the message is checked too, and it must name the folder.
  try {
    second.Claim();
    ADD_FAILURE() << "a second holder claimed the folder";
  } catch (const DataFolderInUse& e) {
    EXPECT_NE(std::string(e.what()).find("another game is running on the data folder " + dir.path().string()),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(second.Claimed());
  // The claim has to be won before temporaries are cleared: in the other order, a refused game
  // would delete a save the running one is still writing.
  EXPECT_TRUE(FileExists(dir / ".p_d.dat.tmp-0123456789ab")) << "the refused claim removed a live temporary";
  // Destroying the holder gives up its claim; no other call is needed.
  first.reset();  // the first game ends: the folder is free
  second.Claim();
  EXPECT_TRUE(second.Claimed());
}

TEST(SaveSystem, FailedSaveSaysWhyAndKeepsTheOldFile) {
  ScratchDir dir;
  { std::ofstream(dir / "blocker") << "a file where the data directory should be"; }
  // The data folder's path is taken by a plain file, so the folder cannot be made and the save
  // fails before there is a place to write to.
  SaveSystem blocked(dir / "blocker");
  std::string error;
  EXPECT_FALSE(blocked.SavePlayer(RichState(), &error));
  EXPECT_NE(error.find((dir / "blocker").string()), std::string::npos) << error;

  SaveSystem saves(dir / "data");
  ASSERT_TRUE(saves.SavePlayer(RichState(1), &error)) << error;
  // The save file's place is taken by a directory: the write fails, whatever was there stays.
  std::filesystem::remove(saves.FilePath());
  // A file cannot be renamed over a directory. The directory is empty and so easy to remove, which
  // is why the test makes sure that the failed save left it there.
  std::filesystem::create_directory(saves.FilePath());
  EXPECT_FALSE(saves.SavePlayer(RichState(2), &error));
  EXPECT_TRUE(std::filesystem::is_directory(saves.FilePath()));
}

}  // namespace
}  // namespace vantorel
