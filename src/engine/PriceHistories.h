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
  // Whether `text` is a history of twelve prices, from the cache when `text` is the one it last wrote, else
  // read from the text; its last price, if that reads as a float, into `current`. (The price comes back through
  // a reference: a returned pair of a flag and an optional is put together on the stack and read back whole,
  // which stalls the load.)
  bool Read(size_t row, const Text& text, std::optional<float>& current);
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
  // Histories longer than this are read from their text each month (no company's comes near it).
  static constexpr size_t kMaxCached = 120;
  struct Company {
    // The history as last written to the state, and room past it: a month shifts it by a fixed window of
    // kWindow bytes, whatever its length.
    static constexpr size_t kWindow = 128;
    char text[kMaxCached + kWindow] = {};
    size_t length = 0;
    size_t firstBar = 0;  // where its first price ends
    float current = 0;
    bool known = false;    // text, length, firstBar and current hold a history
    bool matched = false;  // Read just found the state's text equal to it: Append may write from it
  };
  std::vector<Company> companies_;

  Company& At(size_t row) {
    if (row >= companies_.size()) [[unlikely]] companies_.resize(row + 1);
    return companies_[row];
  }
  void Remember(Company& c, std::string_view text, std::optional<float> current);
  // Moves the text the cache holds on by one month and writes it to `text`, which holds the same bytes.
  void AppendKnown(Company& c, std::string& text, float next);
  // Drops the first `drop` bytes, keeps the `keep` after them, and leaves a bar and room for `n` more.
  static void Shift(std::string& text, size_t drop, size_t keep, size_t n);
};

}  // namespace vantorel
