// A panel that opens over the one its button sits on must be drawn after it (the renderer and the hit test
// follow the tree), or it opens out of sight beneath.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "TestGame.h"

namespace vantorel::testing {
namespace {

// Commands that show a panel over the panel their button sits on, and the panel each shows.
const std::map<std::string_view, std::string_view> kOpensOver = {
    {"HomeSelect.HomeBuySell", "HomeBuyPanel"},
    {"GamePlay.HomeMortgageCredit", "HomeMortgagePanel"},
    {"JobSelect.ChangeJob", "JobsReqPanel"},
    {"EducationSelect.StartCourse", "EducationNoticePanel"},
    {"CarsSelect.PurchaseCar", "CarsBuyPanel"},
    {"BikesSelect.PurchaseBike", "BikesBuyPanel"},
    {"PlanesSelect.PurchasePlane", "PlanesBuyPanel"},
    {"BoatsSelect.PurchaseBoat", "BoatsBuyPanel"},
    {"PetsSelect.PurchasePet", "PetsBuyPanel"},
    {"CamerasSelect.PurchaseCamera", "CamerasBuyPanel"},
    {"RareitemsSelect.PurchaseRareitem", "RareitemsBuyPanel"},
    {"GamePlay.HealthPanelOn", "HealthPanel"},
    {"GamePlay.CharityPanelOn", "CharityPanel"},
    {"GamePlay.SocialMediaPanelOn", "SocialMediaPanel"},
    {"GamePlay.TaxiCabPanelOn", "TaxiCabPanel"},
    {"AssetsButtons.OpenAssetDetailPanel", "AssetDetailsPanel"},
    {"LiabilityButtons.OpenAssetCreditPanel", "LiabilityDebtPanel"},
    {"StocksButtons.OpenStockDetailPanel", "StocksDetailsPanel"},
    {"TaxiCab.OpenDetailPanelNow", "TaxiCabDetailsPanel"},
};

class PanelDrawOrder : public TestGameFixture {
 protected:
  PanelDrawOrder() : TestGameFixture(1) {
    for (Scene::Handle root : scene().Roots()) Walk(root);
  }
  void Walk(Scene::Handle h) {
    drawn_[h] = static_cast<int>(drawn_.size());
    for (Scene::Handle c : scene().Get(h).children) Walk(c);
  }
  // The nearest enclosing panel of the panel table, kNone on the main screen.
  Scene::Handle TablePanelOf(Scene::Handle h) {
    for (Scene::Handle p = scene().Get(h).parent; p != Scene::kNone; p = scene().Get(p).parent)
      for (Scene::Handle t : scene().panels)
        if (t == p) return p;
    return Scene::kNone;
  }
  std::map<Scene::Handle, int> drawn_;
};

TEST_F(PanelDrawOrder, APanelOpenedOverAnotherIsDrawnAboveIt) {
  int checked = 0;
  for (Scene::Handle h = 0; static_cast<size_t>(h) < scene().Size(); ++h) {
    const Element& e = scene().Get(h);
    if (e.kind != ElementKind::Button) continue;
    const auto it = kOpensOver.find(e.command);
    if (it == kOpensOver.end()) continue;
    const Scene::Handle under = TablePanelOf(h);
    if (under == Scene::kNone) continue;
    const Scene::Handle over = scene().Require(it->second, ElementKind::Panel);
    EXPECT_LT(drawn_.at(under), drawn_.at(over))
        << e.id << " (" << e.command << ") opens " << it->second << " beneath " << scene().Get(under).id;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace vantorel::testing
