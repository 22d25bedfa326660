#pragma once
// The game state store: the 53 saved fields, the mirror a save is built from, and the save flag.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "state/SaveRepair.h"
#include "state/SaveSystem.h"
#include "state/SavedState.h"

namespace vantorel {

class GameSaveLoad {
 public:
  // `newGame` is the mirror's initial value: the state of a new game.
  GameSaveLoad(SavedState newGame, std::filesystem::path dataDir);

  SavedState state;  // the fields every controller reads and writes by name
  bool SaveNow = false;

  struct LoadOutcome {
    RepairReport repairs;
    bool startedNew = false;            // no readable record: the new-game state was written and loaded
    std::filesystem::path setAsidePath; // where an undecodable file was moved
    std::string problem;                // what went wrong with the old file or the first save, if anything
    std::string notice;                 // what to tell the player at the start about it; empty for nothing
  };
  // The load sequence: claim the data folder (throws DataFolderInUse when another game holds it), read, or
  // save the mirror and read again; then the record into state and mirror, repaired (`catalogue` names what
  // was put right and bounds the selectors; see ApplyLoadedRecord). The notice tells every repair.
  LoadOutcome LoadData(const GameSystems* catalogue = nullptr);

  // The mirror: copied from `state` every frame, the source of every save. Until the first copy after a load
  // it holds the loaded file's values.
  const SavedState& Mirror();
  // Copies the state into the mirror now, as a frame step does (a state put back from elsewhere).
  void MirrorState();

  // Each frame: copy the state into the mirror, then save if asked (at most one save per frame).
  void FrameStep();
  // Saves the mirror at once.
  void SaveData();
  // At shutdown: carries out a save request that no frame step has yet (a month advanced or a name entered
  // after the last frame), as the next frame step would have. False if that save failed.
  bool SavePending();
  // Saving was given up: at the start, the old file could not be read or moved aside, and is never written
  // over; or later, the data folder's lock file was removed or replaced, so another game may be saving there.
  bool SavingBlocked() const { return savingBlocked_; }

  // Tells the player when a save fails: once for a run of failures, again only after a save succeeded; and
  // once when saving stops because the folder's lock was lost.
  std::function<void(const std::string&)> notify;

  const SaveSystem& Saves() const { return saves_; }
  int SavesWritten() const { return savesWritten_; }

 private:
  bool WriteMirror();
  // The mirror's two entry lists from the loaded file, while they are still owed (see LoadData).
  void SettleMirrorLists();

  SavedState mirror_;
  // A large save's entries are thousands of texts: after a load the state takes the record's lists and the
  // mirror's stay owed, read again from the file's bytes kept here only if the mirror is saved before the
  // first frame copies the state into it (the copy at the start was a fifth of such a start).
  std::vector<uint8_t> mirrorListsFile_;
  bool mirrorListsOwed_ = false;
  SaveSystem saves_;
  int savesWritten_ = 0;
  bool failureTold_ = false;
  bool savingBlocked_ = false;  // an unreadable file could not be set aside: never write over it
};

}  // namespace vantorel
