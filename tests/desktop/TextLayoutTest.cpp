// Fitting texts into boxes, with a monospaced measure (each code point half the size wide): the line breaks
// it was given, word wrap, shrinking, the smallest size as a floor, and then breaking inside words and an
// ellipsis as the last resort, never inside a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextLayout.h"

namespace vantorel::desktop {
namespace {

// Checks FitText and EraseLastCodePoint with a measure whose widths can be worked out by hand:
// code points times half the size. FitText returns a size and byte ranges, which Lines() turns
// back into strings for comparison. The table runs through one parameterised test that checks the
// exact result and then the general bounds on width and height. Separate tests cover multi-byte
// letters and empty text.
float Mono(std::string_view text, float px) {
  float n = 0;
  for (size_t at = 0; at < text.size(); at = NextCodePoint(text, at)) n += 1;
  return n * px * 0.5f;
}

// A line is a half-open byte range [b, e) into the original text, so the block must be read
// together with the text it was made from.
std::vector<std::string> Lines(std::string_view text, const TextBlock& block) {
  std::vector<std::string> out;
  for (const auto& [b, e] : block.lines) out.emplace_back(text.substr(b, e - b));
  return out;
}

struct FitCase {
  const char* name;
  const char* text;
  float width, height, desired, min;
  float px;                         // the size chosen
  std::vector<std::string> lines;  // as laid out
  bool ellipsis;
  bool clipped;
};

// At size 20 "aaaa bbbb" is 9 * 10 = 90 wide and fits 95, while adding " cccc" makes 140. The
// shrunk sizes are steps of 0.9: 40 * 0.9^6 = 21.26 leaves ten digits 106 wide, and 40 * 0.9^7 =
// 19.13 brings them to 96. At the floor of 16 a letter is 8 wide, so "abcd" and the ellipsis fill
// 40.
const FitCase kCases[] = {
    {"FitsAtItsSize", "Cash $1,000", 400, 40, 30, 16, 30, {"Cash $1,000"}, false, false},
    {"WrapsAtWords", "aaaa bbbb cccc", 95, 100, 20, 16, 20, {"aaaa bbbb", "cccc"}, false, false},
    {"KeepsItsOwnLineBreaks", "Job requires health insurance!\nBuy it.", 1000, 100, 20, 10, 20,
     {"Job requires health insurance!", "Buy it."}, false, false},
    {"ShrinksALongNumberInsteadOfBreakingIt", "1234567890", 100, 40, 40, 10, 19.1319f, {"1234567890"}, false, false},
    {"ShrinksWhenTheWrapIsTooTall", "aaaa bbbb cccc dddd", 100, 36, 20, 10, 18, {"aaaa bbbb", "cccc dddd"}, false,
     false},
    {"ALineMayOverhangByItsLeading", "ab", 100, 14, 16, 16, 16, {"ab"}, false, false},
    {"ASizeBelowTheFloorIsRaised", "ab", 100, 40, 8, 16, 16, {"ab"}, false, false},
    {"AtTheFloorItDropsWhatDoesNotFit", "abcdefghij klm", 40, 16, 20, 16, 16, {"abcd"}, true, false},
    {"AtTheFloorItBreaksAnOverlongWord", "abcdefghij", 40, 40, 20, 16, 16, {"abcde", "fghij"}, false, false},
    {"TooLowForOneLineIsClipped", "ab", 100, 8, 16, 16, 16, {"ab"}, false, true},
    {"BlankLinesKeepTheirPlace", "a\n\nb", 100, 100, 20, 10, 20, {"a", "", "b"}, false, false},
};

class FitTextCase : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTextCase, LaysOutAsExpected) {
  const FitCase& c = GetParam();
  const TextBlock block = FitText(c.text, c.width, c.height, c.desired, c.min, Mono);
  EXPECT_NEAR(block.px, c.px, 0.01);
  EXPECT_EQ(Lines(c.text, block), c.lines);
  EXPECT_EQ(block.ellipsis, c.ellipsis);
  EXPECT_EQ(block.clipped, c.clipped);
  EXPECT_GE(block.px, c.min);
  // A clipped block is exempt because its single line is already taller than the box.
  if (!c.clipped) {
    const std::vector<std::string> lines = Lines(c.text, block);
    for (size_t i = 0; i < lines.size(); ++i) {
      const bool last = i + 1 == lines.size();
      // The ellipsis is not part of the byte ranges, so it is added to the last line before
      // measuring.
      EXPECT_LE(Mono(lines[i] + (block.ellipsis && last ? std::string(kEllipsis) : ""), block.px), c.width) << lines[i];
    }
    // The last line's leading may hang below the box, which is how size 16 is accepted in a height
    // of 14.
    EXPECT_LE(block.Height(), c.height + kLeading * block.px + 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, FitTextCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitText, NeverSplitsACharacter) {
  const std::string text = "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9";  // five two-byte letters, no space
  const TextBlock block = FitText(text, 20, 1000, 20, 20, Mono);  // two letters a line
  // Desired and smallest size are equal, so shrinking is ruled out and five letters break as 2, 2
  // and 1.
  ASSERT_EQ(block.lines.size(), 3u);
  for (const auto& [b, e] : block.lines) {
    EXPECT_EQ(b % 2, 0u);
    EXPECT_EQ(e % 2, 0u);
  }
}

// Unlike a blank line between two breaks, which keeps an empty range, empty text yields no range.
TEST(FitText, AnEmptyTextHasNoLines) {
  EXPECT_TRUE(FitText("", 100, 100, 20, 16, Mono).lines.empty());
}

TEST(EraseLastCodePoint, TakesAWholeCharacter) {
  std::string s = "A\xc3\xa9\xe2\x82\xac";  // A, e acute, euro sign
  EraseLastCodePoint(s);
  EXPECT_EQ(s, "A\xc3\xa9");
  EraseLastCodePoint(s);
  EXPECT_EQ(s, "A");
  EraseLastCodePoint(s);
  // The string is already empty here; the extra call must leave it so.
  EraseLastCodePoint(s);
  EXPECT_EQ(s, "");
}

}  // namespace
}  // namespace vantorel::desktop
