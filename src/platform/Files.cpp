#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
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
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 3; ++i) {
    uint32_t v = rd();
    for (int k = 0; k < 4; ++k, v >>= 4) s += kHex[v & 15];
  }
  return s;
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    SetError(error, "cannot open " + path.string() + ": " + Reason(errno));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    SetError(error, "cannot read " + path.string() + ": " + Reason(errno));
    return std::nullopt;
  }
  if (S_ISDIR(st.st_mode)) {
    SetError(error, "cannot read " + path.string() + ": " + Reason(EISDIR));
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  if (S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read " + path.string() + ": " + Reason(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error) {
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
  std::error_code ec;
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) stale.push_back(it->path());
  for (const auto& p : stale) std::filesystem::remove(p, ec);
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
