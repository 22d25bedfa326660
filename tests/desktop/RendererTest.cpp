// The renderer on the real game: text never below the readable size in a small window, and every change the
// player should see changes the picture (the window skips drawing a frame whose picture is unchanged, so a
// change that did not would freeze the screen).
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "DesktopFixture.h"
#include "NoticeAnimation.h"
#include "SceneRenderer.h"
#include "Theme.h"

namespace vantorel::desktop::testing {
namespace {

// These tests build a frame from the live scene and compare fingerprints rather than pixels. SetUp
// creates the offscreen target, the renderer that draws on it and the notice animation. Frame()
// bundles them into a FrameInput, and Draw() builds that input and returns its fingerprint. A
// typical test takes a base fingerprint, changes one thing in the scene or the input, and expects
// a different value. The lifetime test at the end works without the fixture and follows ImGui's
// current context.
class Renderer : public DesktopGame {
 protected:
  void SetUp() override {
    DesktopGame::SetUp();
    target_ = std::make_unique<Offscreen>(450, 800);
    renderer_ = std::make_unique<SceneRenderer>(target_->Renderer(), nullptr);
    notice_ = NoticeAnimation(TheScene().Find(NoticeAnimation::kElementId));
    view_.passThrough.push_back(notice_.Target());
  }

  // The input points at the fixture's scene, view and notice, so later changes to those show in a
  // frame already made. Hover, press and focus keep their defaults unless a test sets them.
  FrameInput Frame() {
    FrameInput f;
    f.scene = &TheScene();
    f.view = &view_;
    f.notice = &notice_;
    f.outputWidth = 450;
    f.outputHeight = 800;
    f.transform = FitView(TheScene().canvasWidth, TheScene().canvasHeight, kBannerHeight, 450, 800);
    return f;
  }

  // Builds without submitting, so nothing has to reach the target for two pictures to be compared.
  uint64_t Draw(const FrameInput& f) {
    renderer_->Build(f);
    return renderer_->Fingerprint();
  }
  uint64_t Draw() { return Draw(Frame()); }

  // Declared before the renderer so that it is destroyed after it; the renderer was made from this
  // target's SDL renderer.
  std::unique_ptr<Offscreen> target_;
  std::unique_ptr<SceneRenderer> renderer_;
  NoticeAnimation notice_;
  ViewState view_;
};

// A window paints again only what changed between two draw lists, either into a texture that keeps the
// picture (Submit, a graphics card's window) or straight over the target's own pixels (Repaint, a window's
// surface, which then sends only the rectangle painted), and what it then shows is exactly what a whole
// repaint shows.
class DamageRepaint : public Renderer, public ::testing::WithParamInterface<bool> {
 protected:
  bool InPlace() const { return GetParam(); }
  // Paints `damage` the way this case's window does; returns the rectangle sent to the display.
  Box Paint(const Box& damage) {
    Box sent{0, 0, 450, 800};
    if (InPlace()) {
      sent = renderer_->Repaint(damage);
    } else {
      renderer_->Submit(damage);
    }
    target_->Flush();
    return sent;
  }
};

TEST_P(DamageRepaint, GivesTheWholePicture) {
  EnterName();
  ASSERT_EQ(Run("frame 1 6"), "ok");
  renderer_->Build(Frame());
  const DrawList before = renderer_->LastDrawList();
  EXPECT_TRUE(Damage(before, before).Empty());
  const Box first = Paint(Box{0, 0, 450, 800});
  EXPECT_EQ(first.Width(), 450);
  EXPECT_EQ(first.Height(), 800);
  const std::vector<uint32_t> shown = target_->Pixels();

  ASSERT_EQ(Run("set Cash_in_Hand 987654"), "ok");
  ASSERT_EQ(Run("call GamePlay.MainPanelUI"), "ok");
  renderer_->Build(Frame());
  const DrawList after = renderer_->LastDrawList();
  const Box damage = Damage(before, after);
  ASSERT_FALSE(damage.Empty());
  EXPECT_LT(damage.Height(), 800 * 0.2f) << "a changed line is a band, not the window";
  const Box sent = Paint(damage);
  const std::vector<uint32_t> partial = target_->Pixels();
  renderer_->Build(Frame());  // the damage's repaint cut the frame's draw calls to it
  renderer_->Submit();
  target_->Flush();
  const std::vector<uint32_t> whole = target_->Pixels();
  ASSERT_EQ(partial.size(), whole.size());
  ASSERT_EQ(shown.size(), whole.size());
  size_t differ = 0, changedOutsideSent = 0, changed = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    differ += partial[i] != whole[i];
    if (shown[i] == whole[i]) continue;
    ++changed;
    const float x = static_cast<float>(i % 450), y = static_cast<float>(i / 450);
    changedOutsideSent += !(x >= sent.x0 && x < sent.x1 && y >= sent.y0 && y < sent.y1);
  }
  EXPECT_EQ(differ, 0u);
  EXPECT_GT(changed, 0u);
  // What the display is sent holds every pixel that changed, and no more than the damage's whole pixels.
  EXPECT_EQ(changedOutsideSent, 0u);
  if (InPlace()) {
    EXPECT_GE(sent.x0, std::floor(damage.x0));
    EXPECT_GE(sent.y0, std::floor(damage.y0));
    EXPECT_LE(sent.x1, std::ceil(damage.x1));
    EXPECT_LE(sent.y1, std::ceil(damage.y1));
    EXPECT_TRUE(renderer_->Repaint(Box{}).Empty());
    EXPECT_TRUE(renderer_->Repaint(Box{500, 900, 600, 1000}).Empty()) << "beyond the target";
  }

