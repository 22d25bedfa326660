/*
 * Keeps one save slot on disk: state is encoded to bytes and written atomically, and a load runs
 * the other way, from bounded file read through decoding to a status with a reason. Loading from
 * the slot and from memory share one decoder path, so both judge a record alike. Load failures
 * come back as a status and write failures as false with a message, while a folder that cannot be
 * claimed throws. Claiming belongs before the first save, but saving does not check for it.
 */
#include "state/SaveSystem.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/Files.h"

namespace vantorel {

namespace {

}  // namespace

// file_ is built from dir_, not from the moved-from parameter, which relies on dir_ being declared
// first in the class.
SaveSystem::SaveSystem(std::filesystem::path dataDir) : dir_(std::move(dataDir)), file_(dir_ / "p_d.dat") {}

void SaveSystem::Claim() {
  std::string error;
  switch (lock_.Acquire(LockPath(), &error)) {
    case FileLock::Outcome::Locked:
      RemoveStaleTemporaries(file_);
      return;
    case FileLock::Outcome::Busy:
      throw DataFolderInUse("another game is running on the data folder " + dir_.string() + " (" + error +
                            "); close it first, or start this one with another --data-dir");
    case FileLock::Outcome::NotAFile:
      throw DataFolderInUse("cannot lock the data folder " + dir_.string() + ": " + error +
                            "; remove it, or start this one with another --data-dir");
    // A normal return therefore does not prove that the lock is held; Claimed() tells the two
    // cases apart.
    case FileLock::Outcome::Unusable:
      return;
  }
}

bool SaveSystem::SavePlayer(const SavedState& mirror, std::string* error) {
  if (!EnsureDirectory(dir_, error)) return false;
  const std::vector<uint8_t> bytes = EncodePlayerData(mirror);
  // Checked before the write, so an oversized record leaves the old file untouched. Exactly
  // 16,777,216 bytes still passes, as it does in LoadBytes; one more is refused.
  if (bytes.size() > kMaxSaveFileBytes) {
    if (error)
      *error = "cannot write " + file_.string() + ": the save would be " + std::to_string(bytes.size()) +
               " bytes long, more than the " + std::to_string(kMaxSaveFileBytes) + " a save may be";
    return false;
  }
  return WriteFileAtomic(file_, bytes, error);
}

SaveSystem::LoadResult SaveSystem::LoadFile(const std::filesystem::path& file) {
  using Status = LoadResult::Status;
  LoadResult r;
  FileRead read = ReadRegularFile(file, kMaxSaveFileBytes);
  switch (read.fault) {
    case ReadFault::None:
      break;
    case ReadFault::Missing:
      r.status = Status::NoFile;
      return r;
    case ReadFault::NotRegular:
      r.status = Status::Damaged;
      r.detail = file.string() + " is damaged: it is not a regular file";
      return r;
    case ReadFault::TooLarge:
      r.status = Status::Damaged;
      r.detail = file.string() + " is damaged: it is more than " + std::to_string(kMaxSaveFileBytes) +
                 " bytes long, far more than a save";
      return r;
    // These say nothing about the contents, so the save is not called damaged and the read's own
    // message is passed on.
    case ReadFault::Denied:
    case ReadFault::Directory:
    case ReadFault::Failed:
      r.status = Status::Unreadable;
      r.detail = read.error;
      return r;
  }
  LoadResult loaded = LoadBytes(*read.bytes, file.string());
  // Moved only after decoding, because LoadBytes views this same buffer through a span. For other
  // outcomes bytes stays empty.
  if (loaded.status == Status::Loaded) loaded.bytes = std::move(*read.bytes);
  return loaded;
}

SaveSystem::LoadResult SaveSystem::LoadBytes(std::span<const uint8_t> bytes, const std::string& name) {
  using Status = LoadResult::Status;
  LoadResult r;
  // Repeated here because callers may pass bytes that never went through LoadFile's bounded read.
  if (bytes.size() > kMaxSaveFileBytes) {
    r.status = Status::Damaged;
    r.detail = name + " is damaged: it is more than " + std::to_string(kMaxSaveFileBytes) +
               " bytes long, far more than a save";
    return r;
  }
  DecodeResult decoded = DecodePlayerData(bytes);
  switch (decoded.status) {
    case DecodeResult::Status::Ok:
      r.status = Status::Loaded;
      r.data = std::move(decoded.data);
      break;
    case DecodeResult::Status::OtherClass:
      r.status = Status::OtherClass;
      r.detail = name + " holds a record of " +
                 (decoded.className.empty() ? std::string("a class with no name")
                                            : "class " + decoded.className) +
                 ", not PlayerData";
      break;
    case DecodeResult::Status::Damaged:
      r.status = Status::Damaged;
      r.detail = name + " is damaged: " + decoded.error;
      break;
  }
  return r;
}

std::filesystem::path SaveSystem::SetAside(std::string* error) const {
  std::string why;
  std::filesystem::path target = MoveAside(file_, &why);
  // An empty path is the sign of failure; error may be null, and then the reason is dropped.
  if (target.empty() && error) *error = "cannot move " + file_.string() + " aside: " + why;
  return target;
}

}  // namespace vantorel
