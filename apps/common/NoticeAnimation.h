#pragma once
// The notice's animation: drops in from above and fades in, holds, fades out. Each "NoticeAnimOn" trigger
// restarts it. The month-end card plays beside it on "MonthEndOn", for longer. Both only change how things
// look; they run on the screen's own clock and never touch the game.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Scene.h"

namespace vantorel::ui {

class NoticeAnimation {
 public:
  static constexpr std::string_view kTrigger = "NoticeAnimOn";
  static constexpr const char* kElementId = "GamePlay.anim";  // where the layout puts the notice
  static constexpr float kFadeIn = 0.25f;
  static constexpr float kHold = 2.5f;
  static constexpr float kFadeOut = 0.45f;
  static constexpr float kSlide = 40;  // canvas units it drops while fading in

  // The month-end card: long enough to read its three lines, and never in the way of a tap.
  static constexpr std::string_view kMonthEndTrigger = "MonthEndOn";
  static constexpr float kMonthEndFadeIn = 0.2f;
  static constexpr float kMonthEndHold = 3.0f;
  static constexpr float kMonthEndFadeOut = 0.5f;

  // `target` is the element the notice plays on (kNone when the layout has none yet); it is drawn only while
  // the animation plays.
  explicit NoticeAnimation(Scene::Handle target = Scene::kNone) : notice_{target} {}

  // Takes the triggers of a frame; those for other animations are ignored.
  void Take(const std::vector<std::pair<Scene::Handle, std::string>>& triggers);
  void Advance(float seconds);

  Scene::Handle Target() const { return notice_.target; }
  bool Playing() const { return notice_.playing; }
  float Opacity() const;  // 0 when not playing
  float OffsetY() const;  // canvas units from the resting place (negative: above it)
  float Elapsed() const { return notice_.t; }

  Scene::Handle MonthEndTarget() const { return monthEnd_.target; }
  bool MonthEndPlaying() const { return monthEnd_.playing; }
  float MonthEndOpacity() const;
  float MonthEndElapsed() const { return monthEnd_.t; }

 private:
  struct Track {
    Scene::Handle target = Scene::kNone;
    bool playing = false;
    float t = 0;
  };
  static void Step(Track& track, float seconds, float length);
  static float Fade(const Track& track, float in, float hold, float out);

  Track notice_;
  Track monthEnd_;
};

}  // namespace vantorel::ui

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
