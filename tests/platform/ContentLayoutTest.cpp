/*
 * Loads the real layout.json and checks what the game relies on: named elements of the right kind,
 * their root panels and drawing order, command bindings and the panel table. A second pass walks
 * through all elements by handle and measures each against the canvas, its parent and minimum
 * sizes. Both tests load their own scene, so neither depends on the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/Layout.h"

namespace vantorel {
namespace {

Scene LoadRealLayout() { return LoadLayout(std::filesystem::path(VANTOREL_CONTENT_DIR) / "layout.json"); }

// Climbs the parent links until it meets the ancestor or runs out at a root. It starts at the
// parent, so an element is not under itself.
bool IsUnder(const Scene& scene, Scene::Handle h, Scene::Handle ancestor) {
  for (Scene::Handle at = scene.Get(h).parent; at != Scene::kNone; at = scene.Get(at).parent) {
    if (at == ancestor) return true;
  }
  return false;
}

TEST(ContentLayout, LoadsAndHasTheFirstScreensElements) {
  Scene scene;
  ASSERT_NO_THROW(scene = LoadRealLayout());
  EXPECT_EQ(scene.canvasWidth, 800);
  EXPECT_EQ(scene.canvasHeight, 1422);

  const struct {
    const char* id;
    ElementKind kind;
    const char* root;  // the root panel it belongs under
  } wanted[] = {
      {"GamePlay.Date", ElementKind::Label, "MainScreen"},
      {"GamePlay.Profit", ElementKind::Label, "MainScreen"},
      {"GamePlay.TotalCash", ElementKind::Label, "MainScreen"},
      {"GamePlay.MainText", ElementKind::Label, "MainScreen"},
      {"GamePlay.MoveTimerText", ElementKind::Label, "MainScreen"},
      {"GamePlay.P_Name", ElementKind::Label, "MainScreen"},
      {"GamePlay.NextMonthButton", ElementKind::Button, "MainScreen"},
      {"PlayerNamePanel.textField", ElementKind::InputField, "PlayerNamePanel"},
      {"GamePlay.NoticeText", ElementKind::Label, "GamePlay.anim"},
  };
  for (const auto& w : wanted) {
    // The id must exist with this kind. The checks after it need a valid handle, for the climb to
    // the root and for visibility, which depends on the ancestors as well as the element.
    const Scene::Handle h = scene.Require(w.id, w.kind);
    EXPECT_TRUE(IsUnder(scene, h, scene.Find(w.root))) << w.id << " is not under " << w.root;
    EXPECT_TRUE(scene.IsShownInHierarchy(h)) << w.id;
  }
  for (const char* root : {"MainScreen", "PlayerNamePanel", "GamePlay.anim"}) {
    const Scene::Handle h = scene.Require(root, ElementKind::Panel);
    EXPECT_EQ(scene.Get(h).parent, Scene::kNone) << root;
    EXPECT_TRUE(scene.Get(h).shown) << root;
  }
  // The notice draws over the name entry, which draws over the main screen.
  const std::vector<Scene::Handle>& roots = scene.Roots();
  // Position in the root list; a later root is drawn on top. An id that is not a root would give
  // the list's size, but the loop above has shown that these three are roots.
  const auto at = [&](const char* id) {
    return std::find(roots.begin(), roots.end(), scene.Find(id)) - roots.begin();
  };
  EXPECT_LT(at("MainScreen"), at("PlayerNamePanel"));
  EXPECT_LT(at("PlayerNamePanel"), at("GamePlay.anim"));

  EXPECT_EQ(scene.Get(scene.Find("GamePlay.NextMonthButton")).command, "GamePlay.MoveToNextMonth");
  // The name panel's confirm button is the one button under it bound to ChangeName.
  int confirmButtons = 0;
  // Handles run from 0 to Size() - 1, so counting through them reaches elements without an id too.
  for (size_t i = 0; i < scene.Size(); ++i) {
    const Element& e = scene.Get(static_cast<Scene::Handle>(i));
    if (e.command == "PlayerNamePanel.ChangeName") {
      ++confirmButtons;
      EXPECT_TRUE(IsUnder(scene, static_cast<Scene::Handle>(i), scene.Find("PlayerNamePanel")));
    }
  }
  EXPECT_EQ(confirmButtons, 1);
  // The panel table: 43 panels, each a panel element, hidden until opened.
  ASSERT_EQ(scene.panels.size(), 43u);
  for (Scene::Handle panel : scene.panels) {
    EXPECT_EQ(scene.Get(panel).kind, ElementKind::Panel) << scene.Get(panel).id;
    EXPECT_FALSE(scene.Get(panel).shown) << scene.Get(panel).id;
  }
  // Panels are addressed by their position in the table, so inserting or reordering entries shifts
  // these two.
  EXPECT_EQ(scene.Get(scene.panels[13]).id, "ShopPanel");
  EXPECT_EQ(scene.Get(scene.panels[42]).id, "TaxiCabDetailsPanel");
}

// Phone-sized rules for every element: inside the canvas, touch targets and text big enough to use.
TEST(ContentLayout, EveryElementFitsTheCanvasAndIsLargeEnoughToUse) {
  const Scene scene = LoadRealLayout();
  for (size_t i = 0; i < scene.Size(); ++i) {
    const auto h = static_cast<Scene::Handle>(i);
    const Element& e = scene.Get(h);
    const std::string name = e.id.empty() ? "element #" + std::to_string(i) : e.id;
    float x = 0, y = 0;
    bool inList = false;  // a list's rows scroll: they may run past its foot, never past its sides
    // Rects are relative to the parent, so the place on the canvas is the sum up the chain: x 20
    // inside a panel at x 100 is 120. The list test skips the element itself, so a list must still
    // fit the canvas.
    for (Scene::Handle at = h; at != Scene::kNone; at = scene.Get(at).parent) {
      x += scene.Get(at).rect.x;
      y += scene.Get(at).rect.y;
      if (at != h && scene.Get(at).kind == ElementKind::List) inList = true;
    }
    EXPECT_GE(x, 0) << name;
    EXPECT_GE(y, 0) << name;
    EXPECT_LE(x + e.rect.w, scene.canvasWidth) << name;
    if (!inList) {
      EXPECT_LE(y + e.rect.h, scene.canvasHeight) << name;
    }
    // An element can lie on the canvas and still stick out of its parent, so this is checked
    // separately. Only direct children of a list may pass its foot; what lies inside a row must
    // fit that row.
    if (e.parent != Scene::kNone) {
      const Element& parent = scene.Get(e.parent);
      const Rect& p = parent.rect;
      EXPECT_LE(e.rect.x + e.rect.w, p.w) << name << " sticks out of its parent";
      if (parent.kind != ElementKind::List) {
        EXPECT_LE(e.rect.y + e.rect.h, p.h) << name << " sticks out of its parent";
      }
    }
    if (e.kind == ElementKind::Button) {
      EXPECT_GE(e.rect.h, 44) << name;
    }
    if (e.kind == ElementKind::Label || e.kind == ElementKind::Button || e.kind == ElementKind::InputField) {
      EXPECT_GE(e.fontSize, 24) << name;
      // With a font size of 30, a rect 29 high fails.
      EXPECT_GE(e.rect.h, e.fontSize) << name << " is shorter than its text";
    }
  }
}

}  // namespace
}  // namespace vantorel
