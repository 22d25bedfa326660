#include "finance/BankNumButtons.h"

#include "finance/BankBalance.h"
#include "platform/NumberFormat.h"
#include "platform/Scene.h"

namespace vantorel {

// No length limit: an amount too long for 64 bits is refused by the transfer, not by the pad.
void BankNumButtons::AddInputText(int32_t num) {
  Element& amount = scene_.Get(bank_.textField);
  amount.text += fmt::N0(num);
}

void BankNumButtons::DeleteInputText() {
  Element& amount = scene_.Get(bank_.textField);
  if (!amount.text.empty()) amount.text.pop_back();
}

std::span<const CommandOf<BankNumButtons>> BankNumButtons::Commands() {
  static constexpr CommandOf<BankNumButtons> kCommands[] = {
      {"BankNumButtons.AddInputText", &BankNumButtons::AddInputText},
      {"BankNumButtons.DeleteInputText", &BankNumButtons::DeleteInputText},
  };
  return kCommands;
}

}  // namespace vantorel
