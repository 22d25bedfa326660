#include "state/GameSaveLoad.h"

#include <utility>

namespace vantorel {

namespace {
constexpr const char* kSaveFailedNotice = "Your game could not be saved!\nIt will be tried again next month.";
constexpr const char* kLockLostNotice =
    "Another game may be using your save folder.\nThis game will no longer be saved.";

// A record holding every field of `s`, as a load of a file we just wrote would give it.
PlayerData RecordOf(const SavedState& s) {
  PlayerData d;
  d.values = s;
  d.present.fill(true);
  return d;
}
}  // namespace

GameSaveLoad::GameSaveLoad(SavedState newGame, std::filesystem::path dataDir)
    : mirror_(std::move(newGame)), saves_(std::move(dataDir)) {}

GameSaveLoad::LoadOutcome GameSaveLoad::LoadData(const GameSystems* catalogue) {
  saves_.Claim();
  LoadOutcome out;
  SaveSystem::LoadResult read = saves_.LoadPlayer();
  // Plays on from the new-game mirror in memory, never writing over what is on disk.
  auto playWithoutSaving = [&](std::string notice) {
    savingBlocked_ = true;
    out.notice = std::move(notice);
    read.status = SaveSystem::LoadResult::Status::Loaded;
    read.data = RecordOf(mirror_);
  };
  // A damaged or foreign file never loads; saving the mirror and reading once more settles it. Bounded: if the
  // fresh file does not read back either, the game goes on from the mirror in memory.
  for (int attempt = 0; read.status != SaveSystem::LoadResult::Status::Loaded; ++attempt) {
    using Status = SaveSystem::LoadResult::Status;
    if (attempt == 1) {
      out.problem += (out.problem.empty() ? "" : "; ") + std::string("the new save did not read back: ") + read.detail;
      read.status = Status::Loaded;
      read.data = RecordOf(mirror_);
      break;
    }
    out.startedNew = true;
    if (read.status == Status::Unreadable) {
      // Not ours to judge: it may be a good save the game may not read (permissions). Leave it be.
      out.problem = "the save file cannot be read (" + read.detail + "); it was left as it is";
      playWithoutSaving("Your saved game cannot be read.\nIt was left as it is.\n"
                        "A new game started, and it will not be saved.");
      break;
    }
    if (read.status == Status::Damaged || read.status == Status::OtherClass) {
      // Even a file that is not a save of ours is kept: a copy aside before anything is written in its place.
      std::string err;
      out.setAsidePath = saves_.SetAside(&err);
      out.problem = read.status == Status::Damaged
                        ? "the save file could not be read (" + read.detail + ")"
                        : "the save file holds another kind of record (" + read.detail + ")";
      if (out.setAsidePath.empty()) {
        out.problem += "; it could not be set aside: " + err;
        playWithoutSaving("Your saved game could not be read or moved aside.\n"
                          "It was left as it is.\nA new game started, and it will not be saved.");
        break;
      }
      out.notice = "Your saved game could not be read.\nIt was kept as " + out.setAsidePath.filename().string() +
                   " and a new game started.";
    }
    if (!WriteMirror()) {
      out.problem += (out.problem.empty() ? "" : "; ") + std::string("the new game could not be saved");
      read.status = Status::Loaded;
      read.data = RecordOf(mirror_);
      break;
    }
    read = saves_.LoadPlayer();
  }
  if (!read.bytes.empty()) {
    // Read from the file: its lists go to the state, and the mirror's are owed until the first frame.
    out.repairs = ApplyLoadedRecordListsToState(std::move(read.data), state, mirror_, catalogue);
    mirrorListsFile_ = std::move(read.bytes);
    mirrorListsOwed_ = true;
  } else {
    out.repairs = ApplyLoadedRecord(std::move(read.data), state, mirror_, catalogue);
  }
  if (out.notice.empty()) out.notice = out.repairs.Notice();
  return out;
}

const SavedState& GameSaveLoad::Mirror() {
  SettleMirrorLists();
  return mirror_;
}

void GameSaveLoad::MirrorState() {
  mirror_ = state;
  mirrorListsOwed_ = false;
  mirrorListsFile_ = {};
}

void GameSaveLoad::SettleMirrorLists() {
  if (!mirrorListsOwed_) return;
  mirrorListsOwed_ = false;
  // The same bytes decoded again give the same record (they loaded a moment ago).
  DecodeResult again = DecodePlayerData(mirrorListsFile_);
  mirrorListsFile_ = {};
  if (again.status != DecodeResult::Status::Ok) return;
  if (again.data.present[static_cast<size_t>(SavedField::Assets)]) mirror_.Assets = std::move(again.data.values.Assets);
  if (again.data.present[static_cast<size_t>(SavedField::Liabilities)])
    mirror_.Liabilities = std::move(again.data.values.Liabilities);
}

void GameSaveLoad::FrameStep() {
  MirrorState();
  if (SaveNow) {
    SaveNow = false;
    WriteMirror();
  }
}

void GameSaveLoad::SaveData() { WriteMirror(); }

bool GameSaveLoad::SavePending() {
  if (!SaveNow) return true;
  MirrorState();
  SaveNow = false;
  return WriteMirror();
}

bool GameSaveLoad::WriteMirror() {
  // The player was told at the start that this game is not saved; no retry to promise.
  if (savingBlocked_) return false;
  if (saves_.ClaimLost()) {
    // Someone removed or replaced the lock file: a second game may have claimed the folder since. Writing on
    // would undo its saves, so this game stops saving, and says so once.
    savingBlocked_ = true;
    if (notify) notify(kLockLostNotice);
    return false;
  }
  std::string error;
  if (saves_.SavePlayer(Mirror(), &error)) {
    ++savesWritten_;
    failureTold_ = false;
    return true;
  }
  if (!failureTold_ && notify) notify(kSaveFailedNotice);
  failureTold_ = true;
  return false;
}

}  // namespace vantorel
