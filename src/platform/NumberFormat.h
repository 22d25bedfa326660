#pragma once
// Number texts as the player sees them and as the state stores them. "." is the decimal mark whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantorel::fmt {

// "N0": thousands separated by ",", no decimals: 1234567 -> "1,234,567", -1500 -> "-1,500".
std::string N0(int64_t value);
// The same appended to out.
void AppendN0(int64_t value, std::string& out);
// Plain decimal digits, as std::to_string writes them, appended to out.
void AppendInt(int64_t value, std::string& out);
// "f0" and "f2": fixed point, rounded half away from zero on the exact binary value; no separators.
std::string F0(double value);
std::string F2(double value);
// The general format of a single-precision number: the shortest text that reads back to the same float,
// fixed point (no exponent) for the magnitudes the game stores, no trailing zeros: 0.0125f -> "0.0125".
std::string General(float value);

// Strict parsing: the whole text must be the number (an optional leading '-' or '+', then digits;
// floats may have one "." and digits after it, or an exponent). No spaces, no separators, no locale.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

}  // namespace vantorel::fmt
