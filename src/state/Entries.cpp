#include "state/Entries.h"

#include "platform/Arith.h"
#include "platform/NumberFormat.h"

namespace vantorel {

namespace {

constexpr size_t kEntryFields = 4;

std::string Join(std::string_view a, std::string_view b, std::string_view c, std::string_view d) {
  std::string out;
  out.reserve(a.size() + b.size() + c.size() + d.size() + 3);
  out.append(a).append(1, '|').append(b).append(1, '|').append(c).append(1, '|').append(d);
  return out;
}

// The text's fields at every `sep`, when there are exactly N of them: a load parses every entry a few times, and
// a list of fields allocated for each parse was most of a large save's start.
template <size_t N>
bool SplitExactly(std::string_view text, char sep, std::string_view (&out)[N]) {
  size_t start = 0;
  for (size_t i = 0; i + 1 < N; ++i) {
    const size_t at = text.find(sep, start);
    if (at == std::string_view::npos) return false;
    out[i] = text.substr(start, at - start);
    start = at + 1;
  }
  out[N - 1] = text.substr(start);
  return out[N - 1].find(sep) == std::string_view::npos;
}

}  // namespace

// For example, 0.0125 on 850 dollars is 10.625 and yields 10.
int32_t Entry::Monthly() const { return TruncToInt32(rate * static_cast<float>(amount)); }

Entry UnreadableEntry() {
  Entry e;
  e.asset = -1;
  return e;
}

namespace {

// An entry written in the game's plain forms (numbers of up to nine digits, a rate of up to seven digits with at
// most one "." between them), read in one pass without the general parsers, which were most of a large save's
// start; false for anything else, which the general reading below then judges. What it accepts, it reads as
// that reading does: the rate's digits and its power of ten are both below 2^24, exact in a float, so one
// correctly rounded division gives the float nearest the decimal, as the general parser does.
bool ReadPlainEntry(std::string_view text, Entry& e) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Up to nine digits, then a "|".
  auto number = [&](std::string_view& field, int32_t& value) {
    const char* start = p;
    int32_t v = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
      if (p - start == 9) return false;  // a tenth digit: past what v may hold
      v = v * 10 + (*p - '0');
    }
    const auto digits = p - start;
    if (digits == 0 || p == end || *p != '|') return false;
    field = std::string_view(start, static_cast<size_t>(digits));
    value = v;
    ++p;
    return true;
  };
  if (!number(e.assetText, e.asset) || !number(e.amountText, e.amount)) return false;
  // Up to seven digits with at most one "." between them, then a "|".
  const char* start = p;
  int32_t m = 0;
  int digits = 0, fraction = -1;
  for (; p != end && *p != '|'; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (++digits > 7) return false;
      m = m * 10 + (*p - '0');
      if (fraction >= 0) ++fraction;
    } else if (*p == '.' && fraction < 0 && p != start) {
      fraction = 0;
    } else {
      return false;
    }
  }
  if (p == end || digits == 0 || fraction == 0) return false;
  static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  e.rateText = std::string_view(start, static_cast<size_t>(p - start));
  e.rate = static_cast<float>(m) / kPowers[fraction < 0 ? 0 : fraction];
  ++p;
  for (const char* q = p; q != end; ++q)
    if (*q == '|') return false;
  e.last = std::string_view(p, static_cast<size_t>(end - p));
  return true;
}

}  // namespace

std::optional<Entry> ParseEntry(std::string_view text) {
  if (Entry e; ReadPlainEntry(text, e)) return e;
  std::string_view f[kEntryFields];
  if (!SplitExactly(text, '|', f)) return std::nullopt;
  const auto asset = fmt::ParseInt32(f[0]);
  const auto amount = fmt::ParseInt32(f[1]);
  const auto rate = fmt::ParseFloat(f[2]);
  if (!asset || !amount || !rate) return std::nullopt;
  Entry e;
  e.assetText = f[0];
  e.amountText = f[1];
  e.rateText = f[2];
  e.last = f[3];
  e.asset = *asset;
  e.amount = *amount;
  e.rate = *rate;
  return e;
}

std::optional<AssetKey> ParseAssetKey(std::string_view last) {
  std::string_view parts[2];
  if (!SplitExactly(last, ',', parts)) return std::nullopt;
  return AssetKey{parts[0], parts[1]};
}

std::string RateText(float rate) { return fmt::General(rate); }

std::string MakeAssetEntry(int32_t asset, int32_t cost, float incomeRate, bool mortgaged) {
  return Join(std::to_string(asset), std::to_string(cost), RateText(incomeRate),
              mortgaged ? kMortgagedFlag : kFreeFlag);
}

std::string MakeLiabilityEntry(const Entry& asset, int32_t debt, float paymentRate) {
  std::string key(asset.amountText);
  key += ',';
  key += asset.rateText;
  return Join(asset.assetText, std::to_string(debt), RateText(paymentRate), key);
}

// Asset number, cost and rate are copied as written, so a loan's key still matches.
std::string WithLast(const Entry& entry, std::string_view last) {
  return Join(entry.assetText, entry.amountText, entry.rateText, last);
}

// Fits loans, whose key sits in the last field. On an asset it would alter the cost text that its
// loan is matched by.
std::string WithAmount(const Entry& entry, int32_t amount) {
  return Join(entry.assetText, std::to_string(amount), entry.rateText, entry.last);
}

std::optional<size_t> FindLoanAsset(const std::vector<std::string>& assets, const Entry& loan) {
  const auto key = ParseAssetKey(loan.last);
  if (!key) return std::nullopt;
  for (size_t i = 0; i < assets.size(); ++i) {
    const auto a = ParseEntry(assets[i]);
    // Texts are compared, not numbers: a rate written "0.0125" doesn't match "0.01250".
    if (a && a->assetText == loan.assetText && a->amountText == key->costText && a->rateText == key->rateText &&
        a->Mortgaged())
      return i;
  }
  return std::nullopt;
}

int64_t SumOfMonthly(const std::vector<std::string>& entries) {
  int64_t sum = 0;
  for (const std::string& text : entries)
    if (const auto e = ParseEntry(text)) sum = SaturatingAdd64(sum, e->Monthly());
  return sum;
}

}  // namespace vantorel
