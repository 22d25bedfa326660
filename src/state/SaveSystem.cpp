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

// Far above any real save (a few kilobytes); a larger file is not read into memory.
constexpr uintmax_t kMaxSaveBytes = 16u * 1024 * 1024;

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

bool SaveSystem::SavePlayer(const SavedState& mirror, std::string* error) {
  if (!EnsureDirectory(dir_, error)) return false;
  RemoveStaleTemporaries(file_);
  const std::vector<uint8_t> bytes = EncodePlayerData(mirror);
  return WriteFileAtomic(file_, bytes, error);
}

SaveSystem::LoadResult SaveSystem::LoadPlayer() const {
  using Status = LoadResult::Status;
  LoadResult r;
  std::error_code ec;
  const auto st = std::filesystem::status(file_, ec);
  if (st.type() == std::filesystem::file_type::not_found) {
    r.status = Status::NoFile;
    return r;
  }
  if (ec) {
    r.status = Status::Unreadable;
    r.detail = "cannot open " + file_.string() + ": " + ec.message();
    return r;
  }
  if (st.type() == std::filesystem::file_type::regular) {
    const uintmax_t size = std::filesystem::file_size(file_, ec);
    if (!ec && size > kMaxSaveBytes) {
      r.status = Status::Damaged;
      r.detail =
          file_.string() + " is damaged: it is " + std::to_string(size) + " bytes long, far more than a save";
      return r;
    }
  }
  std::string error;
  const auto bytes = ReadWholeFile(file_, &error);
  if (!bytes) {
    r.status = Status::Unreadable;
    r.detail = error;
    return r;
  }
  DecodeResult decoded = DecodePlayerData(*bytes);
  switch (decoded.status) {
    case DecodeResult::Status::Ok:
      r.status = Status::Loaded;
      r.data = std::move(decoded.data);
      break;
    case DecodeResult::Status::OtherClass:
      r.status = Status::OtherClass;
      r.detail = file_.string() + " holds a record of class " + decoded.className + ", not PlayerData";
      break;
    case DecodeResult::Status::Damaged:
      r.status = Status::Damaged;
      r.detail = file_.string() + " is damaged: " + decoded.error;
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
