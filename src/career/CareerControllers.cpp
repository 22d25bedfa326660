/*
 * Assembles the career and everyday-life module. Construction checks the layout before any
 * controller is built, Register then binds the controllers to command, panel and field names, and
 * CreateCareerModule finally hooks the marks to the frame. The taking and leaving of jobs and
 * courses goes through one shared CareerChanges object.
 */
#include "career/CareerControllers.h"

#include <algorithm>
#include <memory>
#include <string>

#include "career/CareerIds.h"
#include "career/CareerMarks.h"
#include "engine/ComponentFields.h"
#include "engine/GamePlay.h"
#include "engine/JobRequirements.h"
#include "platform/ComponentAccess.h"
#include "platform/Errors.h"
#include "state/GameSystems.h"

namespace vantorel {

namespace {

using namespace career_ids;

// The layout is checked before any controller binds to it.
GamePlay& CheckedPlay(const ModuleServices& services) {
  // Runs inside the initialiser of panels, the first member, so a faulty layout throws before the
  // other members exist.
  CheckCareerLayout(services.scene, services.catalogue);
  return services.engine;
}

}  // namespace

// Only reads the scene and the catalogue, and stops at the first mismatch. It ties the layout to
// the catalogue: adding a job with more requirements, or removing a course, can make an unchanged
// layout fail here.
void CheckCareerLayout(const Scene& scene, const GameSystems& cat) {
  for (std::string_view id : {kJobLabel, kJobSalary, kReqTitle, kReqSalary, kCourseLabel, kCourseFee,
                              kCourseRemaining, kCourseNoticeTitle, kCourseNoticeBody, kFoodLabel, kFoodCost,
                              kClothesLabel, kClothesCost, kFollowerLabel})
    scene.Require(id, ElementKind::Label);
  scene.Require(kCharityAmount, ElementKind::InputField);

  // The panel must fit the job with the most requirements: if jobs have 2, 4 and 3, four rows are
  // needed.
  size_t longest = 1;  // "No requirements" takes a row too
  for (const std::string& text : cat.Main_Req_Jobs)
    longest = std::max(longest, ParseRequirements(text).size());
  size_t rows = 0;
  // Counts rows from 0 up to the first missing id, so a gap ends the count: Row0, Row1 and Row3
  // give 2. Rows beyond the longest job are allowed, but they too need an icon and a label.
  while (scene.Find(RowId(kReqRowPrefix, static_cast<int>(rows))) != Scene::kNone) {
    const int k = static_cast<int>(rows++);
    scene.Require(RowId(kReqRowPrefix, k, "Icon"), ElementKind::Image);
    scene.Require(RowId(kReqRowPrefix, k, "Label"), ElementKind::Label);
  }
  if (rows < longest) {
    throw ContentError("layout: the Jobs requirement panel has " + std::to_string(rows) + " rows (" +
                       std::string(kReqRowPrefix) + "0 ...), but a job has " + std::to_string(longest) +
                       " requirements");
  }

  // A course may have no row, but a row that exists must have its status label.
  for (size_t c = 0; c < cat.Names_Courses.size(); ++c)
    if (scene.Find(RowId(kCourseRowPrefix, static_cast<int>(c))) != Scene::kNone)
      scene.Require(RowId(kCourseRowPrefix, static_cast<int>(c), "Status"), ElementKind::Label);
  // Probes only the first id past the end: with 12 courses, rows 0 to 11 are valid and row 12 is
  // an error.
  if (scene.Find(RowId(kCourseRowPrefix, static_cast<int>(cat.Names_Courses.size()))) != Scene::kNone)
    throw ContentError("layout: the Education panel has more course rows than there are courses");

  // Register binds a num field to each of these two components by the same name, so both are
  // required here.
  RequireComponentOnButton(scene, "JobAccepted");
  RequireComponentOnButton(scene, "EducationAccepted");
}

// The header's declaration order decides construction: panels comes first for the layout check,
// and changes must precede jobAccepted and educationAccepted, which are given a reference to it.
CareerControllers::CareerControllers(const ModuleServices& services)
    : panels(CheckedPlay(services)),
      changes(services.engine),
      jobSelect(services.engine),
      jobAccepted(changes),
      educationSelect(services.engine),
      educationAccepted(changes),
      foodSelect(services.engine),
      clothesSelect(services.engine),
      healthFitness(services.engine),
      charity(services.engine),
      socialMedia(services.engine),
      scene_(services.scene) {}

// The callbacks capture this, so the object must stay at its address and outlive their use. Row
// commands receive the number of the row they act on; plain commands receive nothing. The names
// are what buttons bind to, so renaming one here breaks the layouts that use it.
void CareerControllers::Register(Registrar& r) {
  r.RowCommand("JobSelect.ChangeJob", [this](int num) { jobSelect.ChangeJob(num); });
  r.RowCommand("JobAccepted.NewJobStarted", [this](int num) { jobAccepted.NewJobStarted(num); });
  r.RowCommand("EducationSelect.StartCourse", [this](int num) { educationSelect.StartCourse(num); });
  r.RowCommand("EducationAccepted.NewCourseStarted",
               [this](int num) { educationAccepted.NewCourseStarted(num); });
  r.RowCommand("FoodSelect.FoodButton", [this](int num) { foodSelect.FoodButton(num); });
  r.RowCommand("ClothesSelect.ClothesButton", [this](int num) { clothesSelect.ClothesButton(num); });
  r.RowCommand("SocialMediaButtons.SelectPicsUpload", [this](int num) { socialMedia.SelectPicsUpload(num); });
  r.RowCommand("SocialMediaButtons.SelectVideosUpload",
               [this](int num) { socialMedia.SelectVideosUpload(num); });

  r.Command("HealthFitnessPanel.HealthBuy", [this] { healthFitness.HealthBuy(); });
  r.Command("HealthFitnessPanel.HealthCancel", [this] { healthFitness.HealthCancel(); });
  r.Command("HealthFitnessPanel.GymBuy", [this] { healthFitness.GymBuy(); });
  r.Command("HealthFitnessPanel.GymCancel", [this] { healthFitness.GymCancel(); });
  r.Command("CharityPanel.Donate10", [this] { charity.Donate10(); });
  r.Command("CharityPanel.Donate20", [this] { charity.Donate20(); });
  r.Command("CharityPanel.Donate25", [this] { charity.Donate25(); });
  r.Command("CharityPanel.Donate50", [this] { charity.Donate50(); });
  r.Command("CharityPanel.DonateButton", [this] { charity.DonateButton(); });
  r.Command("CharityPanel.EmptyInputField", [this] { charity.EmptyInputField(); });
  r.Command("GamePlay.QuitCurrentJob", [this] { changes.QuitCurrentJob(); });
  r.Command("GamePlay.QuitCourse", [this] { changes.QuitCourse(); });

  // Each refresh is tied to a panel table entry, so RefreshPanel with that entry, as CareerChanges
  // calls it, leads to the function given here.
  r.PanelRefresh(panel::kJobs, "GamePlay.JobPanelUI", [this] { panels.JobPanelUI(); });
  r.PanelRefresh(panel::kEducation, "GamePlay.EducationPanelUI", [this] { panels.EducationPanelUI(); });
  r.PanelRefresh(panel::kFood, "GamePlay.FoodPanelUI", [this] { panels.FoodPanelUI(); });
  r.PanelRefresh(panel::kClothes, "GamePlay.ClothesPanelUI", [this] { panels.ClothesPanelUI(); });
  r.PanelRefresh(panel::kSocialMedia, "GamePlay.SocialMediaPanelUI", [this] { panels.SocialMediaPanelUI(); });
  // The Charity panel opens with no amount chosen.
  r.PanelRefresh(panel::kCharity, [this] { charity.EmptyInputField(); });

  // price is bound straight to the controller's member, while the two num fields below are reached
  // through the scene's components.
  r.Field("CharityPanel.price", FieldRegistry::Bind(charity.price));
  r.Field("JobAccepted.num", ComponentNum(scene_, "JobAccepted"));
  r.Field("EducationAccepted.num", ComponentNum(scene_, "EducationAccepted"));
}

std::unique_ptr<Module> CreateCareerModule(const ModuleServices& services, Registrar& registrar) {
  registrar.BeginModule("career");
  // The constructor may throw on a bad layout; nothing has been registered for these controllers
  // by then, beyond the module's name.
  auto module = std::make_unique<CareerControllers>(services);
  module->Register(registrar);
  // Not a member of the module: the frame callback holds its own copy of the shared pointer, which
  // keeps the marks alive after this function returns.
  auto marks = std::make_shared<CareerMarks>(services.engine, services.store, services.catalogue, services.scene);
  // Refreshing on each frame means that code changing a job, course or membership needn't tell the
  // marks.
  services.engine.OnFrame([marks](float) { marks->Refresh(); });
  return module;
}

}  // namespace vantorel
