/*
 * Loads a save through SaveSystem, from a file or from bytes, and turns the load's status into a
 * verdict. For a record that loaded, Judge also runs the repairs on scratch states and reports
 * them.
 */
#include "state/SaveCheck.h"

#include "state/SaveSystem.h"

namespace vantorel {

namespace {

SaveVerdict Judge(const SaveSystem::LoadResult& loaded, const GameSystems* catalogue, const SavedState& newGame) {
  using Status = SaveSystem::LoadResult::Status;
  SaveVerdict v;
  v.detail = loaded.detail;
  switch (loaded.status) {
    case Status::NoFile: v.kind = SaveVerdict::Kind::NoFile; return v;
    case Status::Unreadable: v.kind = SaveVerdict::Kind::Unreadable; return v;
    case Status::Damaged: v.kind = SaveVerdict::Kind::SetAside; return v;
    case Status::OtherClass: v.kind = SaveVerdict::Kind::NewGame; return v;
    case Status::Loaded: break;
  }
  SavedState state;
  // The mirror starts as the new game because a bank rate that is not finite is replaced by the
  // one it holds on entry. Both states are dropped on return; only the report is kept.
  SavedState mirror = newGame;
  v.repairs = ApplyLoadedRecord(loaded.data, state, mirror, catalogue);
  v.kind = v.repairs.repaired.empty() ? SaveVerdict::Kind::Ok : SaveVerdict::Kind::Repair;
  return v;
}

}  // namespace

SaveVerdict JudgeSaveFile(const std::filesystem::path& file, const GameSystems* catalogue,
                          const SavedState& newGame) {
  return Judge(SaveSystem::LoadFile(file), catalogue, newGame);
}

SaveVerdict JudgeSaveBytes(std::span<const uint8_t> bytes, const std::string& name, const GameSystems* catalogue,
                           const SavedState& newGame) {
  return Judge(SaveSystem::LoadBytes(bytes, name), catalogue, newGame);
}

}  // namespace vantorel