  // A change of shape (a panel opened) is the whole window.
  ASSERT_EQ(Run("press MainScreen.IncomeButton"), "ok");
  renderer_->Build(Frame());
  const Box opened = Damage(after, renderer_->LastDrawList());
  EXPECT_EQ(opened.Width(), 450);
  EXPECT_EQ(opened.Height(), 800);
}

INSTANTIATE_TEST_SUITE_P(Window, DamageRepaint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "OverTheSurface" : "ThroughATexture";
                         });

TEST_F(Renderer, TextIsReadableInASmallWindow) {
  ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");  // a notice too
  notice_.Take(TheScene().TakeTriggers());
  notice_.Advance(1);
  renderer_->Build(Frame());
  EXPECT_GE(renderer_->SmallestTextPx(), theme::kMinTextPx);
  EXPECT_TRUE(renderer_->UsingDejaVu());
}

// The atlas holds printable ASCII and then only what the screens ask for; a character first shown later is
// baked in the frame that shows it, never left as the fallback mark.
TEST_F(Renderer, ACharacterBeyondAsciiIsBakedWhenFirstShown) {
  renderer_->Build(Frame());
  ASSERT_TRUE(renderer_->HasGlyph(U'A'));
  EXPECT_FALSE(renderer_->HasGlyph(U'\u00EB'));
  ASSERT_EQ(Run("type PlayerNamePanel.textField Zo\u00EB \u20AC"), "ok");
  FrameInput later = Frame();
  later.seconds = 1;  // past the pause between two rebuilds
  renderer_->Build(later);
  EXPECT_TRUE(renderer_->HasGlyph(U'\u00EB'));
  EXPECT_TRUE(renderer_->HasGlyph(U'\u20AC'));
}

TEST_F(Renderer, TheSameSceneDrawsTheSamePicture) {
  const uint64_t first = Draw();
  EXPECT_EQ(Draw(), first);
  // Equal fingerprints would also come from an empty picture, so the frame is submitted and the
  // target must show more than five colours.
  renderer_->Submit();
  target_->Flush();
  EXPECT_GT(target_->DistinctColours(10), 5u);
}

