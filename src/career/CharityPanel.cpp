/*
 * Gives away a share of the cash in hand in two steps. A preset works out the amount from the cash
 * at that moment and keeps it in price while the amount field shows it. The donate button then
 * moves that amount from cash to the charity total, adds followers and clears the choice; it does
 * not work the share out again.
 */
#include "career/CharityPanel.h"

#include <string>

#include "career/CareerIds.h"
#include "engine/GamePlay.h"
#include "engine/Module.h"
#include "platform/Arith.h"
#include "platform/NumberFormat.h"

namespace vantorel {

CharityPanel::CharityPanel(const ModuleServices& services)
    : textField(services.scene.Require(career_ids::kCharityAmount, ElementKind::InputField)),
      play_(services.engine),
      store_(services.store),
      scene_(services.scene),
      random_(services.random) {}

void CharityPanel::Choose(int64_t amount) {
  price = amount;
  scene_.SetText(textField, fmt::N0(price));
}

// Whole-number division drops the remainder: with 1,059 in hand the four presets choose 105, 211,
// 264 and 529. With less than 10 in hand this one chooses 0, which the donate button ignores.
void CharityPanel::Donate10() { Choose(store_.state.Cash_in_Hand / 10); }
void CharityPanel::Donate20() { Choose(store_.state.Cash_in_Hand / 5); }
void CharityPanel::Donate25() { Choose(store_.state.Cash_in_Hand / 4); }
void CharityPanel::Donate50() { Choose(store_.state.Cash_in_Hand / 2); }

void CharityPanel::DonateButton() {
  SavedState& s = store_.state;
  if (price <= 0) return;
  // The cash may have been spent since the preset; the amount stays chosen.
  if (s.Cash_in_Hand < price) return;
  s.Cash_in_Hand = Sub64(s.Cash_in_Hand, price);
  s.Charity = Add64(s.Charity, price);
  // The gain is 1 to 5 percent of the gift, so 10,000 brings roughly 100 to 500 followers.
  const float draw = random_.Range(0.01f, 0.05f);
  // A gift large enough for a gain past 32 bits saturates: neither the gain nor the count may turn negative.
  const int32_t gained = SaturateToInt32(static_cast<float>(price) * draw);
  s.Followers = SaturatingAdd32(s.Followers, gained);
  const std::string message = "$" + std::to_string(price) + " donated for charity purposes!\nGained " +
                              std::to_string(gained) + " followers.";
  play_.ShowNotice(message);
  play_.RecordHistoryItem(message);
  // Comes last because the message above needs price; with it back at 0, a second press gives
  // nothing away.
  EmptyInputField();
}

void CharityPanel::EmptyInputField() {
  scene_.SetText(textField, "");
  price = 0;
}

std::span<const CommandOf<CharityPanel>> CharityPanel::Commands() {
  static constexpr CommandOf<CharityPanel> kCommands[] = {
      {"CharityPanel.Donate10", &CharityPanel::Donate10},
      {"CharityPanel.Donate20", &CharityPanel::Donate20},
      {"CharityPanel.Donate25", &CharityPanel::Donate25},
      {"CharityPanel.Donate50", &CharityPanel::Donate50},
      {"CharityPanel.DonateButton", &CharityPanel::DonateButton},
      {"CharityPanel.EmptyInputField", &CharityPanel::EmptyInputField},
  };
  return kCommands;
}

}  // namespace vantorel
