/*
 * Splits a descriptor's input into lines through a refilled buffer, so a line may span several
 * reads, and repeats partial writes until the text is out or fails.
 */
#include "PlainIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantorel::console {

bool LineInput::Next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (at_ == end_) {
      if (ended_) return any;
      const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
      if (n <= 0) {
        // As the standard streams do: an error or a signal's interruption ends the input like its end does.
        ended_ = true;
        // Text already gathered still counts as a line: "ab" without a newline is returned once,
        // and the next call gives false without reading again.
        return any;
      }
      at_ = 0;
      end_ = static_cast<size_t>(n);
    }
    const char* from = buffer_ + at_;
    if (const auto* bar = static_cast<const char*>(std::memchr(from, '\n', end_ - at_))) {
      line.append(from, bar);
      at_ += static_cast<size_t>(bar - from) + 1;
      return true;
    }
    line.append(from, end_ - at_);
    any = true;
    at_ = end_;
  }
}

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace vantorel::console
