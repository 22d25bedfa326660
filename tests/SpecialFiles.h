#pragma once
// Paths that are not what they seem, for the tests of every file the game reads: FIFOs and links to endless
// devices; and, for a test run as root, a way to meet the permission checks a player meets.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace vantorel::testing {

struct SpecialFile {
  const char* what;
  std::function<void(const std::filesystem::path&)> make;
};

// Each of these, in a file's place, once hung the game or filled its memory.
inline std::vector<SpecialFile> NonRegularFiles() {
  return {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0) << p; }},
      {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"a link to /dev/urandom",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/urandom", p); }},
  };
}

// Runs `f`, failing the test instead of hanging when it blocks for 10 s: a writer then opens `path` (a FIFO
// whose open blocks) so that it returns.
inline void WithoutHanging(const std::filesystem::path& path, const std::function<void()>& f) {
  auto done = std::async(std::launch::async, f);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    done.get();
    return;
  }
  ADD_FAILURE() << "blocked on " << path;
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  done.wait();
  if (fd >= 0) ::close(fd);
}

// Root passes every permission check. While this lives, the calling thread meets them as any player does
// (the file-override capabilities are out of its effective set); nothing changes for a user other than root.
class PermissionChecksApply {
 public:
  PermissionChecksApply() {
    if (::geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      reduced[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~PermissionChecksApply() {
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  PermissionChecksApply(const PermissionChecksApply&) = delete;
  PermissionChecksApply& operator=(const PermissionChecksApply&) = delete;
  // False when running as root without the means to drop the override: the test should be skipped.
  bool Apply() const { return ::geteuid() != 0 || active_; }

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace vantorel::testing
