#pragma once
// The last months kept for "Undo last month": up to kSlots copies of the game as it stood before each of the
// latest month advances, newest first, in the data folder's undo/1, undo/2 and undo/3. Each holds a save
// (p_d.dat, the save file's own format) and the side files as they were then.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "goals/GoalBook.h"
#include "goals/Trends.h"
#include "state/SavedState.h"

namespace vantorel::goals {

struct UndoCopy {
  SavedState state;
  GoalBook goals;  // the goal book then
  Trends trends;   // the trends then
};

class UndoRing {
 public:
  static constexpr size_t kSlots = 3;

  explicit UndoRing(std::filesystem::path dataDir) : dir_(std::move(dataDir) / "undo") {}

  // Keeps `copy` as the newest; the oldest beyond kSlots goes. False with *error when it could not be written
  // (the ring is then as it was).
  bool Push(const UndoCopy& copy, std::string* error);
  // The newest copy, taken out of the ring; nothing with *error set when none is kept. A copy that cannot be
  // read is set aside and the next one tried.
  std::optional<UndoCopy> Pop(std::string* error);
  // How many copies the ring holds.
  size_t Count() const;
  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path Slot(size_t k) const { return dir_ / std::to_string(k); }

 private:
  std::filesystem::path dir_;
};

// What is wrong with a slot folder ("" when it reads), for the save tool's check.
std::string CheckUndoSlot(const std::filesystem::path& slot);

}  // namespace vantorel::goals
