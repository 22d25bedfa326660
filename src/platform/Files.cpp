#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <sys/random.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>

namespace vantorel {

namespace {

std::string Reason(int err) { return std::generic_category().message(err); }

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// Closes the descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the close's own error, which for a written file can be the write's.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int FsyncRetry(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

std::string TemporaryPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

std::string RandomSuffix() {
  // The kernel's random bytes: one cheap call. A std::random_device costs tens of microseconds to set up on
  // a virtual machine (its hardware checks trap), more than the rest of a save on a fast disk.
  uint8_t bytes[6];
#ifdef __EMSCRIPTEN__
  // The browser build has no getrandom; getentropy asks the page's crypto source once for all six bytes.
  const bool filled = getentropy(bytes, sizeof bytes) == 0;
#else
  const bool filled = getrandom(bytes, sizeof bytes, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bytes);
#endif
  if (!filled) {
    std::random_device rd;
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rd());
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : bytes) {
    s += kHex[b & 15];
    s += kHex[b >> 4];
  }
  return s;
}

#ifdef __EMSCRIPTEN__
// The web build's files live in the page's memory (MEMFS), and the page copies them into its lasting storage
// between frames, never while the game runs: a write there needs no flush and no random name, only that a
// failure leave the old file whole, since the page copies whatever is there. One call into the page does it,
// without a system call (and a path lookup) per step: the bytes are copied out of the heap first, the one
// step that can fail, and then become the file's content in a single assignment, or, for a new file, go to a
// temporary that is renamed over it. 0, the errno of the step that failed (nothing changed, the temporary
// removed), or -1 when the folder is not in memory (the node console's real disk): then the system calls do it.
EM_JS(int, vt_memfs_replace, (const char* pathUtf8, const char* tempUtf8, const uint8_t* data, size_t size), {
  var path = UTF8ToString(pathUtf8);
  var dir;
  try {
    dir = FS.lookupPath(path.slice(0, path.lastIndexOf("/")) || "/", {follow : true}).node;
  } catch (e) {
    return -1;
  }
  if (!dir.mount || dir.mount.type !== MEMFS || !FS.isDir(dir.mode)) return -1;
  var denied = FS.nodePermissions(dir, "wx");
  if (denied) return denied;
  var bytes;
  try {
    bytes = HEAPU8.slice(data, data + size);
  } catch (e) {
    return -2;
  }
  var node = null;
  try {
    node = FS.lookupNode(dir, path.slice(path.lastIndexOf("/") + 1));
  } catch (e) {
    // not there yet (the one lookup that throws, at a file's first write)
  }
  if (node && FS.isFile(node.mode) && node.node_ops === MEMFS.ops_table.file.node) {
    // Told to the page's copy into its storage (storage.js), which counts the file system's own changes.
    FS.vtChanges = (FS.vtChanges | 0) + 1;
    node.contents = bytes;
    node.usedBytes = bytes.length;
    node.timestamp = Date.now();
    return 0;
  }
  var temp = UTF8ToString(tempUtf8);
  try {
    FS.writeFile(temp, bytes);
    FS.rename(temp, path);
    return 0;
  } catch (e) {
    try {
      FS.unlink(temp);
    } catch (ignored) {
    }
    return e instanceof FS.ErrnoError ? e.errno : -2;
  }
});

// Set when the write is settled in memory (true: written, false: failed with *error set).
std::optional<bool> WriteInMemory(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                  std::string* error) {
  if (path.filename().empty()) return std::nullopt;
  const std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path);
  // One name per file: the game writes a file from one place at a time, and a temporary left by a failure is
  // removed, or overwritten by the next write.
  const std::filesystem::path temp = absolute.parent_path() / (TemporaryPrefix(path) + "web");
  const int rc = vt_memfs_replace(absolute.c_str(), temp.c_str(), bytes.data(), bytes.size());
  if (rc == -1) return std::nullopt;
  if (rc == 0) return true;
  SetError(error, "cannot write " + path.string() + ": " + (rc > 0 ? Reason(rc) : "the page's file system failed"));
  return false;
}
#endif

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

