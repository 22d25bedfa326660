#pragma once
// The one save slot: <data dir>/p_d.dat.

#include <filesystem>
#include <string>

#include "state/PlayerData.h"

namespace vantorel {

class SaveSystem {
 public:
  explicit SaveSystem(std::filesystem::path dataDir);

  const std::filesystem::path& FilePath() const { return file_; }

  // Writes the record built from `mirror` atomically (temporary file, flush, rename, flush the directory).
  // False with *error when the write failed; the old file is then still whole.
  bool SavePlayer(const SavedState& mirror, std::string* error);

  struct LoadResult {
    enum class Status { NoFile, Loaded, OtherClass, Damaged, Unreadable };
    Status status = Status::NoFile;
    PlayerData data;
    std::string detail;  // why, for OtherClass, Damaged and Unreadable
  };
  LoadResult LoadPlayer() const;

  // Moves the current file aside as p_d.dat.damaged-<UTC time> (never deleting anything); returns the new path,
  // or an empty path with *error set.
  std::filesystem::path SetAside(std::string* error) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path file_;
};

}  // namespace vantorel
