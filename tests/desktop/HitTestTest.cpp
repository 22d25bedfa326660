// What a press at a window position lands on: the topmost shown, interactable button (or input field), with
// hidden and disabled buttons passed over, opaque panels in the way, the notice never in the way, lists
// clipping and scrolling their rows, turned elements, and a letterboxed window. Then the same through the
// real game: a tap on the screen runs the button's command.
#include <gtest/gtest.h>

#include <functional>

#include "DesktopFixture.h"
#include "Input.h"
#include "NoticeAnimation.h"
#include "platform/Layout.h"

namespace vantorel::desktop::testing {
namespace {

// A small scene laid out so that single points tell the rules apart. Child rects are offsets from
// their parent: UpperCaption at 10, 10 lands at 210, 160 on the canvas. Lower spans x 100 to 400
// and y 100 to 200, Upper x 200 to 500 and y 150 to 250, so both hold the point 250, 175. Cover,
// Glass and Notice come after Back, so once shown they lie over it down to y 420. Moving a rect
// means working out the points in kCases again.
constexpr const char* kLayout = R"({
  "canvas": {"width": 800, "height": 1422},
  "elements": [
    {"id": "Back", "kind": "panel", "rect": [0, 0, 800, 1422], "colour": "#0b1018", "children": [
      {"id": "Lower", "kind": "button", "rect": [100, 100, 300, 100], "command": "Test.Lower"},
      {"id": "Upper", "kind": "button", "rect": [200, 150, 300, 100], "command": "Test.Upper", "children": [
        {"id": "UpperCaption", "kind": "label", "rect": [10, 10, 100, 40], "text": "Up"}]},
      {"id": "Field", "kind": "input", "rect": [100, 300, 300, 80]},
      {"id": "Turned", "kind": "button", "rect": [300, 560, 400, 40], "rotation": 90, "command": "Test.Turned"},
      {"id": "Rows", "kind": "list", "rect": [0, 800, 800, 300], "contentWidth": 800, "contentHeight": 1000,
       "children": [
        {"id": "Row0", "kind": "button", "rect": [0, 0, 800, 100], "command": "Test.Row"},
        {"id": "Row5", "kind": "button", "rect": [0, 500, 800, 100], "command": "Test.Row"}]}]},
    {"id": "Cover", "kind": "panel", "rect": [0, 0, 800, 420], "colour": "#000000cc", "shown": false},
    {"id": "Glass", "kind": "panel", "rect": [0, 0, 800, 420], "colour": "#00000000", "shown": false},
    {"id": "Notice", "kind": "panel", "rect": [0, 0, 800, 420], "colour": "#1f2937f2", "shown": false, "children": [
      {"id": "NoticeButton", "kind": "button", "rect": [0, 0, 800, 420], "command": "Test.Notice"}]}
  ]
})";

// One row of the table. A null setup leaves the scene as parsed; otherwise it may change the
// scene, the view or both before the press.
struct Case {
  const char* name;
  std::function<void(Scene&, ViewState&)> setup;
  Vec2 at;               // canvas units
  const char* expected;  // element id, or nullptr for nothing
};

void Show(Scene& s, const char* id, bool on = true) { s.SetShown(s.Find(id), on); }

// Turned has its centre at 500, 580, so the quarter turn makes it cover x 480 to 520 and y 380 to
// 780: 500, 450 is on it and 350, 580 is not. Row5 starts at 800 + 500 = 1300, below the list's
// end at 1100; a scroll of 450 lifts it to 850, so y 900 hits it. With that scroll y 830 is 480
// into the content, in the gap between Row0 and Row5.
const Case kCases[] = {
    {"AButtonAlone", nullptr, {150, 120}, "Lower"},
    {"TheLaterSiblingIsOnTop", nullptr, {250, 175}, "Upper"},
    {"ALabelOnAButtonPressesTheButton", nullptr, {215, 165}, "Upper"},
    {"AHiddenButtonIsPassedOver", [](Scene& s, ViewState&) { Show(s, "Upper", false); }, {250, 175}, "Lower"},
    {"ADisabledButtonIsPassedOver",
     [](Scene& s, ViewState&) { s.SetInteractable(s.Find("Upper"), false); }, {250, 175}, "Lower"},
    {"ADisabledButtonAloneTakesNothing",
     [](Scene& s, ViewState&) { s.SetInteractable(s.Find("Lower"), false); }, {150, 120}, nullptr},
    {"AnOpaquePanelOnTopStopsThePress", [](Scene& s, ViewState&) { Show(s, "Cover"); }, {250, 175}, nullptr},
    {"AClearPanelOnTopLetsItThrough", [](Scene& s, ViewState&) { Show(s, "Glass"); }, {250, 175}, "Upper"},
    {"ANoticeThatIsNotPassThroughWouldCatch", [](Scene& s, ViewState&) { Show(s, "Notice"); }, {250, 175},
     "NoticeButton"},
    {"TheNoticeNeverBlocks",
     [](Scene& s, ViewState& v) {
       Show(s, "Notice");
       // Only the panel is listed, yet NoticeButton inside it must let the press through too. The
       // case before this one shows that without this entry the button takes it.
       v.passThrough.push_back(s.Find("Notice"));
     },
     {250, 175}, "Upper"},
    {"AnInputFieldTakesThePress", nullptr, {200, 340}, "Field"},
    {"ATurnedButtonWhereItIsDrawn", nullptr, {500, 450}, "Turned"},
    {"ATurnedButtonNotWhereItWouldBeUnturned", nullptr, {350, 580}, nullptr},
    {"AVisibleRow", nullptr, {400, 850}, "Row0"},
    {"ARowScrolledOutOfTheListIsNotThere", nullptr, {400, 1350}, nullptr},
    {"ARowScrolledIntoView", [](Scene& s, ViewState& v) { v.scroll[s.Find("Rows")] = {0, 450}; }, {400, 900}, "Row5"},
    {"ARowScrolledAway", [](Scene& s, ViewState& v) { v.scroll[s.Find("Rows")] = {0, 450}; }, {400, 830}, nullptr},
    {"TheBannerStripIsNotTheCanvas", nullptr, {400, 1450}, nullptr},
};

