#pragma once
// A text measure for tests that need no font: every code point half an em wide.

#include <string_view>

#include "DrawList.h"
#include "platform/Utf8Text.h"

namespace vantorel::desktop::testing {

class HalfEm : public ui::TextMeasure {
 public:
  float Width(std::string_view text, float px, bool, float) override {
    float n = 0;
    for (size_t at = 0; at < text.size(); at = NextCodePoint(text, at)) ++n;
    return n * px * 0.5f;
  }
};

}  // namespace vantorel::desktop::testing
