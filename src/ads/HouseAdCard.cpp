/*
 * Mirrors the ad service's current showing on a full-screen card. Each frame lowers the countdown,
 * then Sync compares the service with shown_ and opens, updates or hides the card. Skip and Close
 * end the showing at the service and let Sync hide the card, so the service decides what is
 * visible.
 */
#include "ads/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/AdService.h"

namespace vantorel {

HouseAdCard::HouseAdCard(Scene& scene, AdService& service)
    : scene_(scene),
      service_(service),
      card_(scene.Require("HouseAdCard", ElementKind::Panel)),
      kind_(scene.Require("HouseAdCard.Kind", ElementKind::Label)),
      tip_(scene.Require("HouseAdCard.Tip", ElementKind::Label)),
      countdown_(scene.Require("HouseAdCard.Countdown", ElementKind::Label)),
      skip_(scene.Require("HouseAdCard.SkipButton", ElementKind::Button)),
      close_(scene.Require("HouseAdCard.CloseButton", ElementKind::Button)) {}

void HouseAdCard::Frame(float seconds) {
  // Lowered before Sync, so a showing found in this frame starts with its full time. The last step
  // may go below zero; readers treat that as over.
  if (shown_ && left_ > 0) left_ -= seconds;
  Sync();
}

double HouseAdCard::SecondsUntilChange() const {
  // With 4.3 left the text says 5 and turns at 4, so the result is 0.3; with exactly 5 left it is
  // 1.
  if (!shown_ || !(left_ > 0)) return std::numeric_limits<double>::infinity();
  // The text shows the whole seconds left, rounded up: it turns as the countdown passes each whole second.
  return std::max(0.0, static_cast<double>(left_) - (std::ceil(static_cast<double>(left_)) - 1));
}

void HouseAdCard::Sync() {
  const AdShowing* showing = service_.CurrentShowing();
  if (!showing) {
    if (shown_) scene_.SetShown(card_, false);
    shown_ = false;
    return;
  }
  // Only on the change from hidden to shown; setting left_ on every frame would stop the countdown
  // from ever ending.
  if (!shown_) {
    shown_ = true;
    left_ = showing->seconds;
    scene_.SetShown(card_, true);
    scene_.SetText(kind_, showing->rewarded ? "Rewarded video" : "Advertisement");
    scene_.SetText(tip_, showing->tip);
  }
  const bool over = left_ <= 0;
  // Rounding up keeps 0.2 seconds reading as 1, so 0 is reached only when the countdown is over.
  const int secondsLeft = over ? 0 : static_cast<int>(std::ceil(left_));
  if (showing->rewarded) {
    scene_.SetText(countdown_, over ? "Reward ready" : "Reward in " + std::to_string(secondsLeft) + " s");
    scene_.SetText(close_, "Collect");
  } else {
    scene_.SetText(countdown_, over ? "" : "Closes in " + std::to_string(secondsLeft) + " s");
    scene_.SetText(close_, "Close");
  }
  scene_.SetInteractable(close_, over);
}

void HouseAdCard::Skip() {
  service_.EndShowing(AdResult::Skipped);
  Sync();
}

void HouseAdCard::Close() {
  // Repeats the button's lock for calls that come by command. The second test is needed because
  // left_ is also 0 before the first showing.
  if (left_ > 0 || !service_.CurrentShowing()) return;
  service_.EndShowing(AdResult::Completed);
  Sync();
}

std::span<const CommandOf<HouseAdCard>> HouseAdCard::Commands() {
  static constexpr CommandOf<HouseAdCard> kCommands[] = {
      {"HouseAdCard.Skip", &HouseAdCard::Skip},
      {"HouseAdCard.Close", &HouseAdCard::Close},
  };
  return kCommands;
}

}  // namespace vantorel
