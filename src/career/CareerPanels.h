#pragma once
// The refreshes of the Jobs, Education, Food, Clothes and Social media panels ("GamePlay.JobPanelUI", ...).

namespace vantorel {

class GamePlay;
class GameSystems;
class Scene;

class CareerPanels {
 public:
  explicit CareerPanels(GamePlay& play);

  void JobPanelUI();
  void EducationPanelUI();
  void FoodPanelUI();
  void ClothesPanelUI();
  void SocialMediaPanelUI();

 private:
  GamePlay& play_;
  const GameSystems& cat_;
  Scene& scene_;
};

}  // namespace vantorel
