#pragma once
// The twelve-price share histories as the month moves them: each company's current price kept as a number,
// and its saved text ("12.50|13.00|…", oldest first) moved on by one field a month instead of being checked,
// split, parsed and joined again. The saved texts in the state stay the truth: a text that is not the one
// this cache last wrote (the console set it, a save was loaded, a test wrote it) is checked and read afresh.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/SavedState.h"

namespace vantorel {

class PriceHistories {
 public:
  struct Reading {
    bool history = false;          // the text is a history of twelve prices
    std::optional<float> current;  // its last price, if that reads as a float
  };
  // The history in `text`, from the cache when `text` is the one it last wrote, else read from the text.
  Reading Read(size_t row, const Text& text);
  // Moves the history of `row` on by one month: drops the oldest price and appends `next` as the game
  // formats it (two decimals). `text` must be the history Read just found.
  void Append(size_t row, std::string& text, float next);

  // The two-decimal text of a price, as the game writes prices ("f2", half away from zero), appended to out.
  static void AppendF2(float value, std::string& out);
  // The same into buf (kPriceTextMax bytes at least); returns its length.
  static constexpr size_t kPriceTextMax = 64;
  static size_t FormatF2(float value, char* buf);
  // The price that two-decimal text reads back as, for a value within the fast range.
  static float ReadBack(float value);
  static bool InFastRange(float value);

 private:
  struct Company {
    char text[120];  // the history as last written to the state (a longer one is never cached)
    size_t length = 0;
    float current = 0;
    bool known = false;
  };
  std::vector<Company> companies_;

  Company& At(size_t row);
  void Remember(Company& c, std::string_view text, std::optional<float> current);
  // Drops the first `drop` bytes, keeps the `keep` after them, and leaves a bar and room for `n` more.
  static void Shift(std::string& text, size_t drop, size_t keep, size_t n);
};

}  // namespace vantorel
