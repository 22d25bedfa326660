#pragma once
// The game's random source: the two draw forms the rules use, a seed, and a queue of forced values for tests.

#include <cmath>
#include <cstdint>
#include <cstddef>
#include <deque>
#include <span>

namespace vantorel {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed);
  // A seed from the operating system's entropy.
  static uint64_t EntropySeed();

  // Integer from lo (included) to hi (excluded). When hi <= lo the result is lo.
  int32_t Range(int32_t lo, int32_t hi) {
    if (!queue_.empty()) [[unlikely]] return QueuedInt();
    return DrawInt(lo, hi);
  }
  // Float between lo and hi, both included.
  float Range(float lo, float hi) {
    if (!queue_.empty()) [[unlikely]] return QueuedFloat();
    return DrawFloat(lo, hi);
  }

  // out.size() integer draws of Range(lo, hi), in order, into out: the same values as that many calls, with
  // the generator's state kept in registers between them.
  void FillRange(std::span<int32_t> out, int32_t lo, int32_t hi) {
    size_t i = 0;
    for (; i < out.size() && !queue_.empty(); ++i) out[i] = QueuedInt();
    if (i == out.size()) return;
    uint64_t state[4] = {s_[0], s_[1], s_[2], s_[3]};
    for (; i < out.size(); ++i) out[i] = DrawInt(state, lo, hi);
    for (size_t k = 0; k < 4; ++k) s_[k] = state[k];
  }

  // Forced values: each draw of either form takes the next queued value as it is (converted to the draw's
  // type, an integer draw truncating toward zero) before falling back to the seeded generator.
  void Queue(double value);
  void ClearQueue();
  size_t QueuedCount() const { return queue_.size(); }

 private:
  // The draws inline in their callers (a month makes about a hundred); the queue, for tests, out of line.
  static uint64_t Next(uint64_t (&s)[4]) {  // xoshiro256** step
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
  uint64_t Next() { return Next(s_); }
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  int32_t DrawInt(int32_t lo, int32_t hi) { return DrawInt(s_, lo, hi); }
  static int32_t DrawInt(uint64_t (&s)[4], int32_t lo, int32_t hi) {
    if (hi <= lo) return lo;
    // Lemire's multiply-and-reject: unbiased, and the span (up to 2^32 - 1) fits in uint32.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo));
    uint64_t product = (Next(s) >> 32) * span;
    auto low = static_cast<uint32_t>(product);
    if (low < span) [[unlikely]] {
      const uint32_t threshold = (0u - span) % span;
      while (low < threshold) {
        product = (Next(s) >> 32) * span;
        low = static_cast<uint32_t>(product);
      }
    }
    return static_cast<int32_t>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
  }
  float DrawFloat(float lo, float hi) {
    if (std::isnan(lo) || std::isnan(hi)) [[unlikely]] return lo;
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
  int32_t QueuedInt();
  float QueuedFloat();

  uint64_t s_[4];
  std::deque<double> queue_;
};

}  // namespace vantorel