TEST_F(Renderer, EveryVisibleChangeChangesThePicture) {
  EnterName();
  ASSERT_EQ(Run("frame 1 11"), "ok");
  const uint64_t base = Draw();
  const Scene::Handle next = Id("GamePlay.NextMonthButton");

  FrameInput hovered = Frame();
  hovered.hovered = next;
  EXPECT_NE(Draw(hovered), base) << "hover";
  FrameInput armed = Frame();
  armed.armed = next;
  EXPECT_NE(Draw(armed), base) << "pressed";
  // Hover and press belong to the FrameInput alone: a plain frame must return to the base, with
  // nothing remembered from the last build.
  EXPECT_EQ(Draw(), base);

  TheScene().SetInteractable(next, false);
  EXPECT_NE(Draw(), base) << "disabled";
  TheScene().SetInteractable(next, true);

  // A reference into the scene, so assigning to it changes what the next Draw() reads.
  std::string& cash = TheScene().Get(Id("GamePlay.TotalCash")).text;
  const std::string was = cash;
  cash = "Cash $1,001";
  EXPECT_NE(Draw(), base) << "a label's text";
  cash = was;
  EXPECT_EQ(Draw(), base);

  TheScene().Get(Id("GamePlay.Profit")).colour = Colour{0.97f, 0.44f, 0.44f, 1};
  EXPECT_NE(Draw(), base) << "a colour set by the game";
}

TEST_F(Renderer, AStockArrowTurnsAndTheChartFollowsThePrices) {
  EnterName();
  ASSERT_EQ(Run("press MainScreen.StocksButton"), "ok");
  Element& arrow = TheScene().Get(Id("StocksPanel.Row0.Arrow"));
  // Set by hand so that the baseline does not depend on which way the price last moved.
  arrow.rotation = 0;
  const uint64_t rising = Draw();
  arrow.rotation = 180;
  EXPECT_NE(Draw(), rising) << "a falling arrow points the other way, in the same colour";
  arrow.rotation = 0;

  ASSERT_EQ(Run("call StocksButtons.OpenStockDetailPanel 0"), "ok");
  const uint64_t chart = Draw();
  ASSERT_EQ(Run("set Stocks_Owned_Price 0 \"1.00|2.00|3.00|4.00|5.00|6.00|7.00|8.00|9.00|10.00|11.00|12.00\""), "ok");
  ASSERT_EQ(Run("call StocksButtons.OpenStockDetailPanel 0"), "ok");
  EXPECT_NE(Draw(), chart);
}

TEST_F(Renderer, TheNoticeShowsOnlyWhilePlaying) {
  EnterName();
  const uint64_t quiet = Draw();
  ASSERT_EQ(Run("call PlayerNamePanel.ChangeName"), "ok");
  notice_.Take(TheScene().TakeTriggers());
  notice_.Advance(1);
  EXPECT_NE(Draw(), quiet);
  // Added to the step already taken, this carries the notice through its hold and fade-out; the
  // picture must then equal the quiet one exactly.
  notice_.Advance(NoticeAnimation::kHold + NoticeAnimation::kFadeOut);
  EXPECT_EQ(Draw(), quiet);
}

TEST_F(Renderer, AFocusedFieldShowsItsCaret) {
  const Scene::Handle field = Id("PlayerNamePanel.textField");
  const uint64_t idle = Draw();
  FrameInput typing = Frame();
  typing.focused = field;
  typing.caretOn = true;
  const uint64_t caretOn = Draw(typing);
  // Only the caret flag differs between these two frames, so focus cannot account for the change.
  typing.caretOn = false;
  EXPECT_NE(caretOn, Draw(typing));
  EXPECT_NE(caretOn, idle);
}

// Renderers made and dropped one after another, and side by side, each with its own ImGui context: none may
// leave a destroyed context current, or ImGui's next allocation writes into freed memory.
TEST(RendererLifetime, LeavesNoDestroyedContextBehind) {
  // Declared first so that video outlives the target and the renderers below.
  SdlVideo video(true);
  ASSERT_TRUE(video.Ok());
  Offscreen target(64, 64);
  ImGuiContext* const before = ImGui::GetCurrentContext();
  {
    SceneRenderer first(target.Renderer(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), before);
    SceneRenderer second(target.Renderer(), nullptr);
    EXPECT_EQ(ImGui::GetCurrentContext(), before);
  }
  EXPECT_EQ(ImGui::GetCurrentContext(), before);
  // With no context current, ImGui's CreateContext leaves the new one current, so the renderer has
  // to put null back itself.
  ImGui::SetCurrentContext(nullptr);
  { SceneRenderer third(target.Renderer(), nullptr); }
  EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

}  // namespace
}  // namespace vantorel::desktop::testing
