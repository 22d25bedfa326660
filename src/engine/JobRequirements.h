#pragma once
// The job requirement text: tokens joined by "|"; "exp", "edu", "stats" and "equ" each take the next token as
// their argument, decimal integers joined by ",". Every other token is passed over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

struct Requirement {
  std::string keyword;  // "exp", "edu", "stats" or "equ"
  int32_t first = 0;    // the index: job, course, stat or equipment row
  int32_t second = 0;   // the amount, for "exp" and "stats"
  bool valid = false;   // the argument was there and its fields parsed
};

// The requirements of a text in their order. A keyword at the end, with no argument, gives an invalid entry.
std::vector<Requirement> ParseRequirements(std::string_view text);

}  // namespace vantorel
