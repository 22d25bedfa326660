/*
 * Runs two independent tracks, one for the notice and one for the month-end card, each with a
 * clock that Take sets to zero and Advance moves on. Opacity and offset are computed from that
 * clock when asked, so there is no other state to keep in step. A finished track keeps its target
 * but reports opacity 0.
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
    if (handle == Scene::kNone) continue;
    Track* track = name == kTrigger ? &notice_ : name == kMonthEndTrigger ? &monthEnd_ : nullptr;
    if (!track) continue;
    track->target = handle;
    track->playing = true;
    track->t = 0;
  }
}

void NoticeAnimation::Step(Track& track, float seconds, float length) {
  if (!track.playing || !(seconds > 0)) return;
  // Ten seconds outlast both animations, 3.2 s and 3.7 s, so the cap cuts neither short.
  track.t += std::min(seconds, 10.0f);
  if (track.t >= length) {
    track.playing = false;
    track.t = 0;
  }
}

void NoticeAnimation::Advance(float seconds) {
  Step(notice_, seconds, kFadeIn + kHold + kFadeOut);
  Step(monthEnd_, seconds, kMonthEndFadeIn + kMonthEndHold + kMonthEndFadeOut);
}

float NoticeAnimation::Fade(const Track& track, float in, float hold, float out) {
  if (!track.playing) return 0;
  if (track.t < in) return EaseOutCubic(track.t / in);
  if (track.t < in + hold) return 1;
  return std::clamp(1 - (track.t - in - hold) / out, 0.0f, 1.0f);
}

float NoticeAnimation::Opacity() const { return Fade(notice_, kFadeIn, kHold, kFadeOut); }

float NoticeAnimation::MonthEndOpacity() const {
  return Fade(monthEnd_, kMonthEndFadeIn, kMonthEndHold, kMonthEndFadeOut);
}

float NoticeAnimation::OffsetY() const {
  if (!notice_.playing || notice_.t >= kFadeIn) return 0;
  // Halfway through the fade-in the ease gives 0.875, which leaves the notice 5 units above its
  // place.
  return -kSlide * (1 - EaseOutCubic(notice_.t / kFadeIn));
}

}  // namespace vantorel::ui
