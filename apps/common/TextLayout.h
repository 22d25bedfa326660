#pragma once
// Fitting a text into a box: its own line breaks, then word wrap, then a smaller size, never below the
// smallest readable size. What still does not fit at that size is broken inside over-long words, and the
// lines beyond the box are dropped, the last one kept ending in an ellipsis.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorel::ui {

// The width in pixels of a single line of text at a size in pixels.
using MeasureText = std::function<float(std::string_view text, float px)>;

// Space between the lines of a block, as a share of the size.
constexpr float kLineGap = 0.12f;
// A line's box has room above the capitals and below the descenders: this share of it may overhang the box
// it is fitted into without any ink leaving the box.
constexpr float kLeading = 0.2f;
constexpr std::string_view kEllipsis = "\xe2\x80\xa6";

struct TextBlock {
  float px = 0;                                  // the size it was fitted at
  std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) byte offsets into the text
  bool ellipsis = false;                         // text was left out: the last line ends in kEllipsis
  bool clipped = false;                          // taller than the box even as one line at the smallest size
  float Height() const;
  bool Whole() const { return !ellipsis && !clipped; }
};

// `desiredPx` below `minPx` is raised to `minPx`. Sizes are tried from the desired one down in steps of a
// tenth, so the result is the largest tried size at which the text fits.
TextBlock FitText(std::string_view text, float boxWidth, float boxHeight, float desiredPx, float minPx,
                  const MeasureText& measure);

// Offsets of the UTF-8 code point boundaries: where a word may be broken.
size_t NextCodePoint(std::string_view text, size_t at);
// Drops the last code point (for backspace).
void EraseLastCodePoint(std::string& text);

}  // namespace vantorel::ui

// The desktop front end, where these began, still names them as its own.
namespace vantorel::desktop {
using namespace vantorel::ui;
}  // namespace vantorel::desktop
