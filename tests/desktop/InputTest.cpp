// Taps, drags, the wheel and typing over a small scene: a drag scrolls a list and is never a tap, scrolls stay
// inside their lists, a hidden list starts at the top again, and digits-only fields keep only digits.
#include <gtest/gtest.h>

#include "Input.h"
#include "platform/Layout.h"
#include "platform/Utf8Text.h"

namespace vantorel::desktop {
namespace {

constexpr const char* kLayout = R"({
  "elements": [
    {"id": "Back", "kind": "panel", "rect": [0, 0, 800, 1422], "colour": "#0b1018", "children": [
      {"id": "Rows", "kind": "list", "rect": [0, 200, 800, 400], "contentWidth": 800, "contentHeight": 1000,
       "children": [
        {"id": "Row0", "kind": "button", "rect": [0, 0, 800, 100], "command": "Test.Row"},
        {"id": "Row1", "kind": "button", "rect": [0, 100, 800, 100], "command": "Test.Row"}]},
      {"id": "Ok", "kind": "button", "rect": [100, 700, 600, 100], "command": "Test.Ok"},
      {"id": "Amount", "kind": "input", "rect": [100, 900, 600, 100], "digitsOnly": true},
      {"id": "Name", "kind": "input", "rect": [100, 1100, 600, 100]}]}
  ]
})";

class Pointer : public ::testing::Test {
 protected:
  Scene scene_ = ParseLayout(kLayout, "input.json");
  ViewTransform t_ = FitView(800, 1422, kBannerHeight, 800, 1522);  // one pixel per unit
  ViewState view_;
  PointerInput pointer_;

  Scene::Handle H(const char* id) { return scene_.Find(id); }
  float ScrollY() { return view_.ScrollOf(H("Rows")).y; }
};

TEST_F(Pointer, ATapPressesWhatItWentDownOn) {
  pointer_.Down(scene_, t_, view_, {400, 750}, 0);
  EXPECT_EQ(pointer_.Armed(), H("Ok"));
  pointer_.Move(scene_, t_, view_, {404, 752}, 0.02);  // a finger's wobble
  EXPECT_EQ(pointer_.Up(scene_, t_, view_, {404, 752}, 0.05), H("Ok"));
  EXPECT_EQ(pointer_.Armed(), Scene::kNone);
}

TEST_F(Pointer, ComingUpElsewhereIsNoTap) {
  pointer_.Down(scene_, t_, view_, {400, 750}, 0);
  pointer_.Move(scene_, t_, view_, {400, 950}, 0.1);
  EXPECT_EQ(pointer_.Armed(), Scene::kNone);  // no longer over it: drawn released
  EXPECT_EQ(pointer_.Up(scene_, t_, view_, {400, 950}, 0.2), Scene::kNone);
}

TEST_F(Pointer, ADragScrollsTheListAndIsNoTap) {
  pointer_.Down(scene_, t_, view_, {400, 250}, 0);
  pointer_.Move(scene_, t_, view_, {400, 200}, 0.05);
  EXPECT_TRUE(pointer_.Dragging());
  pointer_.Move(scene_, t_, view_, {400, 100}, 0.1);
  EXPECT_FLOAT_EQ(ScrollY(), 150);
  EXPECT_EQ(pointer_.Up(scene_, t_, view_, {400, 100}, 0.5), Scene::kNone);
  // The finger rested before lifting: no fling.
  pointer_.Advance(scene_, view_, 0.5f);
  EXPECT_FLOAT_EQ(ScrollY(), 150);
}

