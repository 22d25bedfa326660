#pragma once
// The notice's animation: slides up and fades in, holds, fades out. Each "NoticeAnimOn" trigger restarts it.
// It only changes how the notice looks; it runs on the screen's own clock and never touches the game.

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
  static constexpr float kSlide = 40;  // canvas units it rises while fading in

  // `target` is the element the notice plays on (kNone when the layout has none yet); it is drawn only while
  // the animation plays.
  explicit NoticeAnimation(Scene::Handle target = Scene::kNone) : target_(target) {}

  // Takes the triggers of a frame; those for other animations are ignored.
  void Take(const std::vector<std::pair<Scene::Handle, std::string>>& triggers);
  void Advance(float seconds);

  Scene::Handle Target() const { return target_; }
  bool Playing() const { return playing_; }
  float Opacity() const;  // 0 when not playing
  float OffsetY() const;  // canvas units below the resting place
  float Elapsed() const { return t_; }

 private:
  Scene::Handle target_;
  bool playing_ = false;
  float t_ = 0;
};

}  // namespace vantorel::ui

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
