#pragma once
// The game's random source: the two draw forms the rules use, a seed, and a queue of forced values for tests.

#include <cstdint>
#include <cstddef>
#include <deque>

namespace vantorel {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed);
  // A seed from the operating system's entropy.
  static uint64_t EntropySeed();

  // Integer from lo (included) to hi (excluded). When hi <= lo the result is lo.
  int32_t Range(int32_t lo, int32_t hi);
  // Float between lo and hi, both included.
  float Range(float lo, float hi);

  // Forced values: each draw of either form takes the next queued value as it is (converted to the draw's
  // type, an integer draw truncating toward zero) before falling back to the seeded generator.
  void Queue(double value);
  void ClearQueue();
  size_t QueuedCount() const { return queue_.size(); }

 private:
  uint64_t Next();  // xoshiro256** step
  bool TakeQueued(double& out);

  uint64_t s_[4];
  std::deque<double> queue_;
};

}  // namespace vantorel
