#include <gtest/gtest.h>

#include <fstream>

#include "ScratchDir.h"
#include "SpecialFiles.h"
#include "platform/Files.h"

namespace vantorel {
namespace {

using testing::ScratchDir;

// Gives repeatable bytes that differ by seed, wrapping at 256: Some(10, 7) starts 7, 38, 69. A
// truncated, shifted or stale file therefore does not compare equal by accident.
std::vector<uint8_t> Some(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 31);
  return v;
}

// Directory iteration has no guaranteed order, hence the sort. Dot files are listed too, so a
// leftover temporary shows up in the comparison.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Files, AtomicWriteCreatesThenReplacesAndLeavesNothingElse) {
  ScratchDir dir;
  const auto path = dir / "p_d.dat";
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, Some(3000, 1), &error)) << error;
  EXPECT_EQ(ReadWholeFile(path, &error), Some(3000, 1));
  // Ten bytes over three thousand: a write into the old file without truncation would leave its
  // tail behind.
  ASSERT_TRUE(WriteFileAtomic(path, Some(10, 7), &error)) << error;
  EXPECT_EQ(ReadWholeFile(path, &error), Some(10, 7));
  // Empty content is a valid write, and reading it back gives an empty vector, which differs from
  // the false result of a failed read.
  ASSERT_TRUE(WriteFileAtomic(path, {}, &error)) << error;
  EXPECT_EQ(ReadWholeFile(path, &error), std::vector<uint8_t>{});
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"p_d.dat"});
}

TEST(Files, FailedAtomicWriteKeepsWhatWasThereAndRemovesItsTemporary) {
  ScratchDir dir;
  // The target is a directory with a file in it: the rename fails after all bytes were written and flushed.
  const auto target = dir / "p_d.dat";
  std::filesystem::create_directory(target);
  { std::ofstream(target / "keep") << "kept"; }
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(target, Some(100, 3), &error));
  EXPECT_NE(error.find(target.string()), std::string::npos) << error;
  EXPECT_NE(error.find("rename"), std::string::npos) << error;
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"p_d.dat"});
  EXPECT_EQ(Names(target), std::vector<std::string>{"keep"});

  // No directory to write in.
  error.clear();
  EXPECT_FALSE(WriteFileAtomic(dir / "missing" / "p_d.dat", Some(5, 0), &error));
  EXPECT_NE(error.find("cannot create a temporary file in " + (dir / "missing").string()), std::string::npos)
      << error;
}

TEST(Files, ReadWholeFileSaysWhatFailedAndWhere) {
  ScratchDir dir;
  std::string error;
  EXPECT_FALSE(ReadWholeFile(dir / "absent", &error));
  EXPECT_EQ(error, "cannot open " + (dir / "absent").string() + ": No such file or directory");
  // Linux lets a directory be opened for reading and fails only at the read, so the message says
  // "cannot read" and not "cannot open".
  EXPECT_FALSE(ReadWholeFile(dir.path(), &error));
  EXPECT_EQ(error, "cannot read " + dir.path().string() + ": Is a directory");

  const auto big = Some(200 * 1024 + 17, 9);  // more than one read
  ASSERT_TRUE(WriteFileAtomic(dir / "big", big, &error)) << error;
  EXPECT_EQ(ReadWholeFile(dir / "big", &error), big);
  EXPECT_TRUE(FileExists(dir / "big"));
  EXPECT_FALSE(FileExists(dir / "absent"));
}

TEST(Files, EnsureDirectoryMakesParentsAndRefusesAFile) {
  ScratchDir dir;
  std::string error;
  EXPECT_TRUE(EnsureDirectory(dir / "a" / "b" / "c", &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "c"));
  // A directory that already exists counts as success, so callers need not check first.
  EXPECT_TRUE(EnsureDirectory(dir / "a", &error)) << error;
  { std::ofstream(dir / "file") << "x"; }
  EXPECT_FALSE(EnsureDirectory(dir / "file", &error));
  EXPECT_NE(error.find("cannot create directory " + (dir / "file").string()), std::string::npos) << error;
  EXPECT_FALSE(EnsureDirectory(dir / "file" / "sub", &error));
}

TEST(Files, StaleTemporariesOfOneFileAreRemovedAndNothingElse) {
  ScratchDir dir;
  // Only the first two names match the target: a dot, its file name, then ".tmp-" and any ending.
  // The target itself and another file's temporary must survive.
  for (const char* name : {".p_d.dat.tmp-0123456789ab", ".p_d.dat.tmp-x", ".other.tmp-1", "p_d.dat", "notes"})
    std::ofstream(dir / name) << "x";
  RemoveStaleTemporaries(dir / "p_d.dat");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{".other.tmp-1", "notes", "p_d.dat"}));
}

