// The draw list both front ends paint: what the scene becomes, independent of any renderer. A fake measure
// (every code point as wide as half the size) stands in for a font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "DrawList.h"
#include "HalfEm.h"
#include "NoticeAnimation.h"

namespace vantorel::desktop::testing {
namespace {

// Builds draw lists from a real game's scene and reads the commands back, so that texts, clips,
// scaling and fading are checked without painting a pixel. Console commands and direct edits of
// view_ and notice_ change the state, Build turns it into a list, and Texts and ClipsAt pick out
// what a test compares. frame_ points at view_ and notice_, so an edit to either shows in the next
// Build with no further wiring. The transform in frame_ is set by Build, so a test maps layout
// boxes to pixels only after it.
class DrawListOfScene : public DesktopGame {
 protected:
  // The result is a reference, so a test that compares two builds copies each into a DrawList of
  // its own.
  const DrawList& Build(float width = 800, float height = 1522, float pixelRatio = 1) {
    frame_.scene = &TheScene();
    frame_.view = &view_;
    frame_.notice = &notice_;
    frame_.outputWidth = width;
    frame_.outputHeight = height;
    frame_.pixelRatio = pixelRatio;
    frame_.transform = FitView(TheScene().canvasWidth, TheScene().canvasHeight, kBannerHeight, width, height);
    return drawing_.Build(frame_, measure_);
  }

  // Matches the whole text, not a part of it. The pointers lead into the list's own commands and
  // hold only while that list is unchanged.
  static std::vector<const DrawCommand*> Texts(const DrawList& list, const std::string& text) {
    std::vector<const DrawCommand*> found;
    for (const DrawCommand& c : list.commands) {
      if (c.op == DrawOp::Text && c.text == text) found.push_back(&c);
    }
    return found;
  }

  // The clip in force at each command.
  static std::vector<Box> ClipsAt(const DrawList& list) {
    // The result runs parallel to the commands. A Clip replaces the one before it instead of
    // narrowing it, and counts from its own index: Clip A, Text, Clip B, Text gives A, A, B, B.
    // Before the first Clip the whole target is open.
    std::vector<Box> clips;
    Box clip{0, 0, list.width, list.height};
    for (const DrawCommand& c : list.commands) {
      if (c.op == DrawOp::Clip) clip = c.box;
      clips.push_back(clip);
    }
    return clips;
  }

