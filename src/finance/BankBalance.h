#pragma once
// The bank: moves money between cash in hand and the bank balance, and keeps the direct-deposit share in the
// settings store. One for the whole game; the number pad and the Bank panel's refresh use it.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
#include "platform/Scene.h"

namespace vantorel {

class Scene;

class GameSaveLoad;

class GamePlay;
class SettingsStore;

class BankBalance {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<BankBalance>> Commands();

  // Binds the amount, direct-deposit and balance labels (a layout without them is a ContentError), reads the
  // direct-deposit share from the settings and shows it.
  BankBalance(const ModuleServices& services, SettingsStore& settings);

  Scene::Handle textField;      // the amount being typed, digits only; empty when none
  Scene::Handle directdeposit;  // "Direct Deposit:  25%"

  void DepositButton();
  void DepositAllButton();
  void WithdrawButton();
  void WithdrawAllButton();
  void DirectDeposit0() { ChooseDirectDeposit(0); }
  void DirectDeposit10() { ChooseDirectDeposit(10); }
  void DirectDeposit25() { ChooseDirectDeposit(25); }
  void DirectDeposit50() { ChooseDirectDeposit(50); }
  // Shows the share on its label; with n = 1 also as a notice.
  void DDValue(int32_t n);
  // After a transfer: the interest follows the new balance, the amount is cleared, the panel refreshed.
  void EmptyInputField();
  // The Bank panel's refresh.
  void BankPanelUI();

  // The share a stored setting stands for: 0 to 100 as stored, anything else 0.
  static int32_t DirectDepositShare(int32_t stored);

 private:
  // The typed amount, or nothing when none is typed or it does not fit 64 bits.
  std::optional<int64_t> TypedAmount() const;
  void ChooseDirectDeposit(int32_t percent);
  GamePlay& play_;
  GameSaveLoad& store_;
  Scene& scene_;
  SettingsStore& settings_;
  Scene::Handle balance_;
};

}  // namespace vantorel
