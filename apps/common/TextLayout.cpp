#include "TextLayout.h"

#include <algorithm>
#include <string>

namespace vantorel::ui {

namespace {

using Lines = std::vector<std::pair<size_t, size_t>>;

float BlockHeight(size_t lineCount, float px) {
  if (lineCount == 0) return 0;
  return px * static_cast<float>(lineCount) + px * kLineGap * static_cast<float>(lineCount - 1);
}

// Greedy word wrap of one paragraph [begin, end). Returns false when a word alone is wider than the box and
// `breakWords` is off (the word then sits on its own, too wide, line).
bool WrapParagraph(std::string_view text, size_t begin, size_t end, float width, float px, bool breakWords,
                   const MeasureText& measure, Lines& out) {
  bool fits = true;
  size_t lineBegin = begin;
  while (lineBegin < end && text[lineBegin] == ' ') ++lineBegin;
  if (lineBegin >= end) {
    out.emplace_back(begin, begin);  // a blank line keeps its place
    return true;
  }
  while (lineBegin < end) {
    // Extend the line word by word while it fits.
    size_t lineEnd = lineBegin;
    size_t at = lineBegin;
    while (at < end) {
      size_t wordEnd = at;
      while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
      while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
      if (measure(text.substr(lineBegin, wordEnd - lineBegin), px) > width) break;
      lineEnd = wordEnd;
      at = wordEnd;
    }
    if (lineEnd == lineBegin) {
      // The first word alone is too wide.
      size_t wordEnd = lineBegin;
      while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
      if (!breakWords) {
        fits = false;
        lineEnd = wordEnd;
      } else {
        // As many code points as fit, at least one so that the loop moves on.
        lineEnd = NextCodePoint(text, lineBegin);
        for (size_t next = NextCodePoint(text, lineEnd); lineEnd < wordEnd; next = NextCodePoint(text, lineEnd)) {
          if (measure(text.substr(lineBegin, next - lineBegin), px) > width) break;
          lineEnd = next;
        }
      }
    }
    out.emplace_back(lineBegin, lineEnd);
    lineBegin = lineEnd;
    while (lineBegin < end && text[lineBegin] == ' ') ++lineBegin;
  }
  return fits;
}

bool Wrap(std::string_view text, float width, float px, bool breakWords, const MeasureText& measure, Lines& out) {
  out.clear();
  bool fits = true;
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    size_t trimmed = end;
    if (trimmed > begin && text[trimmed - 1] == '\r') --trimmed;
    fits = WrapParagraph(text, begin, trimmed, width, px, breakWords, measure, out) && fits;
    begin = end + 1;
  }
  return fits;
}

}  // namespace

float TextBlock::Height() const { return BlockHeight(lines.size(), px); }

TextBlock FitText(std::string_view text, float boxWidth, float boxHeight, float desiredPx, float minPx,
                  const MeasureText& measure) {
  TextBlock block;
  if (text.empty()) {
    block.px = std::max(desiredPx, minPx);
    return block;
  }
  float px = std::max(desiredPx, minPx);
  const auto fits = [boxHeight](size_t lines, float size) {
    return BlockHeight(lines, size) <= boxHeight + kLeading * size + 0.5f;
  };
  for (int step = 0; step < 64; ++step) {
    block.px = px;
    const bool wide = !Wrap(text, boxWidth, px, false, measure, block.lines);
    if (!wide && fits(block.lines.size(), px)) return block;
    if (px <= minPx) break;
    px = std::max(minPx, px * 0.9f);
  }
  block.px = minPx;
  Wrap(text, boxWidth, minPx, true, measure, block.lines);
  size_t keep = 1;
  while (keep < block.lines.size() && fits(keep + 1, minPx)) ++keep;
  if (keep < block.lines.size()) {
    block.lines.resize(keep);
    block.ellipsis = true;
    // Shorten the last line until the ellipsis fits after it.
    auto& [begin, end] = block.lines.back();
    // A plain copy: clang before 16 cannot capture a structured binding.
    const size_t from = begin;
    const auto width = [&](size_t e) { return measure(std::string(text.substr(from, e - from)) + std::string(kEllipsis), minPx); };
    while (end > begin && width(end) > boxWidth) {
      size_t prev = begin;
      for (size_t at = begin; at < end; at = NextCodePoint(text, at)) prev = at;
      end = prev;
    }
    while (end > begin && text[end - 1] == ' ') --end;
  }
  block.clipped = !fits(block.lines.size(), minPx);
  return block;
}

size_t NextCodePoint(std::string_view text, size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

void EraseLastCodePoint(std::string& text) {
  if (text.empty()) return;
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  text.erase(at);
}

}  // namespace vantorel::ui
