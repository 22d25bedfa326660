// The save as the whole game sees it: first start, the save after a month advance, restarts, damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "ReadyToAdvance.h"
#include "ScratchDir.h"
#include "SpecialFiles.h"
#include "game/Console.h"
#include "game/Game.h"
#include "platform/Files.h"
#include "state/NrbfTestFiles.h"
#include "state/PlayerData.h"

namespace vantorel {
namespace {

class GameSaveFlow : public ::testing::Test {
 protected:
  // The fixed seed keeps the random draws repeatable, and both folders come from the fixture, so a
  // later call finds what an earlier game left. Start has already run when the game is returned,
  // so on a usable empty folder the first save is written by then.
  std::unique_ptr<Game> StartGame() {
    GameOptions options;
    options.dataDir = dataDir;
    options.configDir = dir / "config";
    options.seed = 5;
    auto game = std::make_unique<Game>(options);
    game->Start();
    return game;
  }

  // Job, home and clothes set, the wait run out, and one month advanced.
  static void AdvanceOneMonth(Game& game) {
    SavedState& s = game.store.state;
    testing::MakeReadyToAdvance(s);
    game.play.MoveTimer = 0;
    const int32_t month = s.Month;
    game.play.MoveToNextMonth();
    ASSERT_EQ(s.Month, month + 1) << "the month did not advance";
  }

  // Binary mode keeps the bytes exact on platforms that translate line ends. The parent folder
  // must exist, since opening a stream does not create it.
  static void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Goes through the decoder alone, without a Game, so none of the load-time repairs or draws can
  // hide what the file holds. The file must exist and be readable when this is called.
  SavedState OnDisk() const {
    std::string error;
    const auto bytes = ReadWholeFile(dataDir / "p_d.dat", &error);
    EXPECT_TRUE(bytes) << error;
    const DecodeResult r = DecodePlayerData(*bytes);
    EXPECT_EQ(r.status, DecodeResult::Status::Ok) << r.error;
    return r.data.values;
  }

