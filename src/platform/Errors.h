#pragma once
#include <stdexcept>
#include <string>

namespace vantorel {

// A fault in content or input files that is not a game rule: the message says what and where.
class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vantorel
