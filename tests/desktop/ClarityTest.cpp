// Readable and reachable: the theme's colour pairs and the layout's texts meet their contrast, every button is
// big enough for a thumb on a 390-pt phone, and the month-end card never takes a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "Theme.h"
#include "View.h"

namespace vantorel::desktop::testing {
namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(const Colour& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
float Contrast(const Colour& a, const Colour& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Colour Over(const Colour& top, const Colour& under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
// The fill of a disabled button, as the draw list mixes it.
Colour DisabledFill(const Colour& fill) {
  const Colour& d = theme::kDisabled;
  return {fill.r + (d.r - fill.r) * 0.7f, fill.g + (d.g - fill.g) * 0.7f, fill.b + (d.b - fill.b) * 0.7f, 1};
}

TEST(Contrast, TheThemesPairsMeetTheirRatios) {
  const Colour card = theme::Hex(0x161e2b), noticeFill = theme::Hex(0x1f2937), row = theme::Hex(0x1c2636);
  const struct {
    const char* name;
    Colour ink, paper;
    float least;
  } pairs[] = {
      {"text on the canvas", theme::kText, theme::kCanvas, 4.5f},
      {"muted text on the canvas", theme::kMuted, theme::kCanvas, 4.5f},
      {"muted text on a card", theme::kMuted, card, 4.5f},
      {"accent figures on a card", theme::kAccent, card, 4.5f},
      {"a loss on a card", theme::kWarning, card, 4.5f},
      {"a caption on the accent", theme::kTextDark, theme::kAccent, 4.5f},
      {"a notice's text", theme::kText, noticeFill, 4.5f},
      {"the banner's tip", theme::kText, theme::kBanner, 4.5f},
      {"the banner's placeholder", theme::kMuted, theme::kBanner, 4.5f},
      {"a disabled caption on a row", theme::kDisabledText, DisabledFill(row), 3.0f},
      {"a disabled caption on the accent", theme::kDisabledText, DisabledFill(theme::kAccent), 3.0f},
      {"a disabled caption on a quit button", theme::kDisabledText, DisabledFill(theme::Hex(0x3b2330)), 3.0f},
  };
  for (const auto& p : pairs) {
    EXPECT_GE(Contrast(p.ink, p.paper), p.least) << p.name << ": " << Contrast(p.ink, p.paper);
  }
}

class LayoutOnPhone : public DesktopGame {};

// Every label of the layout against what lies under it: the nearest filled panel or button, over the canvas.
TEST_F(LayoutOnPhone, EveryLabelMeetsItsContrast) {
  const Scene& scene = TheScene();
  int checked = 0;
  for (size_t i = 0; i < scene.Size(); ++i) {
    const Element& e = scene.Get(static_cast<Scene::Handle>(i));
    if (e.kind != ElementKind::Label || e.colour.a < 0.99f) continue;
    std::vector<Colour> fills;
    for (Scene::Handle at = e.parent; at != Scene::kNone; at = scene.Get(at).parent) {
      const Element& p = scene.Get(at);
      if ((p.kind == ElementKind::Panel || p.kind == ElementKind::Button) && p.colour.a > 0.01f) fills.push_back(p.colour);
      if (p.colour.a >= 0.99f) break;
    }
    Colour paper = theme::kCanvas;
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) paper = Over(*it, paper);
    EXPECT_GE(Contrast(e.colour, paper), 4.5f) << e.id << ": " << Contrast(e.colour, paper);
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

// A 390 x 844 pt phone: the canvas is scaled to its width. No button's smaller side is under 36 pt, and most
// reach 44; those that do not sit where the panel has no room (keypads, presets).
TEST_F(LayoutOnPhone, ButtonsAreBigEnoughForAThumb) {
  const ViewTransform t = FitView(TheScene().canvasWidth, TheScene().canvasHeight, kBannerHeight, 390, 844);
  const Scene& scene = TheScene();
  int buttons = 0, roomy = 0;
  for (size_t i = 0; i < scene.Size(); ++i) {
    const Element& e = scene.Get(static_cast<Scene::Handle>(i));
    if (e.kind != ElementKind::Button) continue;
    const float side = std::min(e.rect.w, e.rect.h) * t.scale;
    EXPECT_GE(side, 36.0f) << e.id;
    ++buttons;
    if (side >= 44.0f) ++roomy;
  }
  ASSERT_GT(buttons, 300);
  EXPECT_GE(static_cast<float>(roomy) / static_cast<float>(buttons), 0.9f) << roomy << " of " << buttons;
  for (const char* id : {"GamePlay.NextMonthButton", "MainScreen.JobsButton", "MainScreen.ShopButton", "Starter.Job",
                         "JobsPanel.Job0", "StocksPanel.Row0", "HomePanel.Home0.LiveButton"}) {
    const Element& e = scene.Get(Id(id));
    EXPECT_GE(std::min(e.rect.w, e.rect.h) * t.scale, 44.0f) << id;
  }
}

TEST_F(LayoutOnPhone, TheMonthEndCardLetsTapsThrough) {
  EnterName();
  const ViewTransform t = FitView(TheScene().canvasWidth, TheScene().canvasHeight, kBannerHeight, 800, 1522);
  ViewState view;
  const Box card = t.ToPixels(PlacedBox(TheScene(), view, Id("MonthEnd")));
  const Vec2 centre{(card.x0 + card.x1) / 2 - 100, (card.y0 + card.y1) / 2};
  const Scene::Handle under = HitTestButton(TheScene(), t, view, centre);
  ASSERT_NE(under, Scene::kNone);
  EXPECT_EQ(TheScene().Get(under).id.rfind("MainScreen.", 0), 0u) << TheScene().Get(under).id;
}

}  // namespace
}  // namespace vantorel::desktop::testing
