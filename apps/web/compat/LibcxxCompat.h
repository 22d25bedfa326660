#pragma once
// Forced into every web translation unit. The libc++ that Debian's emscripten ships lacks floating-point
// <charconv>, std::bit_cast and renameat2; the core uses all three. These stand-ins give the results the
// native build's library gives: shortest round-trip digits, correctly rounded fixed output, strict parsing.

#ifdef __cplusplus

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

namespace vantorel_compat {

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as the same value, as "d.ddde[+-]xx".
template <class T>
std::string ShortestScientific(T value) {
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  char buf[64];
  for (int digits = 1; digits <= kMaxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadBack<T>(buf) == value) break;
  }
  return buf;
}

// The same digits in fixed notation.
inline std::string FixedFromScientific(const std::string& sci) {
  const size_t e = sci.find('e');
  std::string sign, digits;
  size_t i = 0;
  if (sci[0] == '-') {
    sign = "-";
    i = 1;
  }
  for (; i < e; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const int intDigits = exponent + 1;
  std::string out;
  if (intDigits <= 0) {
    out = "0." + std::string(static_cast<size_t>(-intDigits), '0') + digits;
  } else if (static_cast<size_t>(intDigits) >= digits.size()) {
    out = digits + std::string(static_cast<size_t>(intDigits) - digits.size(), '0');
  } else {
    out = digits.substr(0, static_cast<size_t>(intDigits)) + "." + digits.substr(static_cast<size_t>(intDigits));
  }
  return sign + out;
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value, bool scientificOnly) {
  if (std::isnan(value)) return Put(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return Put(first, last, value < 0 ? "-inf" : "inf");
  if (value == 0) return Put(first, last, std::signbit(value) ? (scientificOnly ? "-0e+00" : "-0") : (scientificOnly ? "0e+00" : "0"));
  const std::string sci = ShortestScientific(value);
  if (scientificOnly) return Put(first, last, sci);
  // Both forms carry the same digits; the shorter wins, fixed on a tie. A whole number whose fixed form would
  // end in padding zeros is written with its exact digits instead, as the native library does (same length).
  std::string fixed = FixedFromScientific(sci);
  if (fixed.size() > sci.size()) return Put(first, last, sci);
  const size_t e = sci.find('e');
  const size_t significant = e - (sci[0] == '-' ? 1 : 0) - (sci.find('.') < e ? 1 : 0);
  const int exponent = std::atoi(sci.c_str() + e + 1);
  if (exponent + 1 > static_cast<int>(significant) && std::trunc(value) == value) {
    char exact[400];
    std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
    fixed = exact;
  }
  return Put(first, last, fixed);
}

// The exact fast path for short decimals: a mantissa and a power of ten both exactly representable, so one
// correctly rounded multiplication or division gives the correctly rounded result. False to take the slow road.
template <class T>
bool ParseShort(const char* first, const char* last, T& value, const char*& end) {
  constexpr uint64_t kMaxMantissa = std::is_same_v<T, float> ? (1ull << 24) : (1ull << 53);
  constexpr int kMaxPower = std::is_same_v<T, float> ? 10 : 22;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  uint64_t mantissa = 0;
  int digits = 0, scale = 0;
  bool any = false;
  for (; p != last && *p >= '0' && *p <= '9'; ++p) {
    any = true;
    if (mantissa == 0 && *p == '0') continue;
    if (++digits > 19) return false;
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && *p >= '0' && *p <= '9'; ++p) {
      any = true;
      --scale;
      if (mantissa == 0 && *p == '0') continue;
      if (++digits > 19) return false;
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    }
  }
  if (!any) return false;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool expNegative = false;
    if (q != last && (*q == '+' || *q == '-')) expNegative = *q++ == '-';
    if (q != last && *q >= '0' && *q <= '9') {
      int exponent = 0;
      for (; q != last && *q >= '0' && *q <= '9'; ++q) {
        if (exponent > 10000) return false;
        exponent = exponent * 10 + (*q - '0');
      }
      scale += expNegative ? -exponent : exponent;
      p = q;
    }
  }
  if (mantissa > kMaxMantissa || scale > kMaxPower || scale < -kMaxPower) return false;
  T power = 1;
  for (int i = 0; i < (scale < 0 ? -scale : scale); ++i) power *= 10;  // exact: at most 10^22 in double
  T v = static_cast<T>(mantissa);
  v = scale < 0 ? v / power : v * power;
  value = negative ? -v : v;
  end = p;
  return true;
}

// strtod's grammar is wider than from_chars': no leading space, no '+', no hexadecimal.
template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
  const char* shortEnd = nullptr;
  if (ParseShort(first, last, value, shortEnd)) return {shortEnd, std::errc()};
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' || *p == 'I' ||
                     *p == 'n' || *p == 'N')) {
    return {first, std::errc::invalid_argument};
  }
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.resize(static_cast<size_t>(p + 1 - first));
  char* end = nullptr;
  errno = 0;
  const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), &end))
                                             : static_cast<T>(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

}  // namespace vantorel_compat

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
  return vantorel_compat::Shortest(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return vantorel_compat::Shortest(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
  if (fmt == chars_format::scientific) return vantorel_compat::Shortest(first, last, value, true);
  return vantorel_compat::Shortest(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  if (fmt == chars_format::scientific) return vantorel_compat::Shortest(first, last, value, true);
  return vantorel_compat::Shortest(first, last, value, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  if (std::isnan(value)) return vantorel_compat::Put(first, last, "nan");
  if (std::isinf(value)) return vantorel_compat::Put(first, last, value < 0 ? "-inf" : "inf");
  const char* spec = fmt == chars_format::fixed ? "%.*f" : fmt == chars_format::scientific ? "%.*e" : "%.*g";
  const int n = std::snprintf(nullptr, 0, spec, precision, value);
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), spec, precision, value);
  text.resize(static_cast<size_t>(n));
  return vantorel_compat::Put(first, last, text);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return to_chars(first, last, static_cast<double>(value), fmt, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return vantorel_compat::Parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return vantorel_compat::Parse(first, last, value);
}

}  // namespace std

#endif  // __cplusplus

// The browser's file system has no atomic no-replace rename: callers fall back to a check and a rename.
#include <fcntl.h>
#include <errno.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
static inline int renameat2(int, const char*, int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}
#endif
