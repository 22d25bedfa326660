// The Bank panel: typed and whole transfers with their silent refusals, the number pad, the balance label,
// the interest that follows the balance at once, and the direct-deposit share kept in the settings store.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FinanceFixture.h"
#include "finance/BankBalance.h"

namespace vantorel {
namespace {

using testing::FinanceTest;
// Checks that money moves between hand and bank in full or not at all, and that the direct-deposit
// share outlives a restart. The first tests type on the pad, call BankBalance commands in one
// running game and read back cash, balance, notices and the typed amount. The later ones mostly
// launch several games in turn on the same folders, each ended before the next begins. The share
// lives in settings.json and the month in the save file, so losing the first leaves the second
// intact.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// One transfer and its outcome. An empty notices list marks a refusal, so such a row repeats the
// starting cash and bank as the amounts after.
struct TransferCase {
  const char* what;
  int64_t cash, bank;
  const char* keys;  // typed on the pad first
  const char* command;
  int64_t cashAfter, bankAfter;
  std::vector<std::string> notices;  // none: refused
};

class BankTransfers : public FinanceTest, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(BankTransfers, MoveTheMoneyOrRefuseSilently) {
  const TransferCase& c = GetParam();
  s().Cash_in_Hand = c.cash;
  s().Cash_in_Bank = c.bank;
  OpenBank();
  Type(c.keys);
  // Drops anything said while opening and typing, so the check below sees the transfer's notices
  // alone.
  Notices();
  Call(std::string("BankBalance.") + c.command);
  EXPECT_EQ(s().Cash_in_Hand, c.cashAfter);
  EXPECT_EQ(s().Cash_in_Bank, c.bankAfter);
  EXPECT_EQ(Notices(), c.notices);
  if (c.notices.empty()) {
    EXPECT_EQ(Amount(), c.keys) << "a refused transfer keeps the typed amount";
  } else {
    EXPECT_EQ(Amount(), "") << "a transfer clears the amount";
    EXPECT_EQ(TextOf("BankPanel.Balance"), "$" + fmt::N0(c.bankAfter));
  }
}

// The limits are exact: 1500 of 1500 moves and 1501 does not. A transfer is also refused when the
// receiving side would pass the largest value, as kMax - 5 plus 6 does by one, or when the typed
// number itself does. Zero, an empty field and a giving side at or below zero move nothing. "007"
// counts as 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, BankTransfers,
    ::testing::Values(
        TransferCase{
            "leading zeros", 100, 0, "007", "DepositButton", 93, 7, {"$7 deposited in bank account!"}},
        TransferCase{"all the cash typed",
                     1500,
                     0,
                     "1500",
                     "DepositButton",
                     0,
                     1500,
                     {"$1500 deposited in bank account!"}},
        TransferCase{"more than the cash", 1500, 0, "1501", "DepositButton", 1500, 0, {}},
        TransferCase{"nothing typed", 1500, 0, "", "DepositButton", 1500, 0, {}},
        TransferCase{"zero", 1500, 0, "0", "DepositButton", 1500, 0, {}},
        TransferCase{"past 64 bits", kMax, 0, "9223372036854775808", "DepositButton", kMax, 0, {}},
        TransferCase{"the largest amount",
                     kMax,
                     0,
                     "9223372036854775807",
                     "DepositButton",
                     0,
                     kMax,
                     {"$9223372036854775807 deposited in bank account!"}},
        TransferCase{"a balance that would wrap", 10, kMax - 5, "6", "DepositButton", 10, kMax - 5, {}},
        TransferCase{"negative cash, typed", -50, 100, "1", "DepositButton", -50, 100, {}},
        TransferCase{"negative cash, all", -50, 100, "", "DepositAllButton", -50, 100, {}},
        TransferCase{"no cash, all", 0, 100, "", "DepositAllButton", 0, 100, {}},
        TransferCase{
            "all the cash", 2500, 100, "", "DepositAllButton", 0, 2600, {"Total Cash deposited in bank!"}},
        TransferCase{"all, wrapping the bank", 10, kMax, "", "DepositAllButton", 10, kMax, {}},
        TransferCase{"withdraw all the bank typed",
                     5,
                     1200,
                     "1200",
                     "WithdrawButton",
                     1205,
                     0,
                     {"$1200 withdrawn from bank!"}},
        TransferCase{"withdraw more than the bank", 5, 1200, "1201", "WithdrawButton", 5, 1200, {}},
        TransferCase{"withdraw wrapping the cash", kMax, 10, "1", "WithdrawButton", kMax, 10, {}},
        TransferCase{
            "withdraw all", 5, 1200, "", "WithdrawAllButton", 1205, 0, {"Total Bank Balance withdrawn!"}},
        TransferCase{"withdraw all of nothing", 5, 0, "", "WithdrawAllButton", 5, 0, {}},
        TransferCase{"withdraw all of a debt", 5, -3, "", "WithdrawAllButton", 5, -3, {}}),
    [](const auto& info) {
      // Googletest needs unique test names without spaces or punctuation, so "past 64 bits"
      // becomes past_64_bits. Two cases that differ just in punctuation would clash.
      std::string name = info.param.what;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(FinanceTest, TheNoticeHasPlainDigitsWhileTheBalanceIsGrouped) {
  s().Cash_in_Hand = 1'000'000;
  OpenBank();
  Type("1234567");
  Call("BankBalance.DepositButton");  // more than the cash: refused
  EXPECT_EQ(Amount(), "1234567");
  // The refused amount is still in the field, so taking off its last digit leaves 123456, which
  // the 1,000,000 in hand covers.
  Call("BankNumButtons.DeleteInputText");
  Call("BankBalance.DepositButton");
  EXPECT_EQ(Notices(), std::vector<std::string>{"$123456 deposited in bank account!"});
  EXPECT_EQ(TextOf("BankPanel.Balance"), "$123,456");
}

TEST_F(FinanceTest, DeleteTakesTheLastDigitAndNothingFromAnEmptyAmount) {
  OpenBank();
  Call("BankNumButtons.DeleteInputText");
  EXPECT_EQ(Amount(), "");
  Type("90");
  Call("BankNumButtons.DeleteInputText");
  EXPECT_EQ(Amount(), "9");
  Call("BankNumButtons.DeleteInputText");
  Call("BankNumButtons.DeleteInputText");
  EXPECT_EQ(Amount(), "");
}

TEST_F(FinanceTest, OpeningTheBankClearsTheAmountAndShowsTheBalance) {
  s().Cash_in_Bank = 1500;
  OpenBank();
  Type("42");
  Call("GamePlay.AllPanelsOff");
  OpenBank();
  EXPECT_EQ(Amount(), "");
  EXPECT_EQ(TextOf("BankPanel.Balance"), "$1,500");
}

TEST_F(FinanceTest, TheInterestFollowsEveryTransferAtOnce) {
  s().Cash_in_Hand = 20'000;
  OpenBank();
  EXPECT_EQ(play().month.BankInterestIncome, 0);
  Type("10000");
  Call("BankBalance.DepositButton");
  EXPECT_EQ(play().month.BankInterestIncome, 15);
  // Leaves 999 in the bank. At 0.15 % that would still give 1 after dropping the fraction, so the
  // 0 below shows that a balance this small earns nothing.
  Type("9001");
  Call("BankBalance.WithdrawButton");
  EXPECT_EQ(play().month.BankInterestIncome, 0) << "999 in the bank earns nothing";
  // In hand are 10,000 + 9,001 = 19,001, which join the 999 in the bank to make 20,000.
  Call("BankBalance.DepositAllButton");
  EXPECT_EQ(play().month.BankInterestIncome, 30) << "all 20,000 at 0.15 %";
}

struct PresetCase {
  const char* command;
  int32_t percent;
  const char* notice;
};

class DirectDepositPresets : public FinanceTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(DirectDepositPresets, SetTheShareWriteTheSettingAndSayIt) {
  const PresetCase& c = GetParam();
  for (int twice = 0; twice < 2; ++twice) {  // the active preset chosen again says so again
    Call(std::string("BankBalance.") + c.command);
    EXPECT_EQ(play().DirectDepositPercent, c.percent);
    // -1 is no valid share, so a setting that was never written cannot pass for the 0 of
    // DirectDeposit0.
    EXPECT_EQ(game->settings.GetInt("DirectDeposit", -1), c.percent);
    EXPECT_EQ(TextOf("BankBalance.directdeposit"), "Direct Deposit:  " + std::to_string(c.percent) + "%");
    EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
  }
  // Read from disk while the game is still running, so the choice must be written when it is made,
  // not at exit.
  std::ifstream file(dir / "config" / "settings.json");
  EXPECT_EQ(nlohmann::json::parse(file).at("DirectDeposit"), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, DirectDepositPresets,
    ::testing::Values(PresetCase{"DirectDeposit0", 0, "Direct deposit disabled!"},
                      PresetCase{"DirectDeposit10", 10, "10% profit will be deposited \nin bank every month"},
                      PresetCase{"DirectDeposit25", 25, "25% profit will be deposited \nin bank every month"},
                      PresetCase{"DirectDeposit50", 50,
                                 "50% profit will be deposited \nin bank every month"}));

// Games on one data folder and one settings folder, one after the other, as restarts of the program.
class BankRestarts : public ::testing::Test {
 protected:
  // The folders and the seed are the same at each launch, so a difference between runs comes from
  // the files. The caller owns the game and ends the run by destroying it.
  std::unique_ptr<Game> Launch() {
    GameOptions options;
    options.dataDir = dir / "data";
    options.configDir = dir / "config";
    options.seed = 5;
    auto game = std::make_unique<Game>(options);
    game->Start();
    return game;
  }
  void WriteSettings(const std::string& text) {
    // A test may call this before any launch, so the folder is made first. The stream below is a
    // temporary that closes at the end of its statement, leaving the file complete for the next
    // launch.
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config" / "settings.json") << text;
  }
  testing::ScratchDir dir;
};

TEST_F(BankRestarts, TheShareComesBackFromTheSettingsAloneAndQuietly) {
  {
    // The inner scope destroys this game before the second launch reads its files.
    auto game = Launch();
    Console(*game).Execute("call BankBalance.DirectDeposit25");
    // Marks the save, so that a month of 3 in a later run proves the file was read.
    game->store.state.Month = 3;
    game->store.SaveNow = true;
    game->Frame(0.1f, false);  // writes the save file
  }
  {
    auto game = Launch();
    EXPECT_EQ(game->store.state.Month, 3) << "the save was read";
    EXPECT_EQ(game->play.DirectDepositPercent, 25);
    EXPECT_EQ(game->scene.Get(game->scene.Find("BankBalance.directdeposit")).text, "Direct Deposit:  25%");
    EXPECT_EQ(game->play.TakeNotices(), std::vector<std::string>{}) << "reading the share shows no notice";
  }
  // Without its settings the same save gives no share: the save file never carries it.
  std::filesystem::remove(dir / "config" / "settings.json");
  auto game = Launch();
  EXPECT_EQ(game->store.state.Month, 3);
  EXPECT_EQ(game->play.DirectDepositPercent, 0);
}

// The range counts, not the presets: 35 has no button here and is still honoured. A value outside
// falls to 0 instead of the nearest end, so 101 gives 0 and not 100.
TEST_F(BankRestarts, AStoredShareFrom0To100IsHonouredAndAnyOtherIs0) {
  const std::vector<std::pair<int64_t, int32_t>> cases = {{0, 0},   {10, 10}, {35, 35},       {100, 100},
                                                          {101, 0}, {-1, 0},  {2147483647, 0}};
  for (const auto& [stored, share] : cases) {
    WriteSettings("{\"DirectDeposit\": " + std::to_string(stored) + "}");
    auto game = Launch();
    EXPECT_EQ(game->play.DirectDepositPercent, share) << stored;
    EXPECT_EQ(game->scene.Get(game->scene.Find("BankBalance.directdeposit")).text,
              "Direct Deposit:  " + std::to_string(share) + "%");
  }
  // The smallest 32-bit value, tried on the function directly. It is written as a subtraction
  // because 2147483648 does not fit a 32-bit int before the minus applies.
  EXPECT_EQ(BankBalance::DirectDepositShare(-2147483647 - 1), 0);
}

TEST_F(BankRestarts, ADamagedSettingsFileGivesNoShareAndSaysSo) {
  // The closing brace is missing, so the file does not parse and the 25 in it goes unused.
  WriteSettings("{\"DirectDeposit\": 25");
  auto game = Launch();
  EXPECT_EQ(game->play.DirectDepositPercent, 0);
  const std::vector<std::string> notices = game->play.TakeNotices();
  // Ends the test if nothing was said, since front() on an empty vector is undefined.
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.front(), "Your settings could not be read.\nDirect deposit is off.");
  // The game goes on, and the next choice is kept again.
  Console(*game).Execute("call BankBalance.DirectDeposit10");
  game.reset();  // the program ends
  // Reading 10 back shows that the new choice replaced the damaged file with one that parses.
  auto again = Launch();
  EXPECT_EQ(again->play.DirectDepositPercent, 10);
}

TEST_F(BankRestarts, AChoiceThatCannotBeSavedIsToldAndHoldsForTheRun) {
  // A folder cannot be made beneath a plain file, so blocker/config can never exist and saving the
  // settings must fail.
  std::ofstream(dir / "blocker") << "a file where the settings folder should be";
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "blocker" / "config";
  options.seed = 5;
  Game game(options);
  game.Start();
  game.play.TakeNotices();
  Console(game).Execute("call BankBalance.DirectDeposit50");
  EXPECT_EQ(game.play.DirectDepositPercent, 50);
  // The order counts: the choice is confirmed first, and the failed save is told after it.
  EXPECT_EQ(game.play.TakeNotices(),
            (std::vector<std::string>{
                "50% profit will be deposited \nin bank every month",
                "Your settings could not be saved.\nThe choice holds until the game closes."}));
}

}  // namespace
}  // namespace vantorel
