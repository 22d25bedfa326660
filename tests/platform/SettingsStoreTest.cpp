/*
 * Follows a SettingsStore through its life on disk: the constructor reads settings.json from a
 * directory, SetInt writes it back at once, and a second store on the same directory shows what
 * survived. Trouble is not thrown at the caller; the store carries on with the values in memory
 * and leaves a message in LastError. A file with unusable content is moved to a name starting with
 * settings.json.damaged-, which DamagedCopies collects, while a file that cannot be read stays
 * where it is. The fixture gives each test a directory of its own.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "SpecialFiles.h"
#include "platform/SettingsStore.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name together keep tests that run at the same time apart.
    dir_ = fs::temp_directory_path() / ("vantorel-settings-" + std::to_string(getpid()) + "-" + info->name());
    // Clears what an interrupted run may have left, and leaves the directory absent. The
    // missing-file test depends on that, so the directory is created only where a test needs it.
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteSettings(const std::string& text) {
    fs::create_directories(dir_);
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // a store is built. Binary mode writes it unchanged, which the byte-for-byte comparison needs.
    std::ofstream(dir_ / "settings.json", std::ios::binary) << text;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> found;
    // A directory_iterator on a missing directory throws, whereas here it simply means that there
    // are no copies.
    if (!fs::exists(dir_)) return found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      // True only when the name starts with the prefix. What follows it is left open, so the tests
      // do not depend on how copies are told apart.
      if (entry.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
        found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
};

TEST_F(SettingsStoreTest, MissingFileStartsEmptyWithoutComplaint) {
  SettingsStore store(dir_);
  EXPECT_FALSE(store.HasKey("DirectDeposit"));
  EXPECT_EQ(store.GetInt("DirectDeposit"), 0);
  EXPECT_EQ(store.GetInt("DirectDeposit", 25), 25);
  EXPECT_EQ(store.LastError(), "");
  EXPECT_FALSE(fs::exists(dir_));  // reading creates nothing
}

TEST_F(SettingsStoreTest, SetIntWritesAtOnceAndAFreshStoreReadsItBack) {
  // Neither level exists yet, so saving has to create the whole path.
  const fs::path nested = dir_ / "deeper" / "config";
  {
    SettingsStore store(nested);
    store.SetInt("DirectDeposit", 50);
    store.SetInt("Min", std::numeric_limits<int32_t>::min());
    store.SetInt("Max", std::numeric_limits<int32_t>::max());
    store.SetInt("DirectDeposit", 75);  // replaces
    EXPECT_EQ(store.LastError(), "");
    EXPECT_EQ(store.GetInt("DirectDeposit"), 75);
    // On disk already, before the store goes away.
    const auto doc = nlohmann::json::parse(Read(nested / "settings.json"));
    // The whole document is compared, so an extra key would fail, as would the first value of
    // DirectDeposit in place of the last.
    EXPECT_EQ(doc, (nlohmann::json{{"DirectDeposit", 75}, {"Min", -2147483648LL}, {"Max", 2147483647}}));
  }
  SettingsStore again(nested);
  EXPECT_EQ(again.LastError(), "");
  EXPECT_TRUE(again.HasKey("DirectDeposit"));
  EXPECT_EQ(again.GetInt("DirectDeposit"), 75);
  EXPECT_EQ(again.GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(again.GetInt("Max"), std::numeric_limits<int32_t>::max());
}

TEST_F(SettingsStoreTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty) {
  // `says` is the part of the message that tells one fault from another. One step past either end
  // of int32_t is reported as a 32-bit matter. The 23-digit number exceeds even 64 bits, and the
  // JSON library reads it as a floating-point value, so the key is what its message must name.
  // 1e999 is too large for a double and already fails in the parser.
  const struct {
    const char* what;
    const char* text;
    const char* says;
  } cases[] = {
      {"empty file", "", "not valid JSON"},
      {"bad JSON", "{\"DirectDeposit\": 5", "not valid JSON"},
      {"not an object", "[5]", "array"},
      {"float value", "{\"DirectDeposit\": 5.5}", "\"DirectDeposit\""},
      {"text value", "{\"DirectDeposit\": \"5\"}", "\"DirectDeposit\""},
      {"boolean value", "{\"Sound\": true}", "\"Sound\""},
      {"too large", "{\"DirectDeposit\": 2147483648}", "32-bit"},
      {"too small", "{\"DirectDeposit\": -2147483649}", "32-bit"},
      {"huge", "{\"DirectDeposit\": 99999999999999999999999}", "\"DirectDeposit\""},
      {"beyond a double", "{\"DirectDeposit\": 1e999}", "not valid JSON"},
      {"beyond a double, negative", "{\"DirectDeposit\": -1e999}", "not valid JSON"},
      {"beyond a double, in a list", "{\"DirectDeposit\": [1e400]}", "not valid JSON"},
      {"invalid UTF-8 in a key", "{\"Direct\xff\": 1}", "not valid JSON"},
  };
  for (const auto& c : cases) {
    // Starting each case from nothing lets the count of copies below be exactly one.
    fs::remove_all(dir_);
    WriteSettings(c.text);
    SettingsStore store(dir_);
    EXPECT_FALSE(store.HasKey("DirectDeposit")) << c.what;
    EXPECT_NE(store.LastError().find("damaged"), std::string::npos) << c.what << ": " << store.LastError();
    EXPECT_NE(store.LastError().find(c.says), std::string::npos) << c.what << ": " << store.LastError();
    // The damaged file is moved, not duplicated, so the next save finds the name free.
    EXPECT_FALSE(fs::exists(dir_ / "settings.json")) << c.what;
    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u) << c.what;
    EXPECT_EQ(Read(copies[0]), c.text) << c.what;  // kept byte for byte
    // The message names the copy, so that a user can find the old values.
    EXPECT_NE(store.LastError().find(copies[0].filename().string()), std::string::npos) << store.LastError();
  }
}

TEST_F(SettingsStoreTest, AfterADamagedFileNewValuesAreSavedAndTheCopyKept) {
  WriteSettings("garbage");
  {
    SettingsStore store(dir_);
    // Saving is allowed here because the damaged content has already been moved out of the way.
    store.SetInt("DirectDeposit", 10);
  }
  SettingsStore again(dir_);
  EXPECT_EQ(again.LastError(), "");
  EXPECT_EQ(again.GetInt("DirectDeposit"), 10);
  EXPECT_EQ(DamagedCopies().size(), 1u);
}

// The two stores are built back to back, so a name made from the time alone could repeat, and the
// second move would then replace the first copy.
TEST_F(SettingsStoreTest, TwoDamagedFilesInOneSecondKeepBothCopies) {
  WriteSettings("first");
  SettingsStore a(dir_);
  WriteSettings("second");
  SettingsStore b(dir_);
  const std::vector<fs::path> copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 2u);
  // Directory order is unspecified, so the copies are compared with each other and not with
  // "first" and "second" in turn.
  EXPECT_NE(Read(copies[0]), Read(copies[1]));
}

TEST_F(SettingsStoreTest, AFailedWriteKeepsTheValueInMemory) {
  fs::create_directories(dir_);
  // A regular file in the middle of the path makes creating the directory fail for every user.
  // Permission bits would not do, since they do not stop root.
  std::ofstream(dir_ / "blocker") << "a file where a directory should be";
  SettingsStore store(dir_ / "blocker" / "config");
  store.SetInt("DirectDeposit", 40);
  EXPECT_EQ(store.GetInt("DirectDeposit"), 40);
  EXPECT_NE(store.LastError().find("cannot save settings"), std::string::npos) << store.LastError();
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsNeverWrittenOver) {
  fs::create_directories(dir_ / "settings.json");  // a directory in the file's place cannot be read
  SettingsStore store(dir_);
  // The error comes from the constructor, before anything is saved.
  EXPECT_NE(store.LastError(), "");
  store.SetInt("DirectDeposit", 5);
  EXPECT_EQ(store.GetInt("DirectDeposit"), 5);
  // SetInt took the value in memory but left alone what it could not read, which might still hold
  // settings.
  EXPECT_TRUE(fs::is_directory(dir_ / "settings.json"));
}

TEST_F(SettingsStoreTest, AFileThatIsNotARegularFileIsSetAsideWithoutBeingRead) {
  for (const testing::SpecialFile& special : testing::NonRegularFiles()) {
    SCOPED_TRACE(special.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    special.make(dir_ / "settings.json");
    // The store is built inside the callback but examined after it, hence the pointer declared out
    // here.
    std::unique_ptr<SettingsStore> store;
    // Opening some special files can block, as a FIFO without a writer does, so the constructor
    // runs under a guard.
    testing::WithoutHanging(dir_ / "settings.json", [&] { store = std::make_unique<SettingsStore>(dir_); });
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("DirectDeposit"));
    EXPECT_NE(store->LastError().find("not a regular file"), std::string::npos) << store->LastError();
    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(store->LastError().find(copies[0].filename().string()), std::string::npos) << store->LastError();
    // symlink_status looks at the entry itself and does not follow a link, so a link that was
    // moved counts as a link whatever it points to.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(copies[0])));  // moved as it was, not read
    store->SetInt("DirectDeposit", 10);  // and a proper file takes its place
    EXPECT_EQ(SettingsStore(dir_).GetInt("DirectDeposit"), 10);
  }
}

TEST_F(SettingsStoreTest, AFileFarLargerThanSettingsIsSetAside) {
  // The 2 MiB of spaces inside the object keep the JSON valid, so the size is the only reason to
  // refuse it; the limit in the message, 1048576 bytes, is 1 MiB.
  WriteSettings("{\"DirectDeposit\": 10" + std::string(2 * 1024 * 1024, ' ') + "}");
  SettingsStore store(dir_);
  EXPECT_FALSE(store.HasKey("DirectDeposit"));
  EXPECT_NE(store.LastError().find("more than 1048576 bytes long"), std::string::npos) << store.LastError();
  EXPECT_EQ(DamagedCopies().size(), 1u);
}

}  // namespace
}  // namespace vantorel
