/*
 * Loads and checks a JSON configuration of ads, carries it through a binary cache, and runs the
 * ads from it. Each placement has a state and a generation number: a load is scheduled in the
 * shared DelayedCalls, comes back to settle the state as ready or failed, and a ready placement
 * can be shown once before it must load again. Time comes from two sides, since loads wait on the
 * DelayedCalls clock while the hourly cap and the banner run on the seconds given to Advance, so
 * both must be advanced. Initialize must succeed before anything is offered as ready.
 */
#include "platform/HouseAdService.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/CacheCodec.h"
#include "platform/DelayedCalls.h"
#include "platform/Errors.h"
#include "platform/Files.h"

namespace vantorel {

namespace {

using nlohmann::json;

// A missing key leaves the default already in the field, so only a value of the wrong type is an
// error.
template <class T>
void Read(const json& j, const char* key, const std::string& file, T& out) {
  if (!j.contains(key)) return;
  try {
    out = j.at(key).get<T>();
  } catch (const json::exception&) {
    throw ContentError(file + ": \"" + key + "\" has the wrong type");
  }
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
  for (const std::string& s : list)
    if (s == name) return true;
  return false;
}

}  // namespace

HouseAdConfig LoadHouseAdConfig(const std::filesystem::path& file, CacheSources* read) {
  std::string error;
  const auto bytes = ReadWholeFile(file, &error);
  if (!bytes) throw ContentError(error);
  // Recorded before parsing, so the caller has the exact bytes even when the content is refused
  // below.
  if (read) read->emplace_back(file, std::string(bytes->begin(), bytes->end()));
  const std::string name = file.string();
  json j;
  try {
    j = json::parse(bytes->begin(), bytes->end());
  } catch (const json::exception& e) {
    throw ContentError(name + ": not JSON: " + e.what());
  }
  if (!j.is_object()) throw ContentError(name + ": expected an object");
  HouseAdConfig c;
  Read(j, "gameId", name, c.gameId);
  Read(j, "rewardedPlacements", name, c.rewardedPlacements);
  Read(j, "interstitialPlacements", name, c.interstitialPlacements);
  Read(j, "bannerPlacements", name, c.bannerPlacements);
  Read(j, "loadSeconds", name, c.loadSeconds);
  Read(j, "retrySeconds", name, c.retrySeconds);
  Read(j, "fillPercent", name, c.fillPercent);
  Read(j, "rewardedSeconds", name, c.rewardedSeconds);
  Read(j, "interstitialSeconds", name, c.interstitialSeconds);
  Read(j, "bannerSeconds", name, c.bannerSeconds);
  Read(j, "tips", name, c.tips);
  Read(j, "rewardedPerHour", name, c.rewardedPerHour);
  if (c.rewardedPerHour < 0 || c.rewardedPerHour > 3600)
    throw ContentError(name + ": \"rewardedPerHour\" must be 0 to 3600");
  if (c.fillPercent < 0 || c.fillPercent > 100) throw ContentError(name + ": \"fillPercent\" must be 0 to 100");
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  for (float s : {c.loadSeconds, c.retrySeconds, c.rewardedSeconds, c.interstitialSeconds, c.bannerSeconds})
    if (!(s >= 0 && s <= 3600)) throw ContentError(name + ": a number of seconds must be 0 to 3600");
  // The service divides by the number of tips, both in Show and for the banner's turn.
  if (c.tips.empty()) throw ContentError(name + ": \"tips\" needs at least one tip");
  return c;
}

namespace {

// Every field in declared order, for the cache's codec.
template <class C, class F>
void VisitAdConfigFields(C& c, F&& f) {
  f(c.gameId);
  f(c.rewardedPlacements);
  f(c.interstitialPlacements);
  f(c.bannerPlacements);
  f(c.loadSeconds);
  f(c.retrySeconds);
  f(c.fillPercent);
  f(c.rewardedSeconds);
  f(c.interstitialSeconds);
  f(c.bannerSeconds);
  f(c.rewardedPerHour);
  f(c.tips);
}
#if defined(__x86_64__) && defined(__GLIBCXX__)
// The size depends on the platform and the standard library, so it is compared only where this
// figure holds.
static_assert(sizeof(HouseAdConfig) == 160, "a field was added to HouseAdConfig: add it to VisitAdConfigFields");
#endif

}  // namespace

std::string EncodeHouseAdConfig(const HouseAdConfig& config) {
  cache::Writer w;
  VisitAdConfigFields(config, [&w](const auto& v) { cache::Put(w, v); });
  return std::move(w.Bytes());
}

std::optional<HouseAdConfig> DecodeHouseAdConfig(std::string_view bytes) {
  cache::Reader r(bytes);
  HouseAdConfig c;
  VisitAdConfigFields(c, [&r](auto& v) { cache::Get(r, v); });
  // The ad service draws among the tips: the load refuses a configuration without one, and so does this.
  if (!r.Ok() || !r.AtEnd() || c.tips.empty()) return std::nullopt;
  return c;
}

HouseAdService::HouseAdService(HouseAdConfig config, DelayedCalls& delayed, uint64_t seed)
    : config_(std::move(config)), delayed_(delayed), random_(seed) {}

bool HouseAdService::Rewarded(std::string_view p) const { return Contains(config_.rewardedPlacements, p); }

// Negative, NaN and infinite steps are dropped whole: clock_ must never run back, because
// rewardedShown_ relies on being in time order, and an infinite step would turn bannerClock_ into
// NaN.
void HouseAdService::Advance(float seconds) {
  if (!(seconds >= 0) || !std::isfinite(seconds)) return;
  clock_ += seconds;
  const double turn =
      static_cast<double>(std::max(1.0f, config_.bannerSeconds)) * static_cast<double>(config_.tips.size());
  // Wraps after one pass through the tips. With 5 seconds each and 3 tips a turn is 15, so 14 plus
  // a step of 2 gives 1, back in the first tip.
  bannerClock_ = std::fmod(bannerClock_ + static_cast<double>(seconds), turn);
  while (!rewardedShown_.empty() && rewardedShown_.front() <= clock_ - kRewardedWindowSeconds)
    rewardedShown_.pop_front();
}

size_t HouseAdService::RewardedInWindow() const {
  size_t n = 0;
  for (double t : rewardedShown_)
    if (t > clock_ - kRewardedWindowSeconds) ++n;
  return n;
}

// Forced showings can exceed the cap, so the list may be longer than it. With a cap of 3 and
// showings at 100, 200, 300 and 400, the index is 4 - 3 = 1: once the one at 200 leaves the
// window, two remain and a place is free.
double HouseAdService::RewardedWaitSeconds() const {
  const size_t cap = static_cast<size_t>(config_.rewardedPerHour);
  if (RewardedInWindow() < cap) return 0;
  // A cap of 0 never frees a place, and would index one past the end below.
  if (cap == 0 || rewardedShown_.empty()) return kRewardedWindowSeconds;
  // The showing that frees a place is the cap-th newest one.
  const double freedAt = rewardedShown_[rewardedShown_.size() - cap] + kRewardedWindowSeconds;
  return std::max(0.0, freedAt - clock_);
}

bool HouseAdService::Known(std::string_view p) const {
  return Contains(config_.rewardedPlacements, p) || Contains(config_.interstitialPlacements, p) ||
         Contains(config_.bannerPlacements, p);
}

void HouseAdService::Initialize(const std::string& gameId, bool) {
  // A repeated call changes nothing, but one refused for an empty identifier leaves the flag
  // unset, so a later call can still succeed.
  if (initialized_) return;
  if (gameId.empty()) {
    if (listener_) listener_->OnAdError("no game identifier");
    return;
  }
  initialized_ = true;
  for (const auto* list : {&config_.rewardedPlacements, &config_.interstitialPlacements, &config_.bannerPlacements})
    for (const std::string& p : *list) StartLoad(p, config_.loadSeconds);
}

void HouseAdService::StartLoad(const std::string& placement, float seconds) {
  Placement& p = placements_[placement];
  p.state = Load::Loading;
  p.forced = false;
  // Makes every load scheduled earlier for this placement stale. If this one is generation 1 and
  // ForceReady raises it to 2, the callback still carries 1 and Loaded ignores it.
  const unsigned generation = ++p.generation;
  delayed_.Schedule(seconds, [this, placement, generation] { Loaded(placement, generation); });
}

void HouseAdService::Loaded(const std::string& placement, unsigned generation) {
  Placement& p = placements_[placement];
  if (p.generation != generation || p.state != Load::Loading) return;
  const bool filled = random_.Range(0, 100) < config_.fillPercent;
  // Set before the listener is called, so a listener that asks from inside the callback sees the
  // new state.
  p.state = filled ? Load::Ready : Load::Failed;
  if (!listener_) return;
  if (filled) {
    listener_->OnAdReady(placement);
  } else {
    listener_->OnAdError("no ad to show for " + placement);
    StartLoad(placement, config_.retrySeconds);
  }
}

bool HouseAdService::IsReady(std::string_view placement) const {
  const auto it = placements_.find(placement);
  if (!initialized_ || it == placements_.end() || it->second.state != Load::Ready) return false;
  // Past the cap a rewarded video stays loaded but is not offered.
  return it->second.forced || !Rewarded(placement) ||
         RewardedInWindow() < static_cast<size_t>(config_.rewardedPerHour);
}

void HouseAdService::Show(std::string_view placement) {
  if (showing_ || !IsReady(placement)) {
    if (listener_) listener_->OnAdError(std::string(placement) + " is not ready");
    return;
  }
  Placement& p = placements_.find(placement)->second;
  p.state = Load::Idle;
  p.forced = false;
  ++p.generation;
  // Counted when the video starts, whatever its result, and forced showings count as well.
  if (Rewarded(placement)) rewardedShown_.push_back(clock_);
  AdShowing s;
  s.placement = std::string(placement);
  s.rewarded = Contains(config_.rewardedPlacements, placement);
  s.seconds = s.rewarded ? config_.rewardedSeconds : config_.interstitialSeconds;
  s.tip = config_.tips[nextTip_++ % config_.tips.size()];
  showing_ = std::move(s);
  if (listener_) listener_->OnAdStarted(showing_->placement);
}

void HouseAdService::EndShowing(AdResult result) {
  if (!showing_) return;
  // Copied first, because the reset destroys the string it comes from.
  const std::string placement = showing_->placement;
  showing_.reset();
  // The next one loads before the listener hears, so a listener that asks again sees it loading.
  StartLoad(placement, config_.loadSeconds);
  if (listener_) listener_->OnAdFinished(placement, result);
}

// Readiness matters only at this moment, and the placement stays ready, unlike one passed to Show.
void HouseAdService::ShowBanner(std::string_view placement) {
  if (IsReady(placement)) bannerShown_ = true;
}

std::string HouseAdService::BannerText() const {
  if (!bannerShown_) return {};
  const double slot = std::floor(bannerClock_ / std::max(1.0f, config_.bannerSeconds));
  // bannerClock_ stays below one turn of the tips, so the slot is a valid index; the bound keeps it so regardless.
  const auto index = slot >= 0 && slot < static_cast<double>(config_.tips.size()) ? static_cast<size_t>(slot) : 0;
  return config_.tips[index];
}

// With 5 seconds each and bannerClock_ at 7, the slot is 1 and the answer is 2 * 5 - 7 = 3. A
// single tip never changes, hence infinity.
double HouseAdService::SecondsUntilBannerTurns() const {
  if (!bannerShown_ || config_.tips.size() < 2) return std::numeric_limits<double>::infinity();
  const double each = std::max(1.0f, config_.bannerSeconds);
  const double slot = std::floor(bannerClock_ / each);
  return std::max(0.0, (slot + 1) * each - bannerClock_);
}

// Overrides a pending load and lifts the hourly cap for the next showing. Unknown names are
// refused before the map lookup, which would otherwise create an entry.
bool HouseAdService::ForceReady(const std::string& placement) {
  if (!Known(placement)) return false;
  Placement& p = placements_[placement];
  ++p.generation;
  p.state = Load::Ready;
  p.forced = true;
  if (listener_) listener_->OnAdReady(placement);
  return true;
}

// Schedules no new load and does not tell the listener, so the placement stays failed until
// something else loads or forces it.
bool HouseAdService::ForceFailed(const std::string& placement) {
  if (!Known(placement)) return false;
  Placement& p = placements_[placement];
  ++p.generation;
  p.state = Load::Failed;
  p.forced = false;
  return true;
}

}  // namespace vantorel
