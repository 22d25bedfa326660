#include "career/CareerControllers.h"

#include <algorithm>
#include <string>

#include "career/CareerIds.h"
#include "career/JobRequirements.h"
#include "game/Game.h"
#include "platform/Errors.h"

namespace vantorel {

namespace {

using namespace career_ids;

void RequireComponentOnButton(const Scene& scene, std::string_view className) {
  const Component* c = scene.FindComponent(className);
  if (!c || c->element < 0 || scene.Get(c->element).kind != ElementKind::Button)
    throw ContentError("layout: the component " + std::string(className) + " must sit on a button");
}

// The component's num as a console field, found afresh each time: list rows may be copied later, which moves
// the components.
FieldRegistry::Field ComponentNum(Scene& scene, std::string className) {
  FieldRegistry::Field f;
  f.get = [&scene, className] {
    const Component* c = scene.FindComponent(className);
    return c ? nlohmann::json(c->num) : nlohmann::json(nullptr);
  };
  f.set = [&scene, className](const nlohmann::json& j) -> std::string {
    for (Component& c : scene.Components()) {
      if (c.className != className) continue;
      int32_t v = 0;
      std::string err = json_value::FromJson(j, v);
      if (err.empty()) c.num = v;
      return err;
    }
    return "no " + className + " in the layout";
  };
  return f;
}

// The layout is checked before any controller binds to it.
GamePlay& CheckedPlay(Game& game) {
  CheckCareerLayout(game.scene, game.catalogue);
  return game.play;
}

}  // namespace

void CheckCareerLayout(const Scene& scene, const GameSystems& cat) {
  for (std::string_view id : {kJobLabel, kJobSalary, kReqTitle, kReqSalary, kCourseLabel, kCourseFee, kCourseRemaining,
                              kCourseNoticeTitle, kCourseNoticeBody, kFoodLabel, kFoodCost, kClothesLabel,
                              kClothesCost, kFollowerLabel, kHomeLabel, kHomeRent})
    scene.Require(id, ElementKind::Label);
  scene.Require(kCharityAmount, ElementKind::InputField);

  size_t longest = 1;  // "No requirements" takes a row too
  for (const std::string& text : cat.Main_Req_Jobs) longest = std::max(longest, ParseRequirements(text).size());
  size_t rows = 0;
  while (scene.Find(RowId(kReqRowPrefix, static_cast<int>(rows))) != Scene::kNone) {
    const int k = static_cast<int>(rows++);
    scene.Require(RowId(kReqRowPrefix, k, "Icon"), ElementKind::Image);
    scene.Require(RowId(kReqRowPrefix, k, "Label"), ElementKind::Label);
  }
  if (rows < longest) {
    throw ContentError("layout: the Jobs requirement panel has " + std::to_string(rows) +
                       " rows (" + std::string(kReqRowPrefix) + "0 ...), but a job has " + std::to_string(longest) +
                       " requirements");
  }

  for (size_t c = 0; c < cat.Names_Courses.size(); ++c)
    if (scene.Find(RowId(kCourseRowPrefix, static_cast<int>(c))) != Scene::kNone)
      scene.Require(RowId(kCourseRowPrefix, static_cast<int>(c), "Status"), ElementKind::Label);
  if (scene.Find(RowId(kCourseRowPrefix, static_cast<int>(cat.Names_Courses.size()))) != Scene::kNone)
    throw ContentError("layout: the Education panel has more course rows than there are courses");

  for (size_t h = 0; h < cat.Names_Home.size(); ++h) {
    const int row = static_cast<int>(h);
    scene.Require(RowId(kHomeRowPrefix, row, "Line1"), ElementKind::Label);
    scene.Require(RowId(kHomeRowPrefix, row, "Line2"), ElementKind::Label);
    scene.Require(RowId(kHomeRowPrefix, row, "LiveButton"), ElementKind::Button);
    scene.Require(RowId(kHomeRowPrefix, row, "TradeButton"), ElementKind::Button);
  }
  RequireComponentOnButton(scene, "JobAccepted");
  RequireComponentOnButton(scene, "EducationAccepted");
}

CareerControllers::CareerControllers(Game& game)
    : jobSelect(CheckedPlay(game)),
      jobAccepted(game.play),
      educationSelect(game.play),
      educationAccepted(game.play),
      foodSelect(game.play),
      clothesSelect(game.play),
      healthFitness(game.play),
      charity(game.play),
      socialMedia(game.play),
      homeSelect(game.play),
      game_(game) {}

void CareerControllers::RegisterCommands() {
  CommandRegistry& commands = game_.commands;
  // A row's command acts on the row's num; invoked with no row there is nothing to act on.
  auto row = [&commands](const char* name, auto op) {
    commands.Add(name, [op](const Component* c) {
      if (c) op(c->num);
    });
  };
  auto single = [&commands](const char* name, auto op) { commands.Add(name, [op](const Component*) { op(); }); };

  row("JobSelect.ChangeJob", [this](int num) { jobSelect.ChangeJob(num); });
  row("JobAccepted.NewJobStarted", [this](int num) { jobAccepted.NewJobStarted(num); });
  row("EducationSelect.StartCourse", [this](int num) { educationSelect.StartCourse(num); });
  row("EducationAccepted.NewCourseStarted", [this](int num) { educationAccepted.NewCourseStarted(num); });
  row("FoodSelect.FoodButton", [this](int num) { foodSelect.FoodButton(num); });
  row("ClothesSelect.ClothesButton", [this](int num) { clothesSelect.ClothesButton(num); });
  row("SocialMediaButtons.SelectPicsUpload", [this](int num) { socialMedia.SelectPicsUpload(num); });
  row("SocialMediaButtons.SelectVideosUpload", [this](int num) { socialMedia.SelectVideosUpload(num); });
  row("HomeSelect.HomeRentLive", [this](int num) { homeSelect.HomeRentLive(num); });

  single("HealthFitnessPanel.HealthBuy", [this] { healthFitness.HealthBuy(); });
  single("HealthFitnessPanel.HealthCancel", [this] { healthFitness.HealthCancel(); });
  single("HealthFitnessPanel.GymBuy", [this] { healthFitness.GymBuy(); });
  single("HealthFitnessPanel.GymCancel", [this] { healthFitness.GymCancel(); });
  single("CharityPanel.Donate10", [this] { charity.Donate10(); });
  single("CharityPanel.Donate20", [this] { charity.Donate20(); });
  single("CharityPanel.Donate25", [this] { charity.Donate25(); });
  single("CharityPanel.Donate50", [this] { charity.Donate50(); });
  single("CharityPanel.DonateButton", [this] { charity.DonateButton(); });
  single("CharityPanel.EmptyInputField", [this] { charity.EmptyInputField(); });

  // GamePlay's career operations. The screens may have registered the refreshes already, as openers' steps.
  GamePlay& play = game_.play;
  auto gameplay = [&commands, &play](const char* name, void (GamePlay::*op)()) {
    if (!commands.Has(name)) commands.Add(name, [&play, op](const Component*) { (play.*op)(); });
  };
  gameplay("GamePlay.QuitCurrentJob", &GamePlay::QuitCurrentJob);
  gameplay("GamePlay.QuitCourse", &GamePlay::QuitCourse);
  gameplay("GamePlay.JobPanelUI", &GamePlay::JobPanelUI);
  gameplay("GamePlay.EducationPanelUI", &GamePlay::EducationPanelUI);
  gameplay("GamePlay.FoodPanelUI", &GamePlay::FoodPanelUI);
  gameplay("GamePlay.ClothesPanelUI", &GamePlay::ClothesPanelUI);
  gameplay("GamePlay.SocialMediaPanelUI", &GamePlay::SocialMediaPanelUI);
  gameplay("GamePlay.HomePanelUI", &GamePlay::HomePanelUI);
}

void CareerControllers::RegisterFields() {
  game_.fields.Add("CharityPanel.price", FieldRegistry::Bind(charity.price));
  game_.fields.Add("JobAccepted.num", ComponentNum(game_.scene, "JobAccepted"));
  game_.fields.Add("EducationAccepted.num", ComponentNum(game_.scene, "EducationAccepted"));
}

}  // namespace vantorel
