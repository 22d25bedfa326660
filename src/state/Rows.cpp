/*
 * Cuts a text into views of the caller's buffer, which must outlive them; an empty text gives one
 * empty part.
 */
#include "state/Rows.h"

namespace vantorel {

std::vector<std::string_view> SplitText(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace vantorel
