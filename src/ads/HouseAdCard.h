#pragma once
// The full-screen card on which the game's own ad service shows a placement: a tip about the game and a
// countdown; the player collects at the end or skips.

#include <span>

#include "engine/Commands.h"
#include "platform/Scene.h"

namespace vantorel {

class AdService;

class HouseAdCard {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<HouseAdCard>> Commands();

  // Binds the card's elements; a layout without one is a ContentError.
  HouseAdCard(Scene& scene, AdService& service);

  // Follows the service: shows the card while a placement shows, counts it down, hides it after.
  void Frame(float seconds);
  // Frame time until the countdown's text next changes; infinity when no countdown runs.
  double SecondsUntilChange() const;
  void Skip();
  void Close();  // collects once the countdown is over

 private:
  void Sync();
  Scene& scene_;
  AdService& service_;
  Scene::Handle card_, kind_, tip_, countdown_, skip_, close_;
  bool shown_ = false;
  float left_ = 0;
};

}  // namespace vantorel
