// The career and home panels of the real layout against the catalogue and the commands the game registers.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ScratchDir.h"
#include "career/CareerControllers.h"
#include "game/Game.h"
#include "homes/HomesModule.h"
#include "platform/Errors.h"
#include "platform/Layout.h"
#include "platform/NumberFormat.h"
#include "state/CatalogueLoader.h"

namespace vantorel::testing {
namespace {

// Holds the shipped layout against the shipped catalogue, both read from the content directory
// fixed at build time. One test walks the catalogue rows and looks up the element for each by an
// id built from its index, another walks the panels for close buttons and unregistered commands,
// and the last damages the layout to see that the layout checks name what is gone. The fixture
// loads its own scene and catalogue for each test, so damage done in one cannot reach the next.
const std::filesystem::path kContent = VANTOREL_CONTENT_DIR;

class CareerLayout : public ::testing::Test {
 protected:
  Scene scene = LoadLayout(kContent / "layout.json");
  GameSystems cat = LoadCatalogue(kContent / "catalogue.json");

  // A missing id records a failure and yields a blank element, so the caller's comparisons still
  // run and the remaining rows are still reported. The reference otherwise points into the scene
  // and must not be kept across a reload of it.
  const Element& Get(const std::string& id) {
    const Scene::Handle h = scene.Find(id);
    EXPECT_NE(h, Scene::kNone) << id;
    static const Element missing;
    return h == Scene::kNone ? missing : scene.Get(h);
  }
  // The class and num of the component on an element, as "Class/num".
  std::string ComponentOf(const std::string& id) {
    const Element& e = Get(id);
    // A negative index marks an element without a component; it has to be caught before the cast
    // to size_t, which would turn it into a huge index.
    if (e.component < 0) return "none";
    const Component& c = scene.Components()[static_cast<size_t>(e.component)];
    return c.className + "/" + std::to_string(c.num);
  }
  size_t CountComponents(const std::string& className) {
    size_t n = 0;
    for (const Component& c : scene.Components()) n += c.className == className;
    return n;
  }
  // Turns the exception of a failed check into its message, with an empty string for a layout that
  // passes. The career check runs first, so its error hides one in the home panel.
  std::string CheckError() {
    try {
      CheckCareerLayout(scene, cat);
      CheckHomeLayout(scene, cat);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(CareerLayout, EveryRowCarriesItsCatalogueRowsNameAndIndex) {
  EXPECT_EQ(CheckError(), "");
  // The counts are compared before the loop because the loop only visits catalogue rows: a surplus
  // row in the layout would otherwise go unnoticed.
  ASSERT_EQ(CountComponents("JobSelect"), cat.Names_Jobs.size());
  for (size_t j = 0; j < cat.Names_Jobs.size(); ++j) {
    const std::string id = "JobsPanel.Job" + std::to_string(j);
    EXPECT_EQ(Get(id).text, cat.Names_Jobs[j]) << id;
    EXPECT_EQ(Get(id).command, "JobSelect.ChangeJob") << id;
    EXPECT_EQ(ComponentOf(id), "JobSelect/" + std::to_string(j));
  }
  ASSERT_EQ(CountComponents("EducationSelect"), cat.Names_Courses.size());
  for (size_t c = 0; c < cat.Names_Courses.size(); ++c) {
    const std::string id = "EducationPanel.Course" + std::to_string(c);
    EXPECT_EQ(Get(id + ".Name").text, cat.Names_Courses[c]) << id;
    EXPECT_EQ(Get(id).command, "EducationSelect.StartCourse") << id;
    EXPECT_EQ(ComponentOf(id), "EducationSelect/" + std::to_string(c));
  }
  // Food and clothes rows share one shape, so a single loop serves both. The members are
  // references into the fixture's catalogue, not copies.
  const struct {
    const char* prefix;
    const char* className;
    const char* command;
    const std::vector<std::string>& names;
    const std::vector<int32_t>& amounts;
    const std::vector<int32_t>& followers;
  } shops[] = {
      {"FoodPanel.Food", "FoodSelect", "FoodSelect.FoodButton", cat.Names_Food, cat.Food_Amount,
       cat.Food_Followers},
      {"ClothesPanel.Clothes", "ClothesSelect", "ClothesSelect.ClothesButton", cat.Names_Clothes,
       cat.Clothes_Amount, cat.Clothes_Followers},
  };
  for (const auto& shop : shops) {
    ASSERT_EQ(CountComponents(shop.className), shop.names.size()) << shop.className;
    for (size_t i = 0; i < shop.names.size(); ++i) {
      const std::string id = shop.prefix + std::to_string(i);
      EXPECT_EQ(Get(id + ".Name").text, shop.names[i]) << id;
      // The layout holds this text ready-made, so a price or follower number changed in the
      // catalogue alone fails here.
      EXPECT_EQ(Get(id + ".Info").text,
                "$" + fmt::N0(shop.amounts[i]) + " / month, +" + fmt::N0(shop.followers[i]) + " followers")
          << id;
      EXPECT_EQ(Get(id).command, shop.command) << id;
      EXPECT_EQ(ComponentOf(id), shop.className + std::string("/") + std::to_string(i));
    }
  }
  // Each home has two buttons, one to live there and one to trade, and both components carry the
  // home's index; hence twice as many components as homes.
  ASSERT_EQ(CountComponents("HomeSelect"), 2 * cat.Names_Home.size());
  for (size_t h = 0; h < cat.Names_Home.size(); ++h) {
    const std::string id = "HomePanel.Home" + std::to_string(h);
    EXPECT_EQ(Get(id + ".Name").text, cat.Names_Home[h]) << id;
    EXPECT_EQ(Get(id + ".LiveButton").command, "HomeSelect.HomeRentLive") << id;
    EXPECT_EQ(Get(id + ".TradeButton").command, "HomeSelect.HomeBuySell") << id;
    EXPECT_EQ(ComponentOf(id + ".LiveButton"), "HomeSelect/" + std::to_string(h));
    EXPECT_EQ(ComponentOf(id + ".TradeButton"), "HomeSelect/" + std::to_string(h));
  }
  EXPECT_EQ(ComponentOf("JobsReqPanel.AcceptButton"), "JobAccepted/0");
  EXPECT_EQ(ComponentOf("EducationNoticePanel.AcceptButton"), "EducationAccepted/0");
  EXPECT_TRUE(Get("CharityPanel.textField").digitsOnly);
}

TEST_F(CareerLayout, EachPanelHasACloseButtonAndEveryBoundCommandIsRegistered) {
  // Declared before the game so that it is destroyed after it: the game's data and config
  // directories lie inside.
  ScratchDir dir;
  GameOptions options;
  options.dataDir = dir / "data";
  options.configDir = dir / "config";
  Game game(options);
  // Buying and selling homes is built beside the Home buy panel.
  const std::set<std::string> builtElsewhere = {};
  // Commands that count as a way out of a panel. Opening the shop or business panel is among them,
  // since a panel may lead back there instead of closing everything.
  const std::set<std::string> closers = {"GamePlay.AllPanelsOff",
                                         "GamePlay.ShopPanelOn",
                                         "GamePlay.BusinessPanelOn",
                                         "GamePlay.JobsReqPanelOff",
                                         "GamePlay.EducationNoticePanelOff",
                                         "GamePlay.HealthPanelOff",
                                         "GamePlay.CharityPanelOff"};
  for (int index : {4, 5, 6, 7, 8, 9, 11, 31, 32, 33}) {
    const Scene::Handle panel = scene.panels.at(static_cast<size_t>(index));
    int closeButtons = 0;
    // Depth-first walk with an explicit stack, starting with the panel itself. The element
    // reference points into the scene, so growing the stack does not invalidate it.
    std::vector<Scene::Handle> todo = {panel};
    while (!todo.empty()) {
      const Element& e = scene.Get(todo.back());
      todo.pop_back();
      todo.insert(todo.end(), e.children.begin(), e.children.end());
      if (e.command.empty()) continue;
      closeButtons += closers.count(e.command) != 0;
      if (!builtElsewhere.count(e.command)) {
        EXPECT_TRUE(game.commands.Has(e.command)) << e.id << " runs " << e.command;
      }
    }
    EXPECT_GE(closeButtons, 1) << scene.Get(panel).id;
  }
}

TEST_F(CareerLayout, AMissingElementIsNamedWhenTheControllersAreCreated) {
  const struct {
    const char* rename;
    std::vector<std::string> mentions;
  } cases[] = {
      {"JobsReqPanel.Row3", {"3 rows", "4 requirements"}},
      {"JobsReqPanel.Row1.Icon", {"JobsReqPanel.Row1.Icon"}},
      {"HomePanel.Home7.Line2", {"HomePanel.Home7.Line2"}},
      {"CharityPanel.textField", {"CharityPanel.textField"}},
      {"EducationPanel.Fee", {"EducationPanel.Fee"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rename);
    // Reloaded for each case, because the damage of the case before would otherwise still be there
    // and could be the one reported.
    scene = LoadLayout(kContent / "layout.json");
    ASSERT_TRUE(scene.Rename(scene.Find(c.rename), "Gone"));
    const std::string error = CheckError();
    ASSERT_FALSE(error.empty());
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
  scene = LoadLayout(kContent / "layout.json");
  // Here the element stays and only its component's class changes, so the check must look for the
  // component as well as for ids.
  for (Component& comp : scene.Components())
    if (comp.className == "JobAccepted") comp.className = "Nothing";
  EXPECT_NE(CheckError().find("JobAccepted"), std::string::npos);
}

}  // namespace
}  // namespace vantorel::testing
