#pragma once
// The Charity panel: a preset chooses a share of the cash in hand, the donate button gives it away and
// gains followers.

#include <cstdint>
#include <span>

#include "engine/Commands.h"
#include "engine/Services.h"
#include "platform/Scene.h"

namespace vantorel {

class RandomSource;

class Scene;

class GameSaveLoad;

class GamePlay;

class CharityPanel {
 public:
  // Its commands, by the names buttons bind.
  static std::span<const CommandOf<CharityPanel>> Commands();

  // Binds the amount field "CharityPanel.textField"; a layout without it is a ContentError.
  explicit CharityPanel(const ModuleServices& services);

  Scene::Handle textField;  // shows the chosen amount
  int64_t price = 0;        // the chosen amount

  void Donate10();
  void Donate20();
  void Donate25();
  void Donate50();
  void DonateButton();
  // Forgets the chosen amount; also run when the panel opens.
  void EmptyInputField();

 private:
  void Choose(int64_t amount);
  GamePlay& play_;
  GameSaveLoad& store_;
  Scene& scene_;
  RandomSource& random_;
};

}  // namespace vantorel