  testing::ScratchDir dir;
  // Initialised from dir, so it must stay declared after it. The folder itself is not created
  // here: some tests need it absent, or a plain file in its place.
  std::filesystem::path dataDir = dir / "data";
};

TEST_F(GameSaveFlow, FirstStartWritesTheNewGameAndReadsItBack) {
  auto game = StartGame();
  ASSERT_TRUE(std::filesystem::exists(dataDir / "p_d.dat"));
  EXPECT_TRUE(game->loadOutcome.startedNew);
  EXPECT_EQ(game->store.SavesWritten(), 1);
  const SavedState disk = OnDisk();
  EXPECT_EQ(disk.Month, 0);
  EXPECT_EQ(disk.Cash_in_Hand, game->store.state.Cash_in_Hand);
  // The start drew the first prices and offer after loading: they reach the file with the first save.
  EXPECT_FALSE(disk.Stocks_Owned_Price[0].has_value());
  // Memory is ahead of the file at this point, so comparing the whole state with the disk would
  // fail until another save is written.
  EXPECT_TRUE(game->store.state.Stocks_Owned_Price[0].has_value());
  EXPECT_EQ(game->store.state.Auction_Month, 3);
}

TEST_F(GameSaveFlow, AMonthAdvanceSavesOnceInTheNextFrame) {
  auto game = StartGame();
  // Starting a new game has already written once, so the test counts from here instead of from
  // zero.
  const int before = game->store.SavesWritten();
  AdvanceOneMonth(*game);
  EXPECT_TRUE(game->store.SaveNow);
  EXPECT_EQ(game->store.SavesWritten(), before);  // not yet: the store saves in its frame step
  game->Frame(1.0f / 60, false);
  EXPECT_EQ(game->store.SavesWritten(), before + 1);
  EXPECT_FALSE(game->store.SaveNow);
  // A second frame with no new request shows that the first one cleared the flag and that frames
  // do not save by themselves.
  game->Frame(1.0f / 60, false);
  EXPECT_EQ(game->store.SavesWritten(), before + 1);
  EXPECT_EQ(OnDisk(), game->store.state);
}

TEST_F(GameSaveFlow, TwoSaveRequestsInOneFrameWriteOnce) {
  auto game = StartGame();
  const int before = game->store.SavesWritten();
  // ChangeName takes the name from this field, so the text has to be in place before the call. The
  // rename is the first save request and the month advance the second; one write must carry both
  // changes.
  game->scene.SetText(game->namePanel.textField, "Mara");
  game->namePanel.ChangeName();
  AdvanceOneMonth(*game);
  game->Frame(1.0f / 60, false);
  EXPECT_EQ(game->store.SavesWritten(), before + 1);
  EXPECT_EQ(*OnDisk().Player_Name, "Mara");
}

TEST_F(GameSaveFlow, APurchaseAfterTheLastSaveIsGoneAfterARestart) {
  {
    auto game = StartGame();
    AdvanceOneMonth(*game);
    game->Frame(1.0f / 60, false);
    game->store.state.Cars_Owned[0] = true;  // bought after the save; the game then closes
    game->store.state.Cash_in_Hand -= 1000;
    // Changing the state directly raises no save request, so this frame writes nothing, and
    // neither does destroying the game at the end of the block. The file still holds month 1
    // without the car.
    game->Frame(1.0f / 60, false);
  }
  auto again = StartGame();
  EXPECT_FALSE(again->loadOutcome.startedNew);
  EXPECT_EQ(again->store.state.Month, 1);
  EXPECT_FALSE(again->store.state.Cars_Owned[0]);
}

TEST_F(GameSaveFlow, AGameInProgressResumesWithItsValuesAndNoNewDraws) {
  SavedState saved;
  {
    auto game = StartGame();
    AdvanceOneMonth(*game);
    game->Frame(1.0f / 60, false);
    // Copied out because the game, and its state with it, is gone before the restart. The save
    // after the month advance already holds drawn prices, so the reload has nothing to draw and
    // the whole state can be compared.
    saved = game->store.state;
  }
  auto again = StartGame();
  EXPECT_EQ(again->store.state, saved);
  // This and the timer are read from play, not from store.state, so the comparison above does not
  // cover them.
  EXPECT_EQ(again->play.Ads().AdMonthNumber, 8);
  EXPECT_FLOAT_EQ(again->play.MoveTimer, 3.0f);
}

// After a load the state takes the file's entry lists and the mirror's are read again from the file only when
// it is saved before a frame: such a save still writes the file's lists (not the state's repaired or changed
// ones), as does every save of the mirror before a frame copies the state into it; after that, the state's.
TEST_F(GameSaveFlow, TheMirrorHoldsTheFilesEntriesUntilAFrameCopiesTheState) {
  const std::vector<std::string> assets = {"3|800|0.0125|no", "5|900|0.02|yes"}, loans = {"3|500|0.01|800,0.0125"};
  {
    auto game = StartGame();
    game->store.state.Assets = assets;
    game->store.state.Liabilities = loans;
    game->store.MirrorState();
    game->store.SaveData();
  }
  auto game = StartGame();
  SavedState& s = game->store.state;
  // The repair frees the asset no loan stands behind (the loan's asset is marked free), in the state only.
  EXPECT_EQ(s.Assets, (std::vector<std::string>{"3|800|0.0125|no", "5|900|0.02|no"}));
  EXPECT_EQ(s.Liabilities, loans);
  s.Assets.push_back("7|100|0.01|no");
  s.Liabilities.clear();
  game->store.SaveData();
  EXPECT_EQ(OnDisk().Assets, assets);
  EXPECT_EQ(OnDisk().Liabilities, loans);
  EXPECT_EQ(game->store.Mirror().Assets, assets);
  game->store.SaveData();  // again, from the lists read back
  EXPECT_EQ(OnDisk().Assets, assets);
  game->store.SaveNow = true;
  game->Frame(1.0f / 60, false);
  EXPECT_EQ(OnDisk().Assets, s.Assets);
  EXPECT_TRUE(OnDisk().Liabilities.empty());
  EXPECT_EQ(game->store.Mirror(), s);
}

TEST_F(GameSaveFlow, AnUndecodableFileIsSetAsideAndANewGameStarts) {
  std::filesystem::create_directories(dataDir);
  const std::string junk = "this is not a save file";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the game opens it.
  std::ofstream(dataDir / "p_d.dat") << junk;
  auto game = StartGame();
  EXPECT_EQ(game->store.state.Month, 0);
  ASSERT_FALSE(game->loadOutcome.setAsidePath.empty());
  std::ifstream kept(game->loadOutcome.setAsidePath);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, junk);
  const std::vector<std::string> notices = game->play.TakeNotices();
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices.back().find("could not be read"), std::string::npos) << notices.back();
  EXPECT_EQ(OnDisk().Month, 0);
}

