#include "platform/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantorel::fmt {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// How many decimal places the exact value of |value| needs: one per binary fraction digit.
int ExactFractionDigits(double magnitude) {
  if (magnitude == 0) return 0;
  int exp = 0;
  const double m = std::frexp(magnitude, &exp);  // magnitude = m * 2^exp, m in [0.5, 1)
  auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
  int lowBit = exp - 53;
  while ((mantissa & 1u) == 0) {
    mantissa >>= 1;
    ++lowBit;
  }
  return lowBit < 0 ? -lowBit : 0;
}

// Fixed point with `places` decimals, half away from zero on the exact binary value. printf-style
// rounding would give half-to-even on exact ties (2.5 -> "2"), so round the exact expansion by hand.
std::string FixedHalfAway(double value, int places) {
  if (!std::isfinite(value)) return NonFinite(value);
  const double magnitude = std::fabs(value);
  const int exact = ExactFractionDigits(magnitude);
  // Largest double: 309 integer digits; smallest subnormal: 1074 fraction digits.
  std::array<char, 1500> buf;
  const int precision = exact > places ? exact : places;
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, precision);
  std::string text(buf.data(), res.ptr);

  if (exact > places) {
    const size_t point = text.find('.');
    const size_t firstDropped = point + 1 + static_cast<size_t>(places);
    const bool roundUp = text[firstDropped] >= '5';
    text.resize(places == 0 ? point : firstDropped);
    if (roundUp) {
      size_t i = text.size();
      bool carry = true;
      while (carry && i > 0) {
        --i;
        if (text[i] == '.') continue;
        if (text[i] == '9') {
          text[i] = '0';
        } else {
          ++text[i];
          carry = false;
        }
      }
      if (carry) text.insert(text.begin(), '1');
    }
  }

  bool allZero = true;
  for (char c : text) {
    if (c != '0' && c != '.') allZero = false;
  }
  // A value that rounds to zero prints without a sign.
  if (value < 0 && !allZero) text.insert(text.begin(), '-');
  return text;
}

// Optional sign, then at least one digit and nothing else. Returns the digits' start, or npos.
size_t IntegerDigitsStart(std::string_view text) {
  size_t i = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
  if (i == text.size()) return std::string_view::npos;
  for (size_t k = i; k < text.size(); ++k) {
    if (!IsDigit(text[k])) return std::string_view::npos;
  }
  return i;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
  const size_t start = IntegerDigitsStart(text);
  if (start == std::string_view::npos) return std::nullopt;
  // from_chars takes '-' but not '+'.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  Int value{};
  const auto res = std::from_chars(first, last, value);
  if (res.ec != std::errc() || res.ptr != last) return std::nullopt;
  return value;
}

}  // namespace

std::string N0(int64_t value) {
  std::string out;
  AppendN0(value, out);
  return out;
}

void AppendInt(int64_t value, std::string& out) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

void AppendN0(int64_t value, std::string& out) {
  // Work on the unsigned magnitude so that INT64_MIN needs no special case.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::array<char, 32> buf;
  size_t pos = buf.size();
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) buf[--pos] = ',';
    buf[--pos] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
    ++digits;
  } while (magnitude != 0);
  if (value < 0) buf[--pos] = '-';
  out.append(buf.data() + pos, buf.size() - pos);
}

std::string F0(double value) { return FixedHalfAway(value, 0); }
std::string F2(double value) { return FixedHalfAway(value, 2); }

std::string General(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (value == 0) return "0";
  const float magnitude = std::fabs(value);
  std::array<char, 64> buf;
  if (!(magnitude >= 1e-5f && magnitude < 1e15f)) {
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), res.ptr);
  }
  // The shortest round-trip digits, laid out in fixed point. (to_chars' own fixed form prints large
  // values exactly: 1e14f would come out as "100000000376832".)
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::scientific);
  const std::string_view sci(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  int exponent = 0;
  const std::string_view expText = sci.substr(e + 1);
  std::from_chars(expText.data() + (expText[0] == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

  std::string out;
  if (value < 0) out.push_back('-');
  if (exponent >= 0) {
    const size_t intDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out += digits;
      out.append(intDigits - digits.size(), '0');
    } else {
      out += digits.substr(0, intDigits);
      out.push_back('.');
      out += digits.substr(intDigits);
    }
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  }
  return out;
}

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseInteger<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  // Check the grammar by hand: from_chars would also take "inf", "nan" and a bare prefix ("1e").
  size_t i = 0;
  const size_t n = text.size();
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t mantissaStart = i;
  // Rough decimal magnitude of the value, only to tell underflow from overflow below.
  long magnitude = 0;
  bool seenNonZero = false;
  size_t mantissaDigits = 0;
  while (i < n && IsDigit(text[i])) {
    if (text[i] != '0') seenNonZero = true;
    if (seenNonZero) ++magnitude;
    ++mantissaDigits;
    ++i;
  }
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) {
      if (!seenNonZero) {
        if (text[i] == '0') {
          --magnitude;
        } else {
          seenNonZero = true;
        }
      }
      ++mantissaDigits;
      ++i;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
      expNegative = text[i] == '-';
      ++i;
    }
    if (i == n) return std::nullopt;
    long exponent = 0;
    while (i < n && IsDigit(text[i])) {
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    magnitude += expNegative ? -exponent : exponent;
  }
  if (i != n) return std::nullopt;

  float value = 0;
  const char* first = text.data() + mantissaStart;
  const char* last = text.data() + n;
  const auto res = std::from_chars(first, last, value);
  if (res.ptr != last) return std::nullopt;
  if (res.ec == std::errc::result_out_of_range) {
    // Too small for a float reads as zero; too large has no float and is refused.
    if (seenNonZero && magnitude > 0) return std::nullopt;
    value = 0;
  } else if (res.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace vantorel::fmt
