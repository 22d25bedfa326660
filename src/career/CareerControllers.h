#pragma once
// The career and everyday-life module: jobs, courses, food, clothes, health and gym, charity, social media.

#include <memory>

#include "career/CareerChanges.h"
#include "career/CareerPanels.h"
#include "career/CharityPanel.h"
#include "career/ClothesSelect.h"
#include "career/EducationAccepted.h"
#include "career/EducationSelect.h"
#include "career/FoodSelect.h"
#include "career/HealthFitnessPanel.h"
#include "career/JobAccepted.h"
#include "career/JobSelect.h"
#include "career/SocialMediaButtons.h"
#include "engine/Module.h"

namespace vantorel {

class GameSystems;
class Scene;

class CareerControllers : public Module {
 public:
  // Checks that the layout holds every element these panels write; a missing one is a ContentError.
  explicit CareerControllers(const ModuleServices& services);
  // Registers every command, field and panel refresh of these controllers.
  void Register(Registrar& registrar);

  CareerPanels panels;
  CareerChanges changes;
  JobSelect jobSelect;
  JobAccepted jobAccepted;
  EducationSelect educationSelect;
  EducationAccepted educationAccepted;
  FoodSelect foodSelect;
  ClothesSelect clothesSelect;
  HealthFitnessPanel healthFitness;
  CharityPanel charity;  // the Charity panel's opener clears it: charity.EmptyInputField()
  SocialMediaButtons socialMedia;

 private:
  Scene& scene_;
};

std::unique_ptr<Module> CreateCareerModule(const ModuleServices& services, Registrar& registrar);

// The layout check that CareerControllers runs, for tests and tools.
void CheckCareerLayout(const Scene& scene, const GameSystems& catalogue);

}  // namespace vantorel