TEST_F(Pointer, AFlingCarriesOnAndStopsAtTheEnd) {
  pointer_.Down(scene_, t_, view_, {400, 590}, 0);
  pointer_.Move(scene_, t_, view_, {400, 500}, 0.02);
  pointer_.Move(scene_, t_, view_, {400, 410}, 0.04);
  pointer_.Up(scene_, t_, view_, {400, 410}, 0.05);
  const float lifted = ScrollY();
  pointer_.Advance(scene_, view_, 0.05f);
  EXPECT_GT(ScrollY(), lifted);
  for (int i = 0; i < 200; ++i) pointer_.Advance(scene_, view_, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(ScrollY(), 600);  // content 1000 in a 400-unit list
}

TEST_F(Pointer, TheWheelScrollsTheListUnderThePointerWithinItsRange) {
  pointer_.Wheel(scene_, t_, view_, {400, 750}, 0, -3);  // over the button: no list there
  EXPECT_FLOAT_EQ(ScrollY(), 0);
  pointer_.Wheel(scene_, t_, view_, {400, 300}, 0, -2);
  EXPECT_GT(ScrollY(), 0);
  pointer_.Wheel(scene_, t_, view_, {400, 300}, 0, 50);
  EXPECT_FLOAT_EQ(ScrollY(), 0);
  pointer_.Wheel(scene_, t_, view_, {400, 300}, 0, -50);
  EXPECT_FLOAT_EQ(ScrollY(), 600);
}

TEST_F(Pointer, AHiddenListForgetsItsScroll) {
  view_.scroll[H("Rows")] = {0, 300};
  scene_.SetShown(H("Back"), false);
  pointer_.Advance(scene_, view_, 0.01f);
  scene_.SetShown(H("Back"), true);
  EXPECT_FLOAT_EQ(ScrollY(), 0);
}

TEST_F(Pointer, AListThatShrankPullsItsScrollBack) {
  view_.scroll[H("Rows")] = {0, 600};
  scene_.Get(H("Rows")).contentHeight = 500;
  pointer_.Advance(scene_, view_, 0.01f);
  EXPECT_FLOAT_EQ(ScrollY(), 100);
}

TEST_F(Pointer, TypingKeepsDigitsInADigitsOnlyField) {
  FieldEditor editor;
  editor.Type(scene_, "12");  // nothing focused: nothing changes
  EXPECT_EQ(scene_.Get(H("Amount")).text, "");
  editor.Focus(H("Amount"));
  editor.Type(scene_, "1a2,5\xc3\xa9-3");
  EXPECT_EQ(scene_.Get(H("Amount")).text, "1253");
  editor.Backspace(scene_);
  EXPECT_EQ(scene_.Get(H("Amount")).text, "125");

  editor.Focus(H("Name"));
  editor.Type(scene_, "Jos\xc3\xa9\t");
  EXPECT_EQ(scene_.Get(H("Name")).text, "Jos\xc3\xa9");  // no control characters
  editor.Backspace(scene_);
  EXPECT_EQ(scene_.Get(H("Name")).text, "Jos");  // a whole character, not half of one
}

// A 9 MiB paste once made a save the next start refused: a field holds 64 code points, typed or pasted.
TEST_F(Pointer, AFieldTakesNoMoreThanItsLimitTypedOrPasted) {
  FieldEditor editor;
  editor.Focus(H("Name"));
  editor.Type(scene_, std::string(9 * 1024 * 1024, 'x'));
  EXPECT_EQ(scene_.Get(H("Name")).text, std::string(kMaxInputFieldCodePoints, 'x'));
  editor.Type(scene_, "y");
  EXPECT_EQ(scene_.Get(H("Name")).text.size(), kMaxInputFieldCodePoints);
  editor.Backspace(scene_);
  std::string taxis;
  for (int i = 0; i < 5; ++i) taxis += "\xf0\x9f\x9a\x95";
  editor.Type(scene_, taxis);  // one place left: one whole taxi
  EXPECT_EQ(scene_.Get(H("Name")).text, std::string(kMaxInputFieldCodePoints - 1, 'x') + "\xf0\x9f\x9a\x95");
}

TEST_F(Pointer, AFieldThatGoesAwayLosesTheFocus) {
  FieldEditor editor;
  editor.Focus(H("Name"));
  editor.Check(scene_);
  EXPECT_EQ(editor.Focused(), H("Name"));
  scene_.SetInteractable(H("Name"), false);
  editor.Check(scene_);
  EXPECT_EQ(editor.Focused(), Scene::kNone);
  editor.Focus(H("Name"));
  scene_.SetInteractable(H("Name"), true);
  scene_.SetShown(H("Back"), false);
  editor.Check(scene_);
  EXPECT_EQ(editor.Focused(), Scene::kNone);
}

}  // namespace
}  // namespace vantorel::desktop
