#pragma once
#include "engine/Services.h"
// The refreshes of the Jobs, Education, Food, Clothes and Social media panels ("GamePlay.JobPanelUI", ...).

namespace vantorel {

class GameSaveLoad;

class GamePlay;
class GameSystems;
class Scene;

class CareerPanels {
 public:
  explicit CareerPanels(const ModuleServices& services);

  void JobPanelUI();
  void EducationPanelUI();
  void FoodPanelUI();
  void ClothesPanelUI();
  void SocialMediaPanelUI();

 private:
  GamePlay& play_;
  GameSaveLoad& store_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