TEST_F(GameSaveFlow, UnusablePriceHistoriesOfAGameInProgressAreDrawnAfresh) {
  {
    auto game = StartGame();
    AdvanceOneMonth(*game);
    // Set while the save requested by the month advance is still pending, so the next frame writes
    // it out. Saving accepts the text as it is; the fault is found on loading.
    game->store.state.Stocks_Owned_Price[4] = "12.00|oops";
    game->Frame(1.0f / 60, false);
  }
  auto again = StartGame();
  EXPECT_TRUE(again->loadOutcome.repairs.needFreshStockPrices);
  // One bad history makes all of them be drawn again, not just index 4. Twelve prices joined by
  // "|" give the 11 separators counted here.
  for (const Text& history : again->store.state.Stocks_Owned_Price) {
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(std::count(history->begin(), history->end(), '|'), 11) << *history;
  }
  again->play.MoveToNextMonth();  // and the month after moves them without trouble
}

TEST_F(GameSaveFlow, AFailedSaveIsToldOnceAndTriedAgainAtTheNextRequest) {
  std::filesystem::create_directories(dir.path());
  // A plain file at the folder's path makes saving fail without relying on permissions, which root
  // would bypass.
  std::ofstream(dataDir) << "a file where the data folder should be";
  auto game = StartGame();
  EXPECT_EQ(game->store.SavesWritten(), 0);
  AdvanceOneMonth(*game);
  game->Frame(1.0f / 60, false);
  game->play.MoveTimer = 0;
  game->play.MoveToNextMonth();
  game->Frame(1.0f / 60, false);
  // The notices of both failed months are taken together here, so a count of 1 means the second
  // failure added no message.
  int told = 0;
  for (const std::string& n : game->play.TakeNotices())
    told += n.find("could not be saved") != std::string::npos;
  EXPECT_EQ(told, 1);

  std::filesystem::remove(dataDir);
  std::filesystem::create_directories(dataDir);
  // Stands in for the next request once the obstacle is gone. The file then shows month 2, so both
  // advances survived in memory while saving failed.
  game->store.SaveNow = true;
  game->Frame(1.0f / 60, false);
  EXPECT_EQ(game->store.SavesWritten(), 1);
  EXPECT_EQ(OnDisk().Month, 2);
}

TEST_F(GameSaveFlow, AFileOfAnotherClassIsKeptAsideBeforeANewGameIsWritten) {
  std::filesystem::create_directories(dataDir);
  const std::vector<uint8_t> foreign = testing::EmptyClassNameFile();
  WriteBytes(dataDir / "p_d.dat", foreign);
  auto game = StartGame();
  EXPECT_TRUE(game->loadOutcome.startedNew);
  ASSERT_FALSE(game->loadOutcome.setAsidePath.empty());
  std::string error;
  // Compares every byte, so the file must be moved aside as it was and not encoded again.
  EXPECT_EQ(ReadWholeFile(game->loadOutcome.setAsidePath, &error), foreign);
  EXPECT_EQ(OnDisk().Month, 0);
  const std::vector<std::string> notices = game->play.TakeNotices();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), "Your saved game could not be read.\nIt was kept as " +
                                game->loadOutcome.setAsidePath.filename().string() + " and a new game started.");
}

