#pragma once
// The one save slot: <data dir>/p_d.dat.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "state/PlayerData.h"

namespace vantorel {

// Far above any real save (a few kilobytes). A larger file is never read, so none is ever written either:
// the load, the save and `vantorel-save check` all go by this one figure.
inline constexpr size_t kMaxSaveFileBytes = 16u * 1024 * 1024;

// Another process holds the data folder's lock: a second game there would undo the first one's saves.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveSystem {
 public:
  explicit SaveSystem(std::filesystem::path dataDir);

  const std::filesystem::path& FilePath() const { return file_; }
  std::filesystem::path LockPath() const { return dir_ / "p_d.dat.lock"; }

  // Takes the data folder for this object until it goes: an advisory lock on LockPath(), then removes the
  // temporaries that interrupted saves left (only the lock's holder may). Throws DataFolderInUse when another
  // game holds it. A folder where no lock file can be made (read-only) is used unlocked: nothing can be saved
  // there, so nothing can clash, and no temporary is touched.
  // Throws DataFolderInUse as well when something other than a regular file stands at the lock file's place
  // in a folder the game could write: unlocked there, two games could save over each other.
  void Claim();
  bool Claimed() const { return lock_.Held(); }
  // The folder was claimed, but the lock file was since removed or replaced: another game may hold the folder
  // now, so this one must not save any more.
  bool ClaimLost() const { return lock_.Held() && !lock_.Intact(); }

  // Writes the record built from `mirror` atomically (temporary file, flush, rename, flush the directory).
  // False with *error when the write failed, or when the record is too large for a load to read
  // (kMaxSaveFileBytes); the old file is then still whole.
  bool SavePlayer(const SavedState& mirror, std::string* error);

  struct LoadResult {
    enum class Status { NoFile, Loaded, OtherClass, Damaged, Unreadable };
    Status status = Status::NoFile;
    PlayerData data;
    std::string detail;  // why, for OtherClass, Damaged and Unreadable
    std::vector<uint8_t> bytes;  // LoadFile, Loaded: the file as it was read
  };
  LoadResult LoadPlayer() const { return LoadFile(file_); }
  // What a load of that file gives, by exactly the game's rules (the save tool's `check` uses it too).
  static LoadResult LoadFile(const std::filesystem::path& file);
  // The same for bytes already in memory (a file about to be imported), `name` saying where they came from.
  // Only NoFile and Unreadable are never given.
  static LoadResult LoadBytes(std::span<const uint8_t> bytes, const std::string& name);

  // Moves the current file aside as p_d.dat.damaged-<UTC time> (never deleting anything); returns the new path,
  // or an empty path with *error set.
  std::filesystem::path SetAside(std::string* error) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
  FileLock lock_;
};

}  // namespace vantorel
