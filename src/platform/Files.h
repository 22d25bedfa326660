#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantorel {

bool FileExists(const std::filesystem::path& path);

// What kept a read from giving the file's bytes.
enum class ReadFault {
  None,
  Missing,     // no such file
  Denied,      // no permission to open or read it
  Directory,   // a directory in the file's place
  NotRegular,  // a FIFO, a device, a socket: never read
  TooLarge,    // more than the limit, however large the file claims to be
  Failed,      // any other error of open or read
};

struct FileRead {
  std::optional<std::vector<uint8_t>> bytes;  // set on success
  ReadFault fault = ReadFault::None;
  std::string error;  // "cannot open ...: reason", "cannot read ...: reason"
};

// Reads a regular file of at most `maxBytes` bytes. Opens without blocking (a FIFO never stalls the caller)
// and never reads more than maxBytes + 1 bytes, whatever the file is.
FileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// Far above any file of the game's own; the default bound of ReadWholeFile.
inline constexpr size_t kMaxReadBytes = 64u * 1024 * 1024;

// The file's bytes, or nothing with *error set ("cannot open ...: reason"). As ReadRegularFile.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                                  size_t maxBytes = kMaxReadBytes);

// Writes a temporary file in the same directory, flushes it to disk, renames it over `path` and flushes the
// directory. On failure the old file is left whole, the temporary removed, and *error says why. In the web build
// a file in the page's memory has its content replaced in one step instead: nothing there to flush.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error);

// Removes the temporary files that interrupted WriteFileAtomic calls for `path` left behind. Only for a file that
// one process writes at a time, and only while holding that file's FileLock.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// An advisory lock (flock) on a lock file, held until the object goes or Release. Two holders never coexist,
// whether in two processes or in one.
class FileLock {
 public:
  enum class Outcome {
    Locked,     // held now
    Busy,       // someone else holds it
    Unusable,   // the lock file cannot be made or opened (a read-only folder, say): nothing is held
    NotAFile,   // something else (a directory, a FIFO, a link) stands at the lock file's place in a folder
                // the caller could write: nothing is held, and a game must not go on unlocked there
  };
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() { Release(); }

  // Never blocks. *error says why for Busy and Unusable.
  Outcome Acquire(const std::filesystem::path& lockFile, std::string* error);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // The lock file is still the one locked: the same file at the same path, not removed or replaced. A lock
  // whose file was deleted guards nothing, since another process can make a new one and lock that.
  bool Intact() const;

 private:
  int fd_ = -1;
  std::filesystem::path path_;
  uint64_t device_ = 0, inode_ = 0;
};

// Moves a file the game cannot use out of the way, beside itself, as NAME.damaged-<UTC time> (then -1, -2 ...
// when that name is taken), never over another file. Its new path, or empty with *why saying why.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* why);

// Makes the directory and its parents; false with *error when that fails.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error);

}  // namespace vantorel
