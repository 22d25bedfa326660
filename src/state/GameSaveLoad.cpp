#include "state/GameSaveLoad.h"

#include <utility>

namespace vantorel {

namespace {
constexpr const char* kSaveFailedNotice = "Your game could not be saved!\nIt will be tried again next month.";

// A record holding every field of `s`, as a load of a file we just wrote would give it.
PlayerData RecordOf(const SavedState& s) {
  PlayerData d;
  d.values = s;
  d.present.fill(true);
  return d;
}
}  // namespace

GameSaveLoad::GameSaveLoad(SavedState newGame, std::filesystem::path dataDir)
    : mirror(std::move(newGame)), saves_(std::move(dataDir)) {}

GameSaveLoad::LoadOutcome GameSaveLoad::LoadData() {
  LoadOutcome out;
  SaveSystem::LoadResult read = saves_.LoadPlayer();
  // A damaged or foreign file never loads; saving the mirror and reading once more settles it. Bounded: if the
  // fresh file does not read back either, the game goes on from the mirror in memory.
  for (int attempt = 0; read.status != SaveSystem::LoadResult::Status::Loaded; ++attempt) {
    using Status = SaveSystem::LoadResult::Status;
    if (attempt == 1) {
      out.problem += (out.problem.empty() ? "" : "; ") + std::string("the new save did not read back: ") + read.detail;
      read.status = Status::Loaded;
      read.data = RecordOf(mirror);
      break;
    }
    out.startedNew = true;
    if (read.status == Status::Damaged || read.status == Status::Unreadable) {
      std::string err;
      out.setAsidePath = saves_.SetAside(&err);
      out.problem = "the save file could not be read (" + read.detail + ")";
      if (out.setAsidePath.empty()) {
        // Keep it where it is rather than write over it; play on without saving.
        savingBlocked_ = true;
        out.problem += "; it could not be set aside: " + err;
        read.status = Status::Loaded;
        read.data = RecordOf(mirror);
        break;
      }
    } else if (read.status == Status::OtherClass) {
      out.problem = "the save file holds another kind of record (" + read.detail + ")";
    }
    if (!WriteMirror()) {
      out.problem += (out.problem.empty() ? "" : "; ") + std::string("the new game could not be saved");
      read.status = Status::Loaded;
      read.data = RecordOf(mirror);
      break;
    }
    read = saves_.LoadPlayer();
  }
  out.repairs = ApplyLoadedRecord(read.data, state, mirror);
  return out;
}

void GameSaveLoad::FrameStep() {
  mirror = state;
  if (SaveNow) {
    SaveNow = false;
    WriteMirror();
  }
}

void GameSaveLoad::SaveData() { WriteMirror(); }

bool GameSaveLoad::WriteMirror() {
  std::string error;
  if (!savingBlocked_ && saves_.SavePlayer(mirror, &error)) {
    ++savesWritten_;
    failureTold_ = false;
    return true;
  }
  if (!failureTold_ && notify) notify(kSaveFailedNotice);
  failureTold_ = true;
  return false;
}

}  // namespace vantorel