TEST(Files, OnlyARegularFileIsReadAndNeverPastTheLimit) {
  ScratchDir dir;
  for (const testing::SpecialFile& special : testing::NonRegularFiles()) {
    SCOPED_TRACE(special.what);
    const std::filesystem::path p = dir / "file";
    std::filesystem::remove(p);
    special.make(p);
    FileRead r;
    testing::WithoutHanging(p, [&] { r = ReadRegularFile(p, 1024); });
    EXPECT_FALSE(r.bytes);
    EXPECT_EQ(r.fault, ReadFault::NotRegular);
    EXPECT_EQ(r.error, "cannot read " + p.string() + ": not a regular file");
  }
  std::string error;
  const auto limit = Some(1000, 3);
  ASSERT_TRUE(WriteFileAtomic(dir / "limit", limit, &error)) << error;
  EXPECT_EQ(ReadRegularFile(dir / "limit", 1000).bytes, limit);
  const FileRead over = ReadRegularFile(dir / "limit", 999);
  EXPECT_EQ(over.fault, ReadFault::TooLarge);
  EXPECT_EQ(over.error, "cannot read " + (dir / "limit").string() + ": more than 999 bytes long");
  // A regular file that claims to be empty and is not (the kernel's own files are such): the limit holds.
  const FileRead maps = ReadRegularFile("/proc/self/maps", 10);
  EXPECT_EQ(maps.fault, ReadFault::TooLarge);
  EXPECT_FALSE(maps.bytes);
  // Read whole under a limit it keeps to, however far past the size it claims (the buffer grows as it is read).
  const FileRead whole = ReadRegularFile("/proc/self/maps", 1024 * 1024);
  ASSERT_TRUE(whole.bytes);
  const std::string text(whole.bytes->begin(), whole.bytes->end());
  EXPECT_GT(text.size(), 4096u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NE(text.find("[stack]"), std::string::npos);
  EXPECT_EQ(ReadRegularFile(dir / "absent", 10).fault, ReadFault::Missing);
  EXPECT_EQ(ReadRegularFile(dir.path(), 10).fault, ReadFault::Directory);
}

TEST(Files, AFileTheUserMayNotReadIsDenied) {
  ScratchDir dir;
  { std::ofstream(dir / "secret") << "x"; }
  std::filesystem::permissions(dir / "secret", std::filesystem::perms::none);
  testing::PermissionChecksApply checks;
  // Root normally bypasses permission bits, and then the read would succeed and the test would
  // prove nothing.
  if (!checks.Apply()) GTEST_SKIP() << "root without the means to meet permission checks";
  const FileRead r = ReadRegularFile(dir / "secret", 10);
  EXPECT_EQ(r.fault, ReadFault::Denied);
  EXPECT_EQ(r.error, "cannot open " + (dir / "secret").string() + ": Permission denied");
}

TEST(Files, AFileLockHasOneHolderAtATime) {
  ScratchDir dir;
  const std::filesystem::path lockFile = dir / "lock";
  std::string error;
  FileLock first;
  ASSERT_EQ(first.Acquire(lockFile, &error), FileLock::Outcome::Locked) << error;
  EXPECT_TRUE(first.Held());
  FileLock second;
  EXPECT_EQ(second.Acquire(lockFile, &error), FileLock::Outcome::Busy);
  EXPECT_EQ(error, lockFile.string() + " is locked by another process");
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Acquire(lockFile, &error), FileLock::Outcome::Locked) << error;
  // Nowhere to make the lock file: nothing is held, and the caller is told why.
  FileLock nowhere;
  EXPECT_EQ(nowhere.Acquire(dir / "missing" / "lock", &error), FileLock::Outcome::Unusable);
  EXPECT_NE(error.find("cannot open the lock file " + (dir / "missing" / "lock").string()), std::string::npos)
      << error;
  // A link planted in the lock file's place is not followed, and in a folder that could hold a lock file it
  // is refused as not a file, as a directory or a FIFO there is.
  std::filesystem::create_symlink(dir / "elsewhere", dir / "planted");
  EXPECT_EQ(nowhere.Acquire(dir / "planted", &error), FileLock::Outcome::NotAFile);
  EXPECT_EQ(error, "the lock file " + (dir / "planted").string() + " is not a regular file (a symbolic link)");
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

TEST(Files, AFileLockKnowsWhenItsFileWasRemovedOrReplaced) {
  ScratchDir dir;
  const std::filesystem::path lockFile = dir / "lock";
  std::string error;
  FileLock lock;
  ASSERT_EQ(lock.Acquire(lockFile, &error), FileLock::Outcome::Locked) << error;
  EXPECT_TRUE(lock.Intact());
  std::filesystem::remove(lockFile);
  EXPECT_FALSE(lock.Intact());
  // A second holder makes a new file at the path and locks that: the first lock guards nothing now.
  FileLock second;
  ASSERT_EQ(second.Acquire(lockFile, &error), FileLock::Outcome::Locked) << error;
  EXPECT_FALSE(lock.Intact());
  EXPECT_TRUE(second.Intact());
  // Renamed away and another file renamed in: replaced too.
  std::filesystem::rename(lockFile, dir / "moved");
  { std::ofstream(lockFile) << ""; }
  EXPECT_FALSE(second.Intact());
  FileLock none;
  EXPECT_FALSE(none.Intact());
}

}  // namespace
}  // namespace vantorel
