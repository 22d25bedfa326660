/*
 * Moves money between the saved state's cash in hand and bank balance, and keeps the
 * direct-deposit percentage in step between GamePlay and the settings store. A transfer checks its
 * amount, computes the receiving balance with an overflow check, writes both balances, then
 * refreshes through EmptyInputField and shows a notice. A refused transfer returns before anything
 * is written, so the balances and the typed text stay as they were. The percentage is read once at
 * construction and replaced by ChooseDirectDeposit; DDValue displays it from GamePlay, so GamePlay
 * has to be updated first.
 */
#include "finance/BankBalance.h"

#include <string>

#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "finance/BankStocksIds.h"
#include "platform/NumberFormat.h"
#include "platform/SettingsStore.h"

namespace vantorel {

namespace {

constexpr const char* kSettingKey = "DirectDeposit";

// a + b, or nothing past the 64-bit range: a balance that would wrap is refused like any other bad amount.
std::optional<int64_t> CheckedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // The builtin returns true when the exact result does not fit, and sum then holds the wrapped
  // value, which must not be used.
  if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
  return sum;
}

}  // namespace

BankBalance::BankBalance(const ModuleServices& services, SettingsStore& settings)
    : textField(services.scene.Require(bank_ids::kAmount, ElementKind::Label)),
      directdeposit(services.scene.Require(bank_ids::kDirectDeposit, ElementKind::Label)),
      play_(services.engine),
      store_(services.store),
      scene_(services.scene),
      settings_(settings),
      balance_(services.scene.Require(bank_ids::kBalance, ElementKind::Label)) {
  // Has to precede DDValue, which reads the percentage back from GamePlay. The argument 0 there
  // updates the label without raising a notice.
  play_.DirectDepositPercent = DirectDepositShare(settings_.GetInt(kSettingKey, 0));
  DDValue(0);
  // The store has already fallen back to no settings; the player learns why the share is off.
  if (!settings_.LastError().empty())
    play_.ShowNotice("Your settings could not be read.\nDirect deposit is off.");
}

// Out-of-range values are not clamped to the nearest bound: 150 gives 0 rather than 100, and so
// does -5.
int32_t BankBalance::DirectDepositShare(int32_t stored) { return stored >= 0 && stored <= 100 ? stored : 0; }

std::optional<int64_t> BankBalance::TypedAmount() const {
  const std::string& text = scene_.Get(textField).text;
  if (text.empty()) return std::nullopt;
  return fmt::ParseInt64(text);
}

void BankBalance::DepositButton() {
  SavedState& s = store_.state;
  const std::optional<int64_t> a = TypedAmount();
  // The empty optional is ruled out before it is dereferenced. With 500 in hand, 500 passes and
  // 501 is refused, so cash cannot drop below zero.
  if (!a || *a < 1 || *a > s.Cash_in_Hand) return;
  const std::optional<int64_t> bank = CheckedAdd(s.Cash_in_Bank, *a);
  if (!bank) return;
  s.Cash_in_Bank = *bank;
  s.Cash_in_Hand -= *a;
  // Comes after both writes, because it recalculates the interest and redraws the balance from the
  // saved state.
  EmptyInputField();
  play_.ShowNotice("$" + std::to_string(*a) + " deposited in bank account!");
}

void BankBalance::WithdrawButton() {
  SavedState& s = store_.state;
  const std::optional<int64_t> a = TypedAmount();
  if (!a || *a < 1 || *a > s.Cash_in_Bank) return;
  // The receiving side is checked before the bank is reduced, so a refusal cannot lose the money
  // halfway.
  const std::optional<int64_t> cash = CheckedAdd(s.Cash_in_Hand, *a);
  if (!cash) return;
  s.Cash_in_Bank -= *a;
  s.Cash_in_Hand = *cash;
  EmptyInputField();
  play_.ShowNotice("$" + std::to_string(*a) + " withdrawn from bank!");
}

void BankBalance::DepositAllButton() {
  SavedState& s = store_.state;
  // Also stops negative cash, which would otherwise be added to the bank as a reduction: -50 in
  // hand would take 50 from the balance.
  if (s.Cash_in_Hand <= 0) return;
  const std::optional<int64_t> bank = CheckedAdd(s.Cash_in_Bank, s.Cash_in_Hand);
  if (!bank) return;
  s.Cash_in_Bank = *bank;
  s.Cash_in_Hand = 0;
  EmptyInputField();
  play_.ShowNotice("Total Cash deposited in bank!");
}

void BankBalance::WithdrawAllButton() {
  SavedState& s = store_.state;
  if (s.Cash_in_Bank <= 0) return;
  const std::optional<int64_t> cash = CheckedAdd(s.Cash_in_Hand, s.Cash_in_Bank);
  if (!cash) return;
  s.Cash_in_Hand = *cash;
  s.Cash_in_Bank = 0;
  EmptyInputField();
  play_.ShowNotice("Total Bank Balance withdrawn!");
}

void BankBalance::EmptyInputField() {
  play_.Calculate(MonthStep::kCalculateInterestIncome);
  scene_.SetText(textField, "");
  BankPanelUI();
}

void BankBalance::BankPanelUI() {
  Scene& scene = scene_;
  scene.SetText(textField, "");
  scene.SetText(balance_, "$" + fmt::N0(store_.state.Cash_in_Bank));
}

void BankBalance::ChooseDirectDeposit(int32_t percent) {
  play_.DirectDepositPercent = percent;
  // Compared with the error after the write, so that one already standing, such as from reading
  // the settings at startup, is not announced again.
  const std::string before = settings_.LastError();
  settings_.SetInt(kSettingKey, percent);
  DDValue(1);
  // The share holds for this run either way; a choice that will not survive a restart is not kept quiet.
  if (settings_.LastError() != before && !settings_.LastError().empty())
    play_.ShowNotice("Your settings could not be saved.\nThe choice holds until the game closes.");
}

void BankBalance::DDValue(int32_t n) {
  const int32_t percent = play_.DirectDepositPercent;
  scene_.SetText(directdeposit, "Direct Deposit:  " + std::to_string(percent) + "%");
  if (n != 1) return;
  if (percent <= 0) {
    play_.ShowNotice("Direct deposit disabled!");
  } else {
    play_.ShowNotice(std::to_string(percent) + "% profit will be deposited \nin bank every month");
  }
}

std::span<const CommandOf<BankBalance>> BankBalance::Commands() {
  // Static storage keeps the table alive after the return, since the span only points at it.
  static constexpr CommandOf<BankBalance> kCommands[] = {
      {"BankBalance.DepositButton", &BankBalance::DepositButton},
      {"BankBalance.DepositAllButton", &BankBalance::DepositAllButton},
      {"BankBalance.WithdrawButton", &BankBalance::WithdrawButton},
      {"BankBalance.WithdrawAllButton", &BankBalance::WithdrawAllButton},
      {"BankBalance.DirectDeposit0", &BankBalance::DirectDeposit0},
      {"BankBalance.DirectDeposit10", &BankBalance::DirectDeposit10},
      {"BankBalance.DirectDeposit25", &BankBalance::DirectDeposit25},
      {"BankBalance.DirectDeposit50", &BankBalance::DirectDeposit50},
      {"BankBalance.EmptyInputField", &BankBalance::EmptyInputField},
  };
  return kCommands;
}

}  // namespace vantorel
