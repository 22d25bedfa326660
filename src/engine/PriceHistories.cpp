#include "engine/PriceHistories.h"

#include <cmath>
#include <cstdint>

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

}  // namespace

bool PriceHistories::InFastRange(float value) { return std::fabs(value) < kFastLimit; }  // false for NaN

void PriceHistories::AppendF2(float value, std::string& out) {
  if (!InFastRange(value)) {
    out += fmt::F2(value);
    return;
  }
  const int64_t cents = CentsOf(value);
  char buf[24];
  char* p = buf + sizeof buf;
  int64_t rest = cents;
  *--p = static_cast<char>('0' + rest % 10);
  rest /= 10;
  *--p = static_cast<char>('0' + rest % 10);
  rest /= 10;
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (value < 0 && cents != 0) *--p = '-';  // a value that rounds to zero prints without a sign
  out.append(p, static_cast<size_t>(buf + sizeof buf - p));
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

PriceHistories::Reading PriceHistories::Read(size_t row, const Text& text) {
  Company& c = At(row);
  if (c.known && text && *text == c.text) return {true, c.current};
  c.known = false;
  if (!IsPriceHistory(text)) return {};
  const auto current = fmt::ParseFloat(std::string_view(*text).substr(text->rfind('|') + 1));
  if (current) {
    c.text = *text;
    c.current = *current;
    c.known = true;
  }
  return {true, current};
}

void PriceHistories::Append(size_t row, std::string& text, float next) {
  Company& c = At(row);
  if (!c.known) c.text = text;
  c.text.erase(0, c.text.find('|') + 1);
  c.text += '|';
  AppendF2(next, c.text);
  // A price outside the fast range is read from its text next month, as any text the cache did not write.
  c.known = InFastRange(next);
  if (c.known) c.current = ReadBack(next);
  text.assign(c.text);  // into the room the old text had: no allocation
}

}  // namespace vantorel
