// The decoder's fast path for our own files beside the general decoder: whatever it accepts, the general one
// accepts with the same values, and it accepts every file our encoder writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "helpers/SaveStates.h"
#include "state/PlayerData.h"
#include "state/PlayerDataFast.h"

namespace vantorel {
namespace {

// The fast path's answer must be the general decoder's, or none at all.
::testing::AssertionResult Agrees(std::span<const uint8_t> bytes, bool* accepted = nullptr) {
  PlayerData fast;
  const bool ok = DecodeOwnLayout(bytes, SaveFileHead(), fast);
  if (accepted) *accepted = ok;
  if (!ok) return ::testing::AssertionSuccess();
  const DecodeResult general = DecodePlayerDataThroughGraph(bytes);
  if (general.status != DecodeResult::Status::Ok)
    return ::testing::AssertionFailure() << "the fast path took a file the general decoder refuses: " << general.error;
  // Compared as encoded, so that a NaN read the same by both counts as the same.
  if (EncodePlayerData(general.data.values) != EncodePlayerData(fast.values))
    return ::testing::AssertionFailure() << "the values differ";
  if (general.data.present != fast.present) return ::testing::AssertionFailure() << "the present members differ";
  return ::testing::AssertionSuccess();
}

std::vector<SavedState> States() {
  SavedState empty = MakeBlankState();
  SavedState bigLists = testing::RichState(2);
  for (int i = 0; i < 300; ++i) bigLists.Assets.push_back(std::to_string(i % 40) + "|" + std::to_string(1000 + i) + "|0.0125|no");
  SavedState nullTexts = testing::RichState(1);
  for (Text& t : nullTexts.Stocks_Owned_Price) t.reset();
  nullTexts.Player_Name.reset();
  return {empty, testing::RichState(0), testing::RichState(3), bigLists, nullTexts};
}

TEST(FastDecode, TakesEveryFileOurEncoderWrites) {
  for (const SavedState& s : States()) {
    const std::vector<uint8_t> file = EncodePlayerData(s);
    bool accepted = false;
    EXPECT_TRUE(Agrees(file, &accepted));
    EXPECT_TRUE(accepted);
    const DecodeResult d = DecodePlayerData(file);
    ASSERT_EQ(d.status, DecodeResult::Status::Ok);
    EXPECT_EQ(d.data.values, s);
  }
}

// Every byte of a file changed three ways: the fast path refuses what it cannot vouch for, and never disagrees.
TEST(FastDecode, NeverDisagreesOnAChangedByte) {
  const std::vector<uint8_t> file = EncodePlayerData(testing::RichState(1));
  size_t accepted = 0, refused = 0;
  for (size_t at = 0; at < file.size(); ++at) {
    for (const uint8_t change : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
      std::vector<uint8_t> bad = file;
      bad[at] ^= change;
      bool ok = false;
      ASSERT_TRUE(Agrees(bad, &ok)) << "byte " << at << " ^ " << int{change};
      ++(ok ? accepted : refused);
    }
  }
  // Changed values inside numbers and texts are still our layout; changed structure is not.
  EXPECT_GT(accepted, 100u);
  EXPECT_GT(refused, 100u);
}

// Cut anywhere, a file is refused by the fast path (the general decoder then says why).
TEST(FastDecode, RefusesEveryCutFile) {
  const std::vector<uint8_t> file = EncodePlayerData(testing::RichState(0));
  for (size_t n = 0; n < file.size(); ++n) {
    PlayerData out;
    ASSERT_FALSE(DecodeOwnLayout(std::span(file.data(), n), SaveFileHead(), out)) << n;
  }
}

// Files laid out otherwise, as .NET's formatter may write them, go to the general decoder and read the same.
TEST(FastDecode, OtherLayoutsReadThroughTheGeneralDecoder) {
  const SavedState s = testing::RichState(0);
  std::vector<uint8_t> file = EncodePlayerData(s);
  file.pop_back();  // the end record
  // A library record between the objects and before the end is allowed by the format, not by our layout.
  const std::vector<uint8_t> library = {12, 9, 0, 0, 0, 3, 'L', 'i', 'b'};
  file.insert(file.end(), library.begin(), library.end());
  file.push_back(11);
  PlayerData fast;
  EXPECT_FALSE(DecodeOwnLayout(file, SaveFileHead(), fast));
  const DecodeResult d = DecodePlayerData(file);
  ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
  EXPECT_EQ(d.data.values, s);
}

}  // namespace
}  // namespace vantorel
