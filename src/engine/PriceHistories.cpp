#include "engine/PriceHistories.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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
  const double whole = std::floor(hundredfold);
  return static_cast<int64_t>(whole) + (hundredfold - whole >= 0.5 ? 1 : 0);
}

// "00" to "99", two characters each.
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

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
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end - 2;
  std::memcpy(p, kPairs + 2 * (cents % 100), 2);
  *--p = '.';
  uint64_t rest = static_cast<uint64_t>(cents / 100);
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
  if (value < 0 && cents != 0) *--p = '-';  // a value that rounds to zero prints without a sign
  const auto n = static_cast<size_t>(end - p);
  std::memcpy(buf, p, n);
  return n;
}

float PriceHistories::ReadBack(float value) {
  // cents / 100 rounded once to double and once to float gives the float nearest the decimal: a decimal of
  // two places is never within a double's rounding error of a float's halfway point without being on it.
  const auto f = static_cast<float>(static_cast<double>(CentsOf(value)) / 100.0);
  return value < 0 && f != 0 ? -f : f;  // "0.00" reads as +0
}

PriceHistories::Company& PriceHistories::At(size_t row) {
  if (row >= companies_.size()) companies_.resize(row + 1);
  return companies_[row];
}

void PriceHistories::Remember(Company& c, std::string_view text, std::optional<float> current) {
  c.known = current.has_value() && text.size() <= sizeof c.text;
  if (!c.known) return;
  std::memcpy(c.text, text.data(), text.size());
  c.length = text.size();
  c.current = *current;
}

PriceHistories::Reading PriceHistories::Read(size_t row, const Text& text) {
  Company& c = At(row);
  if (c.known && text && text->size() == c.length && std::memcmp(text->data(), c.text, c.length) == 0)
    return {true, c.current};
  c.known = false;
  if (!IsPriceHistory(text)) return {};
  const auto current = fmt::ParseFloat(std::string_view(*text).substr(text->rfind('|') + 1));
  Remember(c, *text, current);
  return {true, current};
}

void PriceHistories::Append(size_t row, std::string& text, float next) {
  char price[kPriceTextMax];
  const size_t n = FormatF2(next, price);
  // Drop the oldest price and its bar, in place: the text keeps the room it had.
  const size_t drop = text.find('|') + 1;
  const size_t keep = text.size() - drop;
  const size_t size = keep + 1 + n;
  if (size > text.size()) text.resize(size);
  char* p = text.data();
  std::memmove(p, p + drop, keep);
  p[keep] = '|';
  std::memcpy(p + keep + 1, price, n);
  if (size < text.size()) text.resize(size);
  // A price outside the fast range is read from its text next month, as any text the cache did not write.
  Remember(At(row), text, InFastRange(next) ? std::optional<float>(ReadBack(next)) : std::nullopt);
}

}  // namespace vantorel
