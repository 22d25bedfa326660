#pragma once
// The console's standard input a line at a time and its answers written whole, in plain system calls: the C++
// streams' start (eight standard streams and the locale they share) was a tenth of the console's own start, and
// a bare program that answers a line needs none of it.

#include <string>
#include <string_view>

namespace vantorel::console {

class LineInput {
 public:
  explicit LineInput(int fd) : fd_(fd) {}
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;

  // The next line without its "\n" (the last may lack one), as std::getline gives it; false at the end of the
  // input, or once a read failed or was broken by a signal.
  bool Next(std::string& line);

 private:
  int fd_;
  char buffer_[4096];
  size_t at_ = 0, end_ = 0;
  bool ended_ = false;
};

// All of `text` on `fd`, the rest given up at the first error other than a signal's interruption.
void WriteAll(int fd, std::string_view text);

}  // namespace vantorel::console
