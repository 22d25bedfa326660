// The fuzz target's own check over its seed corpus: it must hold for every seed, the files the fuzzer once
// found among them.
#include <gtest/gtest.h>

#include "state/DecodeCheck.h"
#include "state/SaveSeeds.h"

namespace vantorel {
namespace {

TEST(FuzzSeeds, EverySeedKeepsTheDecodersPromises) {
  for (const auto& [name, bytes] : testing::SaveSeeds()) {
    const char* broken = testing::BrokenDecodePromise(bytes);
    EXPECT_EQ(broken, nullptr) << name << ": " << broken;
  }
}

TEST(FuzzSeeds, TheFileWithAnEmptyClassNameIsAnotherClassNotAFault) {
  const std::vector<uint8_t> file = testing::EmptyClassNameFile();
  EXPECT_EQ(file.size(), 28u);
  const DecodeResult d = DecodePlayerData(file);
  EXPECT_EQ(d.status, DecodeResult::Status::OtherClass) << d.error;
  EXPECT_EQ(d.className, "");
  bool seeded = false;
  for (const auto& [name, bytes] : testing::SaveSeeds()) seeded = seeded || bytes == file;
  EXPECT_TRUE(seeded) << "the 28-byte file is not in the seed corpus";
}

}  // namespace
}  // namespace vantorel