// The player hears at the start that this game is not saved, and no promise of a retry follows.
TEST_F(GameSaveFlow, ADamagedFileInAFolderTheGameCannotWriteIsLeftAndToldAtTheStart) {
  std::filesystem::create_directories(dataDir);
  const std::string junk = "this is not a save file";
  std::ofstream(dataDir / "p_d.dat") << junk;
  // Without write permission on the folder, the file inside can still be read, but nothing can be
  // renamed, created or removed there. Setting the damaged file aside therefore fails.
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  testing::PermissionChecksApply checks;
  if (!checks.Apply()) GTEST_SKIP() << "root without the means to meet permission checks";
  auto game = StartGame();
  EXPECT_TRUE(game->store.SavingBlocked());
  EXPECT_TRUE(game->loadOutcome.setAsidePath.empty());
  EXPECT_EQ(game->store.state.Month, 0);
  EXPECT_EQ(game->play.TakeNotices(),
            std::vector<std::string>{"Your saved game could not be read or moved aside.\n"
                                     "It was left as it is.\nA new game started, and it will not be saved."});
  AdvanceOneMonth(*game);
  game->Frame(1.0f / 60, false);
  for (const std::string& n : game->play.TakeNotices())
    EXPECT_EQ(n.find("tried again"), std::string::npos) << n;
  std::ifstream kept(dataDir / "p_d.dat");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), junk);
}

TEST_F(GameSaveFlow, ASaveThatMayNotBeReadIsLeftWhereItIsAndNeverWrittenOver) {
  SavedState saved;
  {
    auto game = StartGame();
    AdvanceOneMonth(*game);
    game->Frame(1.0f / 60, false);
    saved = game->store.state;
  }
  // Only the file is closed off; the folder stays writable. Renaming or replacing the save would
  // still be possible, so the test shows that the game refrains from it.
  std::filesystem::permissions(dataDir / "p_d.dat", std::filesystem::perms::none);
  std::vector<std::string> notices;
  {
    testing::PermissionChecksApply checks;
    if (!checks.Apply()) GTEST_SKIP() << "root without the means to meet permission checks";
    auto game = StartGame();
    EXPECT_TRUE(game->loadOutcome.startedNew);
    EXPECT_TRUE(game->loadOutcome.setAsidePath.empty());
    EXPECT_EQ(game->store.state.Month, 0);
    // Taken before the month advance, so the list holds only what the start reported.
    notices = game->play.TakeNotices();
    AdvanceOneMonth(*game);
    game->Frame(1.0f / 60, false);
    EXPECT_EQ(game->store.SavesWritten(), 0);
  }
  EXPECT_EQ(notices, std::vector<std::string>{"Your saved game cannot be read.\nIt was left as it is.\n"
                                              "A new game started, and it will not be saved."});
  std::filesystem::permissions(dataDir / "p_d.dat", std::filesystem::perms::owner_read);
  EXPECT_EQ(OnDisk(), saved);  // the good save, untouched
  int copies = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    copies += e.path().filename().string().find("damaged") != std::string::npos;
  EXPECT_EQ(copies, 0);
}

TEST_F(GameSaveFlow, ASecondGameOnTheSameFolderDoesNotStart) {
  auto first = StartGame();
  AdvanceOneMonth(*first);
  // Caught by hand because the message is checked too: it must name the folder in use.
  try {
    StartGame();
    ADD_FAILURE() << "a second game started on " << dataDir;
  } catch (const DataFolderInUse& e) {
    EXPECT_NE(std::string(e.what()).find("another game is running on the data folder " + dataDir.string()),
              std::string::npos)
        << e.what();
  }
  first->Frame(1.0f / 60, false);
  EXPECT_EQ(OnDisk().Month, 1);
  // Releases the data folder; without it the next StartGame would throw as the second one did.
  first.reset();
  EXPECT_EQ(StartGame()->store.state.Month, 1);
}

