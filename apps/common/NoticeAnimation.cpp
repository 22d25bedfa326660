/*
 * Turns elapsed time into the opacity and vertical offset of one notice. A trigger sets the clock
 * back to zero, frame time moves it on, and the getters compute their values from it without
 * changing any state.
 */
#include "NoticeAnimation.h"

#include <algorithm>
#include <cmath>

namespace vantorel::ui {

namespace {

float EaseOutCubic(float x) {
  const float u = 1 - std::clamp(x, 0.0f, 1.0f);
  return 1 - u * u * u;
}

}  // namespace

void NoticeAnimation::Take(const std::vector<std::pair<Scene::Handle, std::string>>& triggers) {
  for (const auto& [handle, name] : triggers) {
    if (name != kTrigger || handle == Scene::kNone) continue;
    target_ = handle;
    playing_ = true;
    t_ = 0;
  }
}

void NoticeAnimation::Advance(float seconds) {
  // The negated comparison also turns away a NaN step, which would otherwise stay in the clock.
  if (!playing_ || !(seconds > 0)) return;
  t_ += std::min(seconds, 10.0f);
  if (t_ >= kFadeIn + kHold + kFadeOut) {
    playing_ = false;
    t_ = 0;
  }
}

float NoticeAnimation::Opacity() const {
  if (!playing_) return 0;
  if (t_ < kFadeIn) return EaseOutCubic(t_ / kFadeIn);
  if (t_ < kFadeIn + kHold) return 1;
  return std::clamp(1 - (t_ - kFadeIn - kHold) / kFadeOut, 0.0f, 1.0f);
}

float NoticeAnimation::OffsetY() const {
  if (!playing_ || t_ >= kFadeIn) return 0;
  return kSlide * (1 - EaseOutCubic(t_ / kFadeIn));
}

}  // namespace vantorel::ui