class HitTestCase : public ::testing::TestWithParam<Case> {};

// Each case parses its own scene and view, so what one setup hides or scrolls cannot leak into the
// next.
TEST_P(HitTestCase, LandsOnTheExpectedElement) {
  const Case& c = GetParam();
  Scene scene = ParseLayout(kLayout, "hit-test.json");
  ViewState view;
  // Calling an empty std::function throws, so cases without a setup skip the call.
  if (c.setup) c.setup(scene, view);
  // A window twice as wide as the view needs: the canvas sits in the middle, letterboxed.
  const ViewTransform t = FitView(800, 1422, kBannerHeight, 1600, 1522);
  // These pin the numbers the cases rely on: one pixel per unit, and (1600 - 800) / 2 = 400 pixels
  // of bar on the left. A wrong fit stops here instead of showing up as a puzzling miss.
  ASSERT_EQ(t.scale, 1.0f);
  ASSERT_EQ(t.originX, 400.0f);
  // HitTest takes window pixels, so canvas point 150, 120 goes in at x 550.
  const Scene::Handle hit = HitTest(scene, t, view, t.ToPixels(c.at));
  const Scene::Handle expected = c.expected ? scene.Find(c.expected) : Scene::kNone;
  EXPECT_EQ(hit, expected) << "got " << (hit == Scene::kNone ? "nothing" : scene.Get(hit).id);
}

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Fixture, HitTestCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(HitTest, OnlyButtonsCountForTheButtonHitTest) {
  const Scene scene = ParseLayout(kLayout, "hit-test.json");
  const ViewTransform t = FitView(800, 1422, kBannerHeight, 800, 1522);
  // The same point gives Field in the table, where HitTest also accepts input fields.
  EXPECT_EQ(HitTestButton(scene, t, ViewState{}, t.ToPixels(Vec2{200, 340})), Scene::kNone);
  EXPECT_EQ(HitTestButton(scene, t, ViewState{}, t.ToPixels(Vec2{150, 120})), scene.Find("Lower"));
}

TEST(HitTest, TheLetterboxTakesNothing) {
  const Scene scene = ParseLayout(kLayout, "hit-test.json");
  const ViewTransform t = FitView(800, 1422, kBannerHeight, 1600, 1522);
  // x 100 is inside the 400-pixel bar. Taken for a canvas position it would touch Lower's left
  // edge, so a missing conversion would show.
  EXPECT_EQ(HitTest(scene, t, ViewState{}, Vec2{100, 120}), Scene::kNone);
  EXPECT_EQ(HitTest(scene, t, ViewState{}, Vec2{550, 120}), scene.Find("Lower"));
}

// The real game, tapped at window positions of a 450 x 800 window.
class PressByPosition : public DesktopGame {
 protected:
  // The base SetUp has to run first, since the transform is fitted to its scene.
  void SetUp() override {
    DesktopGame::SetUp();
    transform_ = FitView(TheScene().canvasWidth, TheScene().canvasHeight, kBannerHeight, 450, 800);
    // As the window has it: the notice is drawn over everything and never takes a press.
    view_.passThrough.push_back(Id(NoticeAnimation::kElementId));
  }

