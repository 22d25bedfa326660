#include "goals/UndoRing.h"

#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "goals/GoalBook.h"
#include "goals/SideFile.h"
#include "goals/Trends.h"
#include "platform/Files.h"
#include "state/PlayerData.h"
#include "state/SaveRepair.h"
#include "state/SaveSystem.h"

namespace vantorel::goals {

namespace {

namespace fs = std::filesystem;

bool IsDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(p, ec));
}

void RemoveAll(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
}

// Slot `k` moved to slot `k + 1` (or away), never following a link.
bool Move(const fs::path& from, const fs::path& to, std::string* error) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(from, ec))) return true;
  fs::rename(from, to, ec);
  if (ec && error) *error = "cannot move " + from.string() + ": " + ec.message();
  return !ec;
}

struct SlotRead {
  std::optional<UndoCopy> copy;
  std::string why;
};

SlotRead ReadSlot(const fs::path& slot) {
  SlotRead r;
  if (!IsDir(slot)) {
    r.why = "not a folder";
    return r;
  }
  const SaveSystem::LoadResult save = SaveSystem::LoadFile(slot / "p_d.dat");
  if (save.status != SaveSystem::LoadResult::Status::Loaded) {
    r.why = "p_d.dat: " + (save.detail.empty() ? std::string("missing") : save.detail);
    return r;
  }
  UndoCopy c;
  SavedState mirror;
  ApplyLoadedRecord(save.data, c.state, mirror);
  // A side file missing from a copy is an empty one; a damaged one makes the copy unusable.
  const SideVerdict goals = JudgeSideFile(slot / "goals.json", GoalBook::Validate);
  const SideVerdict trends = JudgeSideFile(slot / "trends.json", Trends::Validate);
  for (const auto* v : {&goals, &trends}) {
    if (v->status == SideVerdict::Status::Damaged || v->status == SideVerdict::Status::Unreadable) {
      r.why = (v == &goals ? "goals.json: " : "trends.json: ") + v->why;
      return r;
    }
  }
  if (goals.status == SideVerdict::Status::Ok) c.goals = GoalBook::FromJson(goals.value);
  if (trends.status == SideVerdict::Status::Ok) c.trends = Trends::FromJson(trends.value);
  r.copy = std::move(c);
  return r;
}

// The copy's files are written plainly, with no flush: the folder becomes slot 1 only once they are whole, and
// a copy that a power cut damaged is set aside when an undo reaches it. So a month costs no extra flushes.
bool PlainWrite(const fs::path& file, std::string_view bytes, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out && error) *error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace

bool UndoRing::Push(const UndoCopy& copy, std::string* error) {
  if (!EnsureDirectory(dir_, error)) return false;
  const fs::path incoming = dir_ / "incoming";
  RemoveAll(incoming);
  if (!EnsureDirectory(incoming, error)) return false;
  const std::vector<uint8_t> save = EncodePlayerData(copy.state);
  const bool written =
      save.size() <= kMaxSaveFileBytes &&
      PlainWrite(incoming / "p_d.dat", std::string_view(reinterpret_cast<const char*>(save.data()), save.size()),
                 error) &&
      PlainWrite(incoming / "goals.json", copy.goals.ToJson().dump() + "\n", error) &&
      PlainWrite(incoming / "trends.json", copy.trends.ToJson().dump() + "\n", error);
  if (!written) {
    RemoveAll(incoming);
    return false;
  }
  RemoveAll(Slot(kSlots));
  for (size_t k = kSlots - 1; k >= 1; --k)
    if (!Move(Slot(k), Slot(k + 1), error)) return false;
  return Move(incoming, Slot(1), error);
}

std::optional<UndoCopy> UndoRing::Pop(std::string* error) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(Slot(1), ec))) {
    if (error) *error = "no month is kept to undo";
    return std::nullopt;
  }
  SlotRead read = ReadSlot(Slot(1));
  if (read.copy) {
    RemoveAll(Slot(1));
  } else {
    // Never a silent jump further back: this undo is refused, and the next one takes the next copy.
    std::string ignored;
    if (SetAside(Slot(1), &ignored).empty()) RemoveAll(Slot(1));
    if (error) *error = "the kept month could not be read (" + read.why + "); it was set aside";
  }
  for (size_t k = 2; k <= kSlots; ++k) {
    std::string ignored;
    Move(Slot(k), Slot(k - 1), &ignored);
  }
  return read.copy;
}

size_t UndoRing::Count() const {
  size_t n = 0;
  for (size_t k = 1; k <= kSlots; ++k)
    if (IsDir(Slot(k))) ++n;
  return n;
}

std::string CheckUndoSlot(const fs::path& slot) {
  SlotRead r = ReadSlot(slot);
  return r.copy ? std::string() : r.why;
}

}  // namespace vantorel::goals
