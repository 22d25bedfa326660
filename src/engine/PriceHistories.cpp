#include "engine/PriceHistories.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Bytes.h"
#include "platform/NumberFormat.h"
#include "state/SaveRepair.h"

namespace vantorel {

namespace {

// Below this the hundredfold of a float and its cents are exact in double and int64 arithmetic.
constexpr double kFastLimit = 1e15;

// Cents of |value|, rounded half away from zero on the exact binary value: a float times 100 is exact in a
// double (24 + 7 bits), and so is its fractional part.
int64_t CentsOf(float value) {
  const double hundredfold = std::fabs(static_cast<double>(value)) * 100.0;
  const auto whole = static_cast<int64_t>(hundredfold);  // the floor, as it is not negative
  return whole + (hundredfold - static_cast<double>(whole) >= 0.5 ? 1 : 0);
}

// cents / 100 rounded once to double and once to float gives the float nearest the decimal: a decimal of
// two places is never within a double's rounding error of a float's halfway point without being on it.
float ReadBackCents(float value, int64_t cents) {
  const auto f = static_cast<float>(static_cast<double>(cents) / 100.0);
  return value < 0 && f != 0 ? -f : f;  // "0.00" reads as +0
}

// "00" to "99", two characters each.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The length of the two-decimal text of `cents` (a sign, the whole part, ".", two digits).
size_t F2Size(int64_t cents, bool minus) {
  size_t digits = 1;
  for (auto rest = static_cast<uint64_t>(cents / 100); rest >= 10; rest /= 10) ++digits;
  return (minus ? 1 : 0) + digits + 3;
}

// Writes that text into out[0, n), from its end: straight into its place, so that nothing reads it back at once
// from a scratch buffer.
void WriteF2(int64_t cents, bool minus, char* out, size_t n) {
  char* p = out + n - 2;
  std::memcpy(p, kPairs + 2 * (cents % 100), 2);
  *--p = '.';
  auto rest = static_cast<uint64_t>(cents / 100);
  while (rest >= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * (rest % 100), 2);
    rest /= 100;
  }
  if (rest >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * rest, 2);
  } else {
    *--p = static_cast<char>('0' + rest);
  }
  if (minus) *--p = '-';
}

}  // namespace

bool PriceHistories::InFastRange(float value) { return std::fabs(value) < kFastLimit; }  // false for NaN

void PriceHistories::AppendF2(float value, std::string& out) {
  char buf[kPriceTextMax];
  out.append(buf, FormatF2(value, buf));
}

size_t PriceHistories::FormatF2(float value, char* buf) {
  if (!InFastRange(value)) {
    const std::string slow = fmt::F2(value);  // at most 39 integer digits, or a word for NaN and infinity
    std::memcpy(buf, slow.data(), slow.size());
    return slow.size();
  }
  const int64_t cents = CentsOf(value);
  const bool minus = value < 0 && cents != 0;  // a value that rounds to zero prints without a sign
  const size_t n = F2Size(cents, minus);
  WriteF2(cents, minus, buf, n);
  return n;
}

float PriceHistories::ReadBack(float value) { return ReadBackCents(value, CentsOf(value)); }

void PriceHistories::Remember(Company& c, std::string_view text, std::optional<float> current) {
  c.known = current.has_value() && text.size() <= kMaxCached;
  c.matched = c.known;
  if (!c.known) return;
  std::memcpy(c.text, text.data(), text.size());
  c.length = text.size();
  c.firstBar = text.find('|');
  c.current = *current;
}

bool PriceHistories::Read(size_t row, const Text& text, std::optional<float>& current) {
  Company& c = At(row);
  if (c.known && text && text->size() == c.length && SameBytes(text->data(), c.text, c.length)) {
    c.matched = true;
    current = c.current;
    return true;
  }
  c.known = c.matched = false;
  current.reset();
  if (!IsPriceHistory(text)) return false;
  current = fmt::ParseFloat(std::string_view(*text).substr(text->rfind('|') + 1));
  Remember(c, *text, current);
  return true;
}

void PriceHistories::Append(size_t row, std::string& text, float next) {
  Company& c = At(row);
  if (c.matched && text.size() == c.length) return AppendKnown(c, text, next);
  c.matched = false;
  // Drop the oldest price and its bar, in place: the text keeps the room it had.
  const size_t drop = text.find('|') + 1;
  const size_t keep = text.size() - drop;
  if (!InFastRange(next)) {
    char price[kPriceTextMax];
    const size_t n = FormatF2(next, price);
    Shift(text, drop, keep, n);
    std::memcpy(text.data() + keep + 1, price, n);
    // Read from its text next month, as any text the cache did not write.
    Remember(At(row), text, std::nullopt);
    return;
  }
  const int64_t cents = CentsOf(next);
  const bool minus = next < 0 && cents != 0;
  const size_t n = F2Size(cents, minus);
  Shift(text, drop, keep, n);
  WriteF2(cents, minus, text.data() + keep + 1, n);
  Remember(At(row), text, ReadBackCents(next, cents));
}

void PriceHistories::AppendKnown(Company& c, std::string& text, float next) {
  c.matched = false;
  // The same move as on the text: drop the oldest price and its bar, keep the rest, add a bar and the new price.
  // The state's text is written from the copy's bytes of earlier months and the copy shifted from them, and the
  // price is written into each: nothing reads back bytes stored just before, which stalls a wide load.
  const size_t drop = c.firstBar + 1;
  const size_t keep = c.length - drop;
  size_t secondBar = drop;
  while (c.text[secondBar] != '|') ++secondBar;
  if (!InFastRange(next)) {
    char price[kPriceTextMax];
    const size_t n = FormatF2(next, price);
    Shift(text, drop, keep, n);
    std::memcpy(text.data() + keep + 1, price, n);
    c.known = false;  // read from its text next month, as any text the cache did not write
    return;
  }
  const int64_t cents = CentsOf(next);
  const bool minus = next < 0 && cents != 0;
  const size_t n = F2Size(cents, minus);
  const size_t size = keep + 1 + n;
  if (size != text.size()) text.resize(size);
  CopyBytes(text.data(), c.text + drop, keep);
  text[keep] = '|';
  WriteF2(cents, minus, text.data() + keep + 1, n);
  c.known = size <= kMaxCached;
  if (!c.known) return;
  char moved[Company::kWindow];
  std::memcpy(moved, c.text + drop, sizeof moved);
  std::memcpy(c.text, moved, sizeof moved);
  c.text[keep] = '|';
  WriteF2(cents, minus, c.text + keep + 1, n);
  c.length = size;
  c.firstBar = secondBar - drop;
  c.current = ReadBackCents(next, cents);
}

void PriceHistories::Shift(std::string& text, size_t drop, size_t keep, size_t n) {
  const size_t size = keep + 1 + n;
  if (size > text.size()) text.resize(size);
  char* p = text.data();
  std::memmove(p, p + drop, keep);
  p[keep] = '|';
  if (size < text.size()) text.resize(size);
}

}  // namespace vantorel