  Vec2 CentreOf(const std::string& id) {
    const Box b = PlacedBox(TheScene(), view_, Id(id));
    // An ASSERT cannot be used in a function that returns a value, so an empty box is reported and
    // the test runs on.
    EXPECT_FALSE(b.Empty()) << id << " is not on the screen";
    return transform_.ToPixels(Vec2{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
  }

  // Goes down and up at one spot, so it cannot turn into a drag. It returns what was tapped
  // without running the command; the tests hand that to Press themselves.
  Scene::Handle Tap(Vec2 at) {
    pointer_.Down(TheScene(), transform_, view_, at, 0);
    return pointer_.Up(TheScene(), transform_, view_, at, 0.08);
  }

  ViewTransform transform_;
  ViewState view_;
  PointerInput pointer_;
};

TEST_F(PressByPosition, ConfirmingAnEmptyNameShowsTheRefusal) {
  const Scene::Handle tapped = Tap(CentreOf("PlayerNamePanel.ConfirmButton"));
  ASSERT_EQ(tapped, Id("PlayerNamePanel.ConfirmButton"));
  // Pressed says that the press was accepted, not that the name was: the command still refuses it
  // and the panel stays.
  EXPECT_EQ(game_->Press(tapped), PressResult::Pressed);
  EXPECT_EQ(Run("notices"), "[\"Write a valid name!\"]");
  EXPECT_EQ(Run("shown PlayerNamePanel"), "true");
}

TEST_F(PressByPosition, TypingANameAndConfirmingNamesThePlayer) {
  const Scene::Handle field = Tap(CentreOf("PlayerNamePanel.textField"));
  ASSERT_EQ(field, Id("PlayerNamePanel.textField"));
  FieldEditor editor;
  // Type changes nothing while no field has the focus.
  editor.Focus(field);
  editor.Type(TheScene(), "Zo\xc3\xab");
  const Scene::Handle confirm = Tap(CentreOf("PlayerNamePanel.ConfirmButton"));
  ASSERT_EQ(confirm, Id("PlayerNamePanel.ConfirmButton"));
  EXPECT_EQ(game_->Press(confirm), PressResult::Pressed);
  EXPECT_EQ(Run("get Player_Name"), "\"Zo\xc3\xab\"");
  EXPECT_EQ(Run("notices"), "[\"Welcome to Vantorel Zo\xc3\xab!\"]");
  EXPECT_EQ(Run("shown PlayerNamePanel"), "false");
}

TEST_F(PressByPosition, TheNoticeDoesNotStandInTheWay) {
  ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");  // shows "Write a valid name!"
  // Wherever the layout puts the notice, spread it over the whole screen: it must still let the tap through.
  TheScene().Get(Id(NoticeAnimation::kElementId)).rect = Rect{0, 0, 800, 1422};
  const Scene::Handle field = Id("PlayerNamePanel.textField");
  const Box notice = PlacedBox(TheScene(), view_, Id(NoticeAnimation::kElementId));
  const Vec2 at = CentreOf("PlayerNamePanel.textField");
  // Without this the tap could succeed just because the notice was somewhere else. The point is in
  // pixels and the box in canvas units, hence the conversion back.
  ASSERT_TRUE(notice.Contains(transform_.ToCanvas(at)));
  EXPECT_EQ(Tap(at), field);
}

TEST_F(PressByPosition, TheMainScreenIsNotPressedThroughTheNameEntry) {
  ASSERT_EQ(Run("frame 1 11"), "ok");
  // Rules out a disabled button as the reason the tap finds nothing; no name has been entered, so
  // the name entry still lies over it.
  ASSERT_EQ(Run("interactable GamePlay.NextMonthButton"), "true");
  EXPECT_EQ(Tap(CentreOf("GamePlay.NextMonthButton")), Scene::kNone);
}

TEST_F(PressByPosition, NextMonthCountsOnlyOnceItsWaitIsOver) {
  EnterName();
  ASSERT_EQ(Run("frame"), "ok");
  ASSERT_EQ(Run("interactable GamePlay.NextMonthButton"), "false");
  EXPECT_EQ(Tap(CentreOf("GamePlay.NextMonthButton")), Scene::kNone);

  ASSERT_EQ(Run("frame 1 11"), "ok");
  const Scene::Handle next = Tap(CentreOf("GamePlay.NextMonthButton"));
  ASSERT_EQ(next, Id("GamePlay.NextMonthButton"));
  EXPECT_EQ(game_->Press(next), PressResult::Pressed);
  // This notice comes from the button's own command, so it shows that the press reached the game.
  EXPECT_EQ(Run("notices"), "[\"Find a job to earn money!\"]");
}

TEST_F(PressByPosition, AHiddenButtonCannotBePressedEvenByHand) {
  const Scene::Handle confirm = Id("PlayerNamePanel.ConfirmButton");
  TheScene().SetShown(Id("PlayerNamePanel"), false);
  // Only the parent panel was hidden, and Press gets the handle directly with no hit test before
  // it, so the game itself must check the parents. Had the command run, the empty name would have
  // left a notice.
  EXPECT_EQ(game_->Press(confirm), PressResult::Hidden);
  EXPECT_EQ(Run("notices"), "[]");
}

}  // namespace
}  // namespace vantorel::desktop::testing
