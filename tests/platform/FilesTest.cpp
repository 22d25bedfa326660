#include <gtest/gtest.h>

#include <fstream>

#include "ScratchDir.h"
#include "platform/Files.h"

namespace vantorel {
namespace {

using testing::ScratchDir;

std::vector<uint8_t> Some(size_t n, uint8_t seed) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 31);
  return v;
}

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
  ASSERT_TRUE(WriteFileAtomic(path, Some(10, 7), &error)) << error;
  EXPECT_EQ(ReadWholeFile(path, &error), Some(10, 7));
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
  EXPECT_TRUE(EnsureDirectory(dir / "a", &error)) << error;
  { std::ofstream(dir / "file") << "x"; }
  EXPECT_FALSE(EnsureDirectory(dir / "file", &error));
  EXPECT_NE(error.find("cannot create directory " + (dir / "file").string()), std::string::npos) << error;
  EXPECT_FALSE(EnsureDirectory(dir / "file" / "sub", &error));
}

TEST(Files, StaleTemporariesOfOneFileAreRemovedAndNothingElse) {
  ScratchDir dir;
  for (const char* name : {".p_d.dat.tmp-0123456789ab", ".p_d.dat.tmp-x", ".other.tmp-1", "p_d.dat", "notes"})
    std::ofstream(dir / name) << "x";
  RemoveStaleTemporaries(dir / "p_d.dat");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{".other.tmp-1", "notes", "p_d.dat"}));
}

}  // namespace
}  // namespace vantorel
