// Prints what <charconv> makes of a fixed sample of numbers and texts: built natively it shows the native
// library's answers, built for the web the stand-ins' (LibcxxCompat.h). The web tests diff the two.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace {

// Xorshift state: any nonzero start works, while zero would stay zero for good. The fixed start
// gives both builds the same samples, so each draw must keep its place in the order.
uint64_t state = 88172645463325252ull;
uint64_t Next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

const char* Code(std::errc ec) {
  if (ec == std::errc()) return "ok";
  if (ec == std::errc::invalid_argument) return "invalid";
  if (ec == std::errc::result_out_of_range) return "range";
  return "other";
}

void Parse(const std::string& text) {
  // from_chars leaves its target alone on failure, so a refused text such as "." prints -7 with
  // offset 0.
  float f = -7;
  double d = -7;
  const auto rf = std::from_chars(text.data(), text.data() + text.size(), f);
  const auto rd = std::from_chars(text.data(), text.data() + text.size(), d);
  // %a prints the value in hexadecimal, so a difference in the last bit shows in the diff.
  std::printf("parse %s | %d %s %a | %d %s %a\n", text.c_str(), static_cast<int>(rf.ptr - text.data()), Code(rf.ec),
              static_cast<double>(f), static_cast<int>(rd.ptr - text.data()), Code(rd.ec), d);
}

}  // namespace

int main() {
  for (const char* text : {"0", "-0", "1e", "1e+", ".5", "5.", "-.5", ".", "-", "inf", "-inf", "nan", "1e400", "1e-400",
                           "0x10", "+1", " 1", "16777217", "9007199254740993", "3.4028235e38", "3.4028236e38",
                           "1.17549435e-38", "1.4e-45", "0.1", "123456789012345678901234", "00012.5000", "2.5e-3x",
                           "1E5"}) {
    Parse(text);
  }
  for (int i = 0; i < 50000; ++i) {
    std::string t;
    if (Next() % 5 == 0) t += "-";
    const int intDigits = static_cast<int>(Next() % 9), fracDigits = static_cast<int>(Next() % 9);
    for (int k = 0; k < intDigits; ++k) t += static_cast<char>('0' + Next() % 10);
    // At least one digit is guaranteed: with both counts 0 the text gets a point and one digit,
    // while 3 and 0 give three digits and no point.
    if (fracDigits || !intDigits) {
      t += ".";
      for (int k = 0; k < fracDigits + (intDigits ? 0 : 1); ++k) t += static_cast<char>('0' + Next() % 10);
    }
    // Exponents run from -25 to 24.
    if (Next() % 3 == 0) t += "e" + std::to_string(static_cast<int>(Next() % 50) - 25);
    Parse(t);
  }
  char buf[2000];
  for (int i = 0; i < 50000; ++i) {
    uint32_t bits = static_cast<uint32_t>(Next());
    // Odd rounds keep sign and mantissa but set the exponent field to 100..159, magnitudes from
    // 2^-27 to below 2^33; even rounds keep raw bits, NaN and infinity included.
    if (i % 2) bits = (bits & 0x807FFFFFu) | ((100u + static_cast<uint32_t>(Next() % 60)) << 23);  // everyday sizes
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // The factor, 1 to about 2.002, usually gives d digits that no float holds.
    const double d = static_cast<double>(f) * (1 + static_cast<double>(Next() % 1000) / 997.0);
    std::printf("format");
    // to_chars writes no terminator, so one is added at the returned end before printing.
    const auto put = [&](std::to_chars_result r) {
      *r.ptr = 0;
      std::printf(" %s", buf);
    };
    put(std::to_chars(buf, buf + sizeof buf, f));
    put(std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific));
    put(std::to_chars(buf, buf + sizeof buf, d));
    // Below 1e20 with at most 39 decimals, the text stays within 60 characters.
    if (std::isfinite(d) && std::fabs(d) < 1e20) {
      put(std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::fixed, static_cast<int>(Next() % 40)));
    }
    std::printf("\n");
  }
  return 0;
}
