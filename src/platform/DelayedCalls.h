#pragma once
// Calls that run after a number of seconds of frame time.

#include <functional>
#include <vector>

namespace vantorel {

class DelayedCalls {
 public:
  void Schedule(float seconds, std::function<void()> call);
  // Advances the clock by one frame; runs, in the order scheduled, every call that has come due. Returns how
  // many ran.
  size_t Advance(float frameSeconds);
  size_t Pending() const { return calls_.size(); }
  // Frame time until the next call comes due; infinity when none waits.
  double SecondsUntilNext() const;

 private:
  struct Entry {
    double due;
    unsigned long order;
    std::function<void()> call;
  };
  double now_ = 0;
  unsigned long nextOrder_ = 0;
  std::vector<Entry> calls_;
};

}  // namespace vantorel
