#pragma once
// The look the renderer adds around what the layout sets: one dark theme with one accent. The layout gives
// each element its own colours; these are for the frame, states and decorations.

#include "platform/Scene.h"

namespace vantorel::ui::theme {

constexpr Colour Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

constexpr Colour kLetterbox = Hex(0x04070b);
constexpr Colour kCanvas = Hex(0x0b1018);
constexpr Colour kBanner = Hex(0x0e141d);
constexpr Colour kBannerEdge = Hex(0x1c2533);
constexpr Colour kAccent = Hex(0x2dd4a4);
constexpr Colour kDanger = Hex(0xf87171);
constexpr Colour kWarning = kDanger;  // refusals and losses
constexpr Colour kText = Hex(0xe6edf5);
constexpr Colour kTextDark = Hex(0x06231b);
constexpr Colour kMuted = Hex(0x8b98ab);
constexpr Colour kDisabledText = Hex(0xa7b3c4);  // captions of disabled buttons, at least 3:1 on their fill
constexpr Colour kFaint = Hex(0x4b5768);
constexpr Colour kBorder = Hex(0x263041);
constexpr Colour kDisabled = Hex(0x2a3342);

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
