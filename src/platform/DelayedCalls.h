#pragma once
// Calls that run after a number of seconds of frame time.

#include <functional>
#include <vector>

namespace vantorel {

class DelayedCalls {
 public:
  void Schedule(float seconds, std::function<void()> call);
  // Advances the clock by one frame; runs, in the order scheduled, every call that has come due.
  void Advance(float frameSeconds);
  size_t Pending() const { return calls_.size(); }
  // Seconds of frame time until the earliest waiting call comes due (0 when one is due now); infinity when
  // none waits. A front end that sleeps between frames wakes for it.
  double SecondsToNext() const;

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
