/*
 * Splits a requirement text at its bars and walks the tokens once, turning each keyword and the
 * token after it into one Requirement.
 */
#include "engine/JobRequirements.h"

#include "platform/NumberFormat.h"
#include "state/Rows.h"

namespace vantorel {

namespace {

bool IsKeyword(std::string_view t) { return t == "exp" || t == "edu" || t == "stats" || t == "equ"; }

}  // namespace

std::vector<Requirement> ParseRequirements(std::string_view text) {
  std::vector<Requirement> out;
  if (text.empty()) return out;
  const std::vector<std::string_view> tokens = SplitText(text, '|');
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!IsKeyword(tokens[i])) continue;
    Requirement req;
    req.keyword = std::string(tokens[i]);
    if (i + 1 < tokens.size()) {
      const std::vector<std::string_view> fields = SplitText(tokens[i + 1], ',');
      const bool needsAmount = req.keyword == "exp" || req.keyword == "stats";
      const auto first = fmt::ParseInt32(fields[0]);
      // "exp|3,12" gives 3 and 12. An amount that is not needed, or is left out as in "exp|3",
      // counts as a parsed 0, so validity then rests on the first field alone.
      const auto second =
          needsAmount && fields.size() > 1 ? fmt::ParseInt32(fields[1]) : std::optional<int32_t>(0);
      req.valid = first.has_value() && second.has_value();
      // A failed field also becomes 0, so only valid tells it from a real 0.
      req.first = first.value_or(0);
      req.second = second.value_or(0);
      ++i;  // the argument is never read as a keyword
    }
    out.push_back(std::move(req));
  }
  return out;
}

}  // namespace vantorel