FileRead ReadRegularFile(const std::filesystem::path& path, size_t maxBytes) {
  FileRead r;
  auto fail = [&](ReadFault fault, const char* verb, int err) {
    r.fault = fault;
    r.error = std::string(verb) + " " + path.string() + ": " + Reason(err);
    return r;
  };
  auto faultOf = [](int err) {
    if (err == ENOENT || err == ENOTDIR) return ReadFault::Missing;
    if (err == EACCES || err == EPERM) return ReadFault::Denied;
    return ReadFault::Failed;
  };
  // O_NONBLOCK: opening a FIFO must not wait for a writer. Nothing but a regular file is read after it.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fail(faultOf(errno), "cannot open", errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fail(faultOf(errno), "cannot read", errno);
  if (S_ISDIR(st.st_mode)) return fail(ReadFault::Directory, "cannot read", EISDIR);
  if (!S_ISREG(st.st_mode)) {
    r.fault = ReadFault::NotRegular;
    r.error = "cannot read " + path.string() + ": not a regular file";
    return r;
  }
  // Read straight into the result, sized from what the file claims and a byte more to see that it ends there
  // (a large save went through a chunk on the stack and was copied twice); a file that grows meanwhile grows the
  // buffer. Never more than one byte past the limit, whatever the size the file claims.
  const size_t claimed = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  std::vector<uint8_t> bytes(std::min(std::max<size_t>(claimed, 4095), maxBytes) + 1);
  size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) break;
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(faultOf(errno), "cannot read", errno);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  if (bytes.size() > maxBytes) {
    r.fault = ReadFault::TooLarge;
    r.error = "cannot read " + path.string() + ": more than " + std::to_string(maxBytes) + " bytes long";
    return r;
  }
  r.bytes = std::move(bytes);
  return r;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                                  size_t maxBytes) {
  FileRead r = ReadRegularFile(path, maxBytes);
  if (!r.bytes) SetError(error, r.error);
  return std::move(r.bytes);
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error) {
#ifdef __EMSCRIPTEN__
  if (const std::optional<bool> done = WriteInMemory(path, bytes, error)) return *done;
#endif
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A unique name in the same directory, so that the rename stays on one file system and cannot clash.
  std::filesystem::path temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = dir / (TemporaryPrefix(path) + RandomSuffix());
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) break;
  }
  if (raw < 0) {
    SetError(error, "cannot create a temporary file in " + dir.string() + ": " + Reason(errno));
    return false;
  }
  Fd fd(raw);
  auto fail = [&](const std::string& what, int err) {
    ::unlink(temp.c_str());
    SetError(error, "cannot write " + path.string() + ": " + what + ": " + Reason(err));
    return false;
  };
  if (int err = WriteAll(fd.get(), bytes.data(), bytes.size())) return fail("write", err);
  if (int err = FsyncRetry(fd.get())) return fail("flush to disk", err);
  if (int err = fd.Close()) return fail("close", err);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename over it", errno);

  // The rename is durable only once the directory is flushed.
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) {
    SetError(error,
             "wrote " + path.string() + " but cannot open its directory to flush it: " + Reason(errno));
    return false;
  }
  const int err = FsyncRetry(dirFd.get());
  if (err != 0 && err != EINVAL) {  // EINVAL: a file system that cannot flush directories
    SetError(error, "wrote " + path.string() + " but cannot flush its directory: " + Reason(err));
    return false;
  }
  return true;
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string prefix = TemporaryPrefix(path);
  // The C library's folder calls: this runs at every start, and in the page each of the library's own
  // folder-walking functions is compiled at its first call.
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder))
    if (std::string_view(entry->d_name).starts_with(prefix)) stale.push_back((dir / entry->d_name).string());
  ::closedir(folder);
  for (const std::string& p : stale) std::remove(p.c_str());  // a file, or an empty folder, as before
}

FileLock::Outcome FileLock::Acquire(const std::filesystem::path& lockFile, std::string* error) {
  Release();
  // O_NOFOLLOW: the lock file is ours; a link planted in its place is not followed.
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  // Where the folder could take a lock file, anything but a regular file in its place is refused: a game that
  // ran unlocked there could save over another's game.
  auto folderWritable = [&] {
    const std::filesystem::path parent = lockFile.has_parent_path() ? lockFile.parent_path() : ".";
    return ::access(parent.c_str(), W_OK) == 0;
  };
  if (fd < 0) {
    const int err = errno;
    if ((err == ELOOP || err == EISDIR || err == ENXIO || err == ENODEV) && folderWritable()) {
      SetError(error, "the lock file " + lockFile.string() + " is not a regular file (" +
                          (err == ELOOP ? std::string("a symbolic link") : err == EISDIR ? "a directory" : Reason(err)) +
                          ")");
      return Outcome::NotAFile;
    }
    SetError(error, "cannot open the lock file " + lockFile.string() + ": " + Reason(err));
    return Outcome::Unusable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool fifo = S_ISFIFO(st.st_mode);
    ::close(fd);
    SetError(error, "the lock file " + lockFile.string() + " is not a regular file" + (fifo ? " (a FIFO)" : ""));
    return folderWritable() ? Outcome::NotAFile : Outcome::Unusable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      SetError(error, lockFile.string() + " is locked by another process");
      return Outcome::Busy;
    }
    SetError(error, "cannot lock " + lockFile.string() + ": " + Reason(err));
    return Outcome::Unusable;
  }
  fd_ = fd;
  path_ = lockFile;
  device_ = static_cast<uint64_t>(st.st_dev);
  inode_ = static_cast<uint64_t>(st.st_ino);
  return Outcome::Locked;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

bool FileLock::Intact() const {
  if (fd_ < 0) return false;
  struct stat held {}, named {};
  if (::fstat(fd_, &held) != 0 || held.st_nlink == 0) return false;
  if (::lstat(path_.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return false;
  return static_cast<uint64_t>(named.st_dev) == device_ && static_cast<uint64_t>(named.st_ino) == inode_;
}

bool EnsureDirectory(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return true;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    SetError(error, "cannot create directory " + dir.string() + ": " + ec.message());
    return false;
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    SetError(error, "cannot create directory " + dir.string() + ": " + Reason(ENOTDIR));
    return false;
  }
  return true;
}

}  // namespace vantorel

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
  if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* why) {
  const std::string base = file.filename().string() + ".damaged-" + UtcStamp();
  int err = 0;
  for (int n = 0; n < 1000; ++n) {
    const std::filesystem::path target = file.parent_path() / (n == 0 ? base : base + "-" + std::to_string(n));
    err = RenameNoReplace(file, target);
    if (err == 0) return target;
    if (err != EEXIST) break;
  }
  if (why) *why = err == EEXIST ? "no free name" : std::generic_category().message(err);
  return {};
}

}  // namespace vantorel
