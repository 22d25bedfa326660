#pragma once
// A save file judged by exactly the game's load, before anything is written: what the load would do with it,
// and the repairs it would make. The save tool's `check` and the web page's import both go by it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "state/GameSystems.h"
#include "state/SaveRepair.h"

namespace vantorel {

struct SaveVerdict {
  enum class Kind {
    Ok,          // loads as it is
    Repair,      // loads, with the repairs in `repairs`
    SetAside,    // damaged, too large or not a regular file: the game moves it aside and starts a new game
    NewGame,     // a record of another class: set aside too, and a new game starts
    NoFile,      // nothing there (files only)
    Unreadable,  // cannot be read at all (no permission, a directory): the game leaves it as it is
  };
  Kind kind = Kind::NoFile;
  std::string detail;     // why, for every kind but Ok and Repair
  RepairReport repairs;   // for Ok (empty) and Repair: repairs.Lines() in full, repairs.told for the player
  bool Loads() const { return kind == Kind::Ok || kind == Kind::Repair; }
};

// `catalogue` names rows in the player's words and bounds the selectors of its tables (see ApplyLoadedRecord);
// `newGame` is the state a new game starts from, whose values a repair may take.
SaveVerdict JudgeSaveFile(const std::filesystem::path& file, const GameSystems* catalogue,
                          const SavedState& newGame);
SaveVerdict JudgeSaveBytes(std::span<const uint8_t> bytes, const std::string& name, const GameSystems* catalogue,
                           const SavedState& newGame);

}  // namespace vantorel
