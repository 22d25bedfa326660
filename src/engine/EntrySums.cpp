#include "engine/EntrySums.h"

#include "platform/Arith.h"
#include "state/Entries.h"

namespace vantorel {

const std::vector<EntrySums::Row>& EntrySums::Rows(List list, const std::vector<std::string>& texts) {
  std::vector<Row>& rows = lists_[list];
  rows.resize(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    Row& row = rows[i];
    // A new row is empty and unparsed, as an empty text reads.
    if (row.text == texts[i]) continue;
    row.text = texts[i];
    const auto e = ParseEntry(row.text);
    row.parsed = e.has_value();
    row.asset = e ? e->asset : 0;
    row.monthly = e ? e->Monthly() : 0;
  }
  return rows;
}

void EntrySums::Seed(List list, const std::vector<std::string>& texts, std::span<const EntryFigures> figures) {
  if (figures.size() != texts.size()) return;
  std::vector<Row>& rows = lists_[list];
  rows.clear();
  rows.reserve(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) rows.push_back({texts[i], true, figures[i].asset, figures[i].monthly});
}

int64_t EntrySums::SumOfMonthly(List list, const std::vector<std::string>& texts) {
  int64_t sum = 0;
  for (const Row& row : Rows(list, texts))
    if (row.parsed) sum = SaturatingAdd64(sum, row.monthly);
  return sum;
}

}  // namespace vantorel
