/*
 * Keeps the parsed figures of asset and loan entries beside a copy of the texts they came from, so
 * that unchanged entries need a comparison instead of a parse. Rows and SumOfMonthly both sweep
 * the given texts against the cache and fall back on Reread at the first difference. Seed fills
 * the same cache from figures parsed elsewhere. Each list has its own cache, and rows are matched
 * by position.
 */
#include "engine/EntrySums.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/Bytes.h"
#include "platform/Arith.h"
#include "state/Entries.h"

namespace vantorel {

namespace {

// Lengths are compared first, so SameBytes never reads past the end of the new text.
VANTOREL_ALWAYS_INLINE inline bool SameText(const std::string& kept, const EntrySums::Row& row, const std::string& text) {
  return text.size() == row.length && SameBytes(kept.data() + row.start, text.data(), text.size());
}

}  // namespace

// The reference is to the cache itself, so a later call for the same list may change what it
// shows.
const std::vector<EntrySums::Row>& EntrySums::Rows(List list, const std::vector<std::string>& texts) {
  Cached& c = lists_[list];
  if (c.rows.size() == texts.size()) {
    size_t i = 0;
    while (i < texts.size() && SameText(c.texts, c.rows[i], texts[i])) ++i;
    if (i == texts.size()) return c.rows;
  }
  Reread(c, texts);
  return c.rows;
}

namespace {

// The texts' length together, which a row's place in the kept block must hold: far more than any state the game
// can have (a save is at most kMaxSaveFileBytes).
size_t TotalLength(const std::vector<std::string>& texts) {
  size_t total = 0;
  for (const std::string& t : texts) total += t.size();
  if (total > UINT32_MAX) throw std::length_error("EntrySums: the entries' texts are longer than 4 GiB together");
  return total;
}

}  // namespace

// Builds new rows and a new text block on the side, because SameText still needs the old ones
// while the loop runs. An exception before the final moves leaves the cache as it was.
void EntrySums::Reread(Cached& c, const std::vector<std::string>& texts) {
  const size_t total = TotalLength(texts);
  std::vector<Row> rows(texts.size());
  std::string kept;
  kept.reserve(total);
  for (size_t i = 0; i < texts.size(); ++i) {
    Row& row = rows[i];
    const std::string& text = texts[i];
    if (i < c.rows.size() && SameText(c.texts, c.rows[i], text)) {
      row = c.rows[i];  // unchanged: its figures as read before
    } else {
      const auto e = ParseEntry(text);
      row.parsed = e.has_value();
      row.asset = e ? e->asset : 0;
      row.monthly = e ? e->Monthly() : 0;
    }
    // Taken before the append: "abc" then "de" get starts 0 and 3, lengths 3 and 2.
    row.start = static_cast<uint32_t>(kept.size());
    row.length = static_cast<uint32_t>(text.size());
    kept += text;
  }
  c.rows = std::move(rows);
  c.texts = std::move(kept);
}

void EntrySums::Seed(List list, const std::vector<std::string>& texts, std::span<const EntryFigures> figures) {
  // A mismatch leaves the cache untouched, and the next read parses whatever differs.
  if (figures.size() != texts.size()) return;
  const size_t total = TotalLength(texts);
  Cached& c = lists_[list];
  c.rows.assign(texts.size(), Row{});
  c.texts.clear();
  c.texts.reserve(total);
  for (size_t i = 0; i < texts.size(); ++i) {
    Row& row = c.rows[i];
    row.parsed = true;
    row.asset = figures[i].asset;
    row.monthly = figures[i].monthly;
    row.start = static_cast<uint32_t>(c.texts.size());
    row.length = static_cast<uint32_t>(texts[i].size());
    c.texts += texts[i];
  }
}

// Unparsed rows add nothing. The sum saturates at each addition, so the row order is part of the
// result.
int64_t EntrySums::SumOfMonthly(List list, const std::vector<std::string>& texts) {
  // Summed in the same sweep that finds every text unchanged, the month's usual case.
  Cached& c = lists_[list];
  int64_t sum = 0;
  if (c.rows.size() == texts.size()) {
    size_t i = 0;
    for (; i < texts.size(); ++i) {
      const Row& row = c.rows[i];
      if (!SameText(c.texts, row, texts[i])) break;
      if (row.parsed) sum = SaturatingAdd64(sum, row.monthly);
    }
    if (i == texts.size()) return sum;
  }
  Reread(c, texts);
  // The broken-off sweep may have left a partial sum, so counting starts again from the first row.
  sum = 0;
  for (const Row& row : c.rows)
    if (row.parsed) sum = SaturatingAdd64(sum, row.monthly);
  return sum;
}

}  // namespace vantorel