// Deleting the lock file let a second game start and save into the folder of a running one. Now the first
// game finds its lock gone before its next save, stops saving and says so; the second game's saves stand.
TEST_F(GameSaveFlow, AGameWhoseLockFileWasRemovedStopsSavingAndSaysSo) {
  auto first = StartGame();
  std::vector<std::string> notices;
  first->store.notify = [&](const std::string& m) { notices.push_back(m); };
  std::filesystem::remove(dataDir / "p_d.dat.lock");
  auto second = StartGame();  // nothing holds the new lock file it makes
  AdvanceOneMonth(*second);
  second->Frame(1.0f / 60, false);
  AdvanceOneMonth(*second);
  second->Frame(1.0f / 60, false);
  ASSERT_EQ(OnDisk().Month, 2);

  const int written = first->store.SavesWritten();
  AdvanceOneMonth(*first);
  first->Frame(1.0f / 60, false);
  EXPECT_EQ(first->store.SavesWritten(), written);
  EXPECT_TRUE(first->store.SavingBlocked());
  EXPECT_EQ(notices, std::vector<std::string>{"Another game may be using your save folder.\n"
                                              "This game will no longer be saved."});
  AdvanceOneMonth(*first);
  first->Frame(1.0f / 60, false);
  EXPECT_EQ(notices.size(), 1u);  // told once
  EXPECT_EQ(OnDisk().Month, 2);   // the second game's save stands
}

// A directory, a FIFO or a link where the lock file belongs let two games start unlocked on one folder.
TEST_F(GameSaveFlow, ALockPathThatIsNotAFileStopsTheStartAsAHeldLockDoes) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "(a directory)"},
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "(a FIFO)"},
      {"a link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("elsewhere", p); },
       "(a symbolic link)"},
      {"a link to /dev/null", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); },
       "(a symbolic link)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    c.make(dataDir / "p_d.dat.lock");
    try {
      StartGame();
      ADD_FAILURE() << "a game started with " << c.what << " as its lock file";
    } catch (const DataFolderInUse& e) {
      EXPECT_EQ(std::string(e.what()), "cannot lock the data folder " + dataDir.string() + ": the lock file " +
                                           (dataDir / "p_d.dat.lock").string() + " is not a regular file " +
                                           c.says + "; remove it, or start this one with another --data-dir");
    }
    EXPECT_FALSE(FileExists(dataDir / "p_d.dat")) << "the refused game wrote a save";
  }
}

TEST_F(GameSaveFlow, AMonthAdvancedAfterTheLastFrameIsSavedAtTheEnd) {
  auto game = StartGame();
  Console console(*game);
  EXPECT_TRUE(console.Finish());  // nothing pending: nothing written
  EXPECT_EQ(game->store.SavesWritten(), 1);
  AdvanceOneMonth(*game);
  EXPECT_TRUE(console.Finish());
  EXPECT_EQ(game->store.SavesWritten(), 2);
  EXPECT_FALSE(game->store.SaveNow);
  EXPECT_EQ(OnDisk(), game->store.state);
}

// A record the next start would refuse is a failed save, told as one; the last good file stays.
TEST_F(GameSaveFlow, ANameTooLongToLoadIsAFailedSaveAndTheLastFileStays) {
  {
    auto game = StartGame();
    AdvanceOneMonth(*game);
    game->Frame(1.0f / 60, false);
    game->play.TakeNotices();
    // The name alone is one byte over the file limit, so the record cannot fit whatever the other
    // fields hold.
    game->store.state.Player_Name = std::string(kMaxSaveFileBytes + 1, 'x');
    game->store.SaveNow = true;
    game->Frame(1.0f / 60, false);
    EXPECT_EQ(game->play.TakeNotices(),
              std::vector<std::string>{"Your game could not be saved!\nIt will be tried again next month."});
  }
  auto again = StartGame();
  EXPECT_FALSE(again->loadOutcome.startedNew);
  EXPECT_TRUE(again->loadOutcome.setAsidePath.empty());
  EXPECT_EQ(again->store.state.Month, 1);
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

// A name typed with stray bytes (the console passes bytes as they come) must not make the save unreadable.
TEST(GameSaveText, AStrayByteInANameIsSavedAsAReplacementCharacter) {
  testing::ScratchDir dir;
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  options.seed = 3;
  {
    Game game(options);
    game.Start();
    // 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence that has no second byte here.
    // Each becomes U+FFFD, stored as EF BF BD, so the name grows from 5 bytes to 9.
    game.scene.SetText(game.namePanel.textField, std::string("Ann\xff") + "\xc3");
    game.namePanel.ChangeName();
    game.Frame(1.0f / 60, false);
  }
  Game again(options);
  again.Start();
  EXPECT_FALSE(again.loadOutcome.startedNew);
  EXPECT_EQ(*again.store.state.Player_Name, "Ann\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vantorel
