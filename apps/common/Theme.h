#pragma once
// The look the renderer adds around what the layout sets: one dark theme with one accent. The layout gives
// each element its own colours; these are for the frame, states and decorations. The colours are the
// palette's (Palette.def), which the panel generator reads too.

#include "platform/Scene.h"

namespace vantorel::ui::theme {

constexpr Colour Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

#define COLOUR(Name, rgb, alpha) constexpr Colour k##Name = Hex(rgb, static_cast<float>(alpha) / 255.0f);
#include "Palette.def"
#undef COLOUR
constexpr Colour kWarning = kDanger;  // refusals and losses

// Canvas units.
constexpr float kPanelRadius = 28;
constexpr float kButtonRadius = 24;
constexpr float kFieldRadius = 18;
constexpr float kFieldPadding = 24;
constexpr float kButtonPadding = 18;
constexpr float kButtonIconPx = 40;  // a button's icon, at most
constexpr float kButtonIconGap = 14;  // between the icon and the caption
constexpr float kScrollbarWidth = 6;
constexpr float kPressDepth = 3;
constexpr float kBannerFontSize = 22;

// Logical pixels: no text is drawn smaller, whatever the window size.
constexpr float kMinTextPx = 16;

}  // namespace vantorel::ui::theme

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
