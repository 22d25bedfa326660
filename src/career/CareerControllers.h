#pragma once
// The career, everyday-life and home-choice controllers of one game, and their commands.

#include "career/CharityPanel.h"
#include "career/ClothesSelect.h"
#include "career/EducationAccepted.h"
#include "career/EducationSelect.h"
#include "career/FoodSelect.h"
#include "career/HealthFitnessPanel.h"
#include "career/JobAccepted.h"
#include "career/JobSelect.h"
#include "career/SocialMediaButtons.h"
#include "homes/HomeSelect.h"

namespace vantorel {

class Game;
class GameSystems;
class Scene;

class CareerControllers {
 public:
  // Checks that the layout holds every element these panels write; a missing one is a ContentError.
  explicit CareerControllers(Game& game);
  // Registers every command of these controllers ("JobSelect.ChangeJob", ...) with the game.
  void RegisterCommands();
  // Registers the controllers' fields for the console ("CharityPanel.price", "JobAccepted.num").
  void RegisterFields();

  JobSelect jobSelect;
  JobAccepted jobAccepted;
  EducationSelect educationSelect;
  EducationAccepted educationAccepted;
  FoodSelect foodSelect;
  ClothesSelect clothesSelect;
  HealthFitnessPanel healthFitness;
  CharityPanel charity;  // the Charity panel's opener clears it: charity.EmptyInputField()
  SocialMediaButtons socialMedia;
  HomeSelect homeSelect;

 private:
  Game& game_;
};

// The layout check that CareerControllers runs, for tests and tools.
void CheckCareerLayout(const Scene& scene, const GameSystems& catalogue);

}  // namespace vantorel
