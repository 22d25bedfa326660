// The shop panels of the real layout against the catalogue, and the layout faults the shops refuse at start.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Layout.h"
#include "possessions/PossessionsModule.h"
#include "state/CatalogueLoader.h"

namespace vantorel::testing {
namespace {

// Loads the real layout and catalogue from the content directory fixed at build time and checks
// the shop panels. One test expects CheckShopLayout to accept the layout and the row captions to
// match the catalogue; the other damages the scene in one way per case and expects an error naming
// the damage. Both go through CheckError, which checks the fixture's own scene, so an edit must be
// made to that member first.
const std::filesystem::path kContent = VANTOREL_CONTENT_DIR;

class ShopLayout : public ::testing::Test {
 protected:
  Scene scene = LoadLayout(kContent / "layout.json");
  GameSystems cat = LoadCatalogue(kContent / "catalogue.json");

  // Turns the outcome into text: the message of a ContentError, or an empty string when the layout
  // is accepted. Other exception types pass through and fail the test.
  std::string CheckError() {
    try {
      CheckShopLayout(scene);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
};

// The rows' captions are laid out from the catalogue; the game never writes them.
TEST_F(ShopLayout, EveryRowNamesItsItemInCatalogueOrder) {
  EXPECT_EQ(CheckError(), "");
  const struct {
    const char* key;
    const std::vector<std::string>& names;
    // Written out by hand, and names[i] is read unchecked, so a count must not exceed its
    // catalogue list.
    size_t items;
  } shops[] = {{"Cars", cat.Names_Cars, 17},          {"Bikes", cat.Names_Bikes, 12},
               {"Boats", cat.Names_Boats, 16},        {"Planes", cat.Names_Planes, 13},
               {"Pets", cat.Names_Pets, 20},          {"Cameras", cat.Names_Cameras, 8},
               {"Rareitems", cat.Names_RareItems, 14}};
  for (const auto& shop : shops) {
    SCOPED_TRACE(shop.key);
    for (size_t i = 0; i < shop.items; ++i) {
      const std::string id = std::string(shop.key) + "Panel.Row" + std::to_string(i) + ".Name";
      const Scene::Handle h = scene.Find(id);
      ASSERT_NE(h, Scene::kNone) << id;
      EXPECT_EQ(scene.Get(h).text, shop.names[i]) << id;
    }
    // Rows count from 0, so the id just past the end must be absent: CarsPanel.Row17 for 17 cars.
    EXPECT_EQ(scene.Find(std::string(shop.key) + "Panel.Row" + std::to_string(shop.items)), Scene::kNone);
  }
}

TEST_F(ShopLayout, RefusesALayoutTheShopsCannotWrite) {
  const struct {
    const char* what;
    std::function<void(Scene&)> edit;
    std::string says;
  } cases[] = {
      {"a row carrying another item",
       [](Scene& s) {
         // An element holds only an index into the scene's component list, so the edit goes
         // through Components().
         s.Components()[static_cast<size_t>(s.Get(s.Find("CarsPanel.Row3")).component)].num = 4;
       },
       "layout: CarsPanel.Row3 must carry the component CarsSelect with num 3"},
      {"a row without its component", [](Scene& s) { s.Get(s.Find("BikesPanel.Row0")).component = -1; },
       "layout: BikesPanel.Row0 must carry the component BikesSelect with num 0"},
      {"a missing price label", [](Scene& s) { s.Rename(s.Find("PlanesPanel.Row12.Price"), "Elsewhere"); },
       "PlanesPanel.Row12.Price"},
      {"a missing row", [](Scene& s) { s.Rename(s.Find("PetsPanel.Row19"), "Elsewhere"); },
       "PetsPanel.Row19"},
      {"a row too many",
       [](Scene& s) {
         Element extra;
         extra.id = "CamerasPanel.Row8";
         extra.kind = ElementKind::Button;
         s.Add(extra, s.Find("CamerasPanel.List"));
       },
       "layout: CamerasPanel has more rows than the 8 items of its shop"},
      {"no description label", [](Scene& s) { s.Rename(s.Find("BoatsBuyPanel.Description"), "Elsewhere"); },
       "BoatsBuyPanel.Description"},
      {"no button label", [](Scene& s) { s.Rename(s.Find("RareitemsBuySell.ButtonText"), "Elsewhere"); },
       "RareitemsBuySell.ButtonText"},
      {"no buy/sell component",
       [](Scene& s) {
         for (Component& c : s.Components())
           if (c.className == "CamerasBuySell") c.className = "Other";
       },
       "layout: the component CamerasBuySell is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an undamaged scene; otherwise the first case's fault would still be there in
    // the later ones.
    scene = LoadLayout(kContent / "layout.json");
    c.edit(scene);
    const std::string error = CheckError();
    // A substring match; an accepted layout gives an empty error and so fails here too.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vantorel::testing
