#include "platform/Random.h"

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

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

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
  std::random_device device;
  const uint64_t hi = device();
  const uint64_t lo = device();
  return (hi << 32) ^ lo;
}

uint64_t RandomSource::Next() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

bool RandomSource::TakeQueued(double& out) {
  if (queue_.empty()) return false;
  out = queue_.front();
  queue_.pop_front();
  return true;
}

int32_t RandomSource::Range(int32_t lo, int32_t hi) {
  double forced = 0;
  if (TakeQueued(forced)) return QueuedToInt32(forced);
  if (hi <= lo) return lo;
  // Lemire's multiply-and-reject: unbiased, and the span (up to 2^32 - 1) fits in uint32.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
  uint64_t product = (Next() >> 32) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = (Next() >> 32) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}

float RandomSource::Range(float lo, float hi) {
  double forced = 0;
  if (TakeQueued(forced)) return QueuedToFloat(forced);
  if (std::isnan(lo) || std::isnan(hi)) return lo;
  // 24 bits over 2^24 - 1, so that both bounds can come out. hi < lo works the same way and gives a
  // value between hi and lo. Double keeps hi - lo from overflowing at the ends of float range.
  const double u = static_cast<double>(Next() >> 40) / 16777215.0;
  const double wide = static_cast<double>(lo) + (static_cast<double>(hi) - static_cast<double>(lo)) * u;
  const float low = lo < hi ? lo : hi;
  const float high = lo < hi ? hi : lo;
  if (!(wide > low)) return low;
  if (!(wide < high)) return high;
  return static_cast<float>(wide);
}

void RandomSource::Queue(double value) { queue_.push_back(value); }

void RandomSource::ClearQueue() { queue_.clear(); }

}  // namespace vantorel
