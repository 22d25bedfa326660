#include "platform/DelayedCalls.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vantorel {

void DelayedCalls::Schedule(float seconds, std::function<void()> call) {
  if (!call) return;
  // A NaN delay would never come due; treat it as no delay at all.
  const double delay = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
  calls_.push_back(Entry{now_ + delay, nextOrder_++, std::move(call)});
}

double DelayedCalls::SecondsToNext() const {
  double next = std::numeric_limits<double>::infinity();
  for (const Entry& e : calls_) next = std::min(next, std::max(0.0, e.due - now_));
  return next;
}

void DelayedCalls::Advance(float frameSeconds) {
  if (frameSeconds > 0) now_ += static_cast<double>(frameSeconds);

  // Take the due calls out before running any: a call may schedule more, which wait for the next frame.
  // calls_ is kept in scheduling order, so the batch is too.
  std::vector<Entry> due;
  std::vector<Entry> waiting;
  for (Entry& e : calls_) {
    (e.due <= now_ ? due : waiting).push_back(std::move(e));
  }
  calls_ = std::move(waiting);

  for (size_t i = 0; i < due.size(); ++i) {
    try {
      due[i].call();
    } catch (...) {
      // Keep the calls not yet run, ahead of the ones scheduled meanwhile, and let the fault through.
      std::vector<Entry> rest;
      for (size_t k = i + 1; k < due.size(); ++k) rest.push_back(std::move(due[k]));
      for (Entry& e : calls_) rest.push_back(std::move(e));
      calls_ = std::move(rest);
      throw;
    }
  }
}

}  // namespace vantorel
