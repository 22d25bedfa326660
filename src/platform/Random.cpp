#include "platform/Random.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/random.h>
#endif

#include <cmath>
#include <limits>
#include <random>

namespace vantorel {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// A forced value as an integer draw sees it: toward zero, saturated to int32, NaN as 0.
int32_t QueuedToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// A forced value as a float draw sees it; beyond float range becomes infinity, as the hardware would.
float QueuedToFloat(double v) {
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) {
    return v < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  return static_cast<float>(v);
}

}  // namespace

RandomSource::RandomSource(uint64_t seed) {
  // splitmix64 spreads any seed, zero included, into a state that is not all zeros.
  uint64_t x = seed;
  for (uint64_t& word : s_) word = SplitMix64(x);
}

uint64_t RandomSource::EntropySeed() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // One system call: the library's device first asks the processor what it can do, and in a virtual machine
  // each of those questions is a trip to the host, a part of every start.
  uint64_t seed = 0;
  if (::getrandom(&seed, sizeof seed, 0) == static_cast<ssize_t>(sizeof seed)) return seed;
#endif
  std::random_device device;
  const uint64_t hi = device();
  const uint64_t lo = device();
  return (hi << 32) ^ lo;
}

int32_t RandomSource::QueuedInt() {
  const double v = queue_.front();
  queue_.pop_front();
  return QueuedToInt32(v);
}

float RandomSource::QueuedFloat() {
  const double v = queue_.front();
  queue_.pop_front();
  return QueuedToFloat(v);
}

void RandomSource::Queue(double value) { queue_.push_back(value); }

void RandomSource::ClearQueue() { queue_.clear(); }

}  // namespace vantorel
