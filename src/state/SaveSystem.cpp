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

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames without replacing an existing file; 0 or the errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace flag: check first (one process owns the data directory).
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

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
    case FileLock::Outcome::Unusable:
      return;
  }
}

bool SaveSystem::SavePlayer(const SavedState& mirror, std::string* error) {
  if (!EnsureDirectory(dir_, error)) return false;
  const std::vector<uint8_t> bytes = EncodePlayerData(mirror);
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
    case ReadFault::Denied:
    case ReadFault::Directory:
    case ReadFault::Failed:
      r.status = Status::Unreadable;
      r.detail = read.error;
      return r;
  }
  return LoadBytes(*read.bytes, file.string());
}

SaveSystem::LoadResult SaveSystem::LoadBytes(std::span<const uint8_t> bytes, const std::string& name) {
  using Status = LoadResult::Status;
  LoadResult r;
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
  const std::string base = file_.filename().string() + ".damaged-" + UtcStamp();
  int err = 0;
  for (int n = 0; n < 1000; ++n) {
    const std::filesystem::path target = dir_ / (n == 0 ? base : base + "-" + std::to_string(n));
    err = RenameNoReplace(file_, target);
    if (err == 0) return target;
    if (err != EEXIST) break;
  }
  if (error) *error = "cannot move " + file_.string() + " aside: " + std::generic_category().message(err);
  return {};
}

}  // namespace vantorel