  HalfEm measure_;
  SceneDrawing drawing_;
  FrameInput frame_;
  ViewState view_;
  NoticeAnimation notice_;
};

TEST_F(DrawListOfScene, HoldsTheShownTextsAndNotTheHiddenOnes) {
  EnterName();
  const DrawList& list = Build();
  EXPECT_EQ(Texts(list, "Next Month").size(), 1u);
  EXPECT_EQ(Texts(list, "Ann Lee").size(), 1u);
  EXPECT_TRUE(Texts(list, "Start").empty()) << "the name card is hidden once the name is in";
  ASSERT_EQ(Run("call GamePlay.IncomePanelOn"), "ok");
  EXPECT_EQ(Texts(Build(), "Total income").size(), 1u);
}

TEST_F(DrawListOfScene, TextSitsInsideItsElementAndItsClip) {
  EnterName();
  const DrawList& list = Build();
  // The button goes through the transform that Build has just used, so both boxes are in the same
  // pixels.
  const Box button = frame_.transform.ToPixels(PlacedBox(TheScene(), view_, Id("GamePlay.NextMonthButton")));
  const auto caption = Texts(list, "Next Month");
  ASSERT_EQ(caption.size(), 1u);
  const DrawCommand& c = *caption[0];
  // The right edge comes from the measured width, not from the command's box. With the fake
  // measure the ten characters of the caption are five times the text size wide: 100 pixels at
  // size 20.
  const float width = measure_.Width(c.text, c.px, true, c.px);
  EXPECT_GE(c.box.x0, button.x0);
  EXPECT_LE(c.box.x0 + width, button.x1);
  EXPECT_GE(c.box.y0, button.y0);
  EXPECT_LE(c.box.y0 + c.px, button.y1);
  // Centred, to the whole pixel the text is placed on.
  EXPECT_NEAR((c.box.x0 + c.box.x0 + width) / 2, (button.x0 + button.x1) / 2, 1.0f);
  const std::vector<Box> clips = ClipsAt(list);
  for (size_t i = 0; i < list.commands.size(); ++i) {
    if (list.commands[i].op != DrawOp::Text) continue;
    EXPECT_FALSE(clips[i].Empty()) << "text drawn into an empty clip: " << list.commands[i].text;
  }
}

TEST_F(DrawListOfScene, ScalesWithThePixelRatio) {
  EnterName();
  // Output size and pixel ratio double together, so the second list should hold the same commands
  // in the same order with doubled coordinates.
  const DrawList one = Build(800, 1522, 1);
  const DrawList two = Build(1600, 3044, 2);
  ASSERT_EQ(one.commands.size(), two.commands.size());
  for (size_t i = 0; i < one.commands.size(); ++i) {
    const DrawCommand& a = one.commands[i];
    const DrawCommand& b = two.commands[i];
    ASSERT_EQ(a.op, b.op) << i;
    EXPECT_EQ(a.text, b.text) << i;
    // Whole-pixel rounding on either side moves a coordinate by at most a pixel and a half.
    EXPECT_NEAR(a.box.x0 * 2, b.box.x0, 1.5f) << i << " " << a.text;
    EXPECT_NEAR(a.box.y0 * 2, b.box.y0, 1.5f) << i << " " << a.text;
    EXPECT_NEAR(a.box.x1 * 2, b.box.x1, 1.5f) << i << " " << a.text;
    // The text size gets a far tighter tolerance than the coordinates, as it is not expected to be
    // rounded to whole pixels.
    EXPECT_NEAR(a.px * 2, b.px, 0.01f) << i << " " << a.text;
  }
}

TEST_F(DrawListOfScene, ListRowsAreClippedToTheirList) {
  EnterName();
  // The first entry is written here and the loop adds 44, which makes 45 jobs.
  std::string jobs = "[12";
  for (int i = 1; i < 45; ++i) jobs += ",12";
  ASSERT_EQ(Run("set Worked_Jobs " + jobs + "]"), "ok");
  ASSERT_EQ(Run("call GamePlay.StatsPanelOn"), "ok");
  ASSERT_EQ(Run("frame"), "ok");
  const Scene::Handle listHandle = Id("StatsPanel.Jobs");
  // Without a range to scroll, the offset of 40 set next would prove nothing.
  ASSERT_GT(ListScrollRange(TheScene(), listHandle).y, 0) << "the list must be longer than its box";
  view_.scroll[listHandle].y = 40;
  const DrawList& list = Build();
  const Box listBox = frame_.transform.ToPixels(PlacedBox(TheScene(), view_, listHandle));
  const std::vector<Box> clips = ClipsAt(list);
  size_t rows = 0;
  const std::string heading = TheScene().Get(Id("StatsPanel.Jobs.Heading")).text;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    if (list.commands[i].op != DrawOp::Text || list.commands[i].text != heading) continue;
    ++rows;
    EXPECT_GE(clips[i].y0, listBox.y0);
    EXPECT_LE(clips[i].y1, listBox.y1);
    EXPECT_LT(list.commands[i].box.y0, listBox.y0 + 1) << "the heading scrolled up under the list's top edge";
  }
  // The heading must still be in the list although it has scrolled past the top edge: the clip
  // hides it, not its absence. The count also keeps the loop from passing without having checked
  // anything.
  EXPECT_EQ(rows, 1u);
}

TEST_F(DrawListOfScene, TheNoticeFadesAndThenLeavesTheList) {
  EnterName();
  // Assigned in place, so the pointer to notice_ that Build puts in the frame stays good.
  notice_ = NoticeAnimation(TheScene().Find(NoticeAnimation::kElementId));
  view_.passThrough = {notice_.Target()};
  // EnterName has already taken the triggers of the first welcome, so those taken below belong to
  // this second one.
  ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  const std::vector<std::string> notices = {"Welcome to Vantorel Ann Lee!"};
  notice_.Take(TheScene().TakeTriggers());
  notice_.Advance(NoticeAnimation::kFadeIn / 2);
  auto fading = Texts(Build(), notices[0]);
  ASSERT_EQ(fading.size(), 1u);
  EXPECT_GT(fading[0]->colour.a, 0.0f);
  EXPECT_LT(fading[0]->colour.a, 1.0f);
  // With the half fade-in already spent, the time is now one and a half fade-ins plus the hold and
  // the fade-out, past the notice's end.
  notice_.Advance(NoticeAnimation::kFadeIn + NoticeAnimation::kHold + NoticeAnimation::kFadeOut);
  EXPECT_TRUE(Texts(Build(), notices[0]).empty());
}

}  // namespace
}  // namespace vantorel::desktop::testing
