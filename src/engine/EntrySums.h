#pragma once
// The asset and loan entries as the month reads them: each row's monthly figure and asset number, kept with the
// text it came from and read again only when that text changed (compared byte for byte). The texts in the state
// stay the truth: a row the console set, a load or a panel wrote is simply read afresh.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/Entries.h"

namespace vantorel {

class EntrySums {
 public:
  // 20 bytes: a large save's rows are made at its start, and their pages were a tenth of what its entries cost.
  struct Row {
    int32_t asset = 0;
    int32_t monthly = 0;  // Entry::Monthly()
    uint32_t start = 0, length = 0;  // where the text it was read from is kept
    bool parsed = false;
  };
  enum List : size_t { kAssets, kLiabilities, kLists };

  // The rows of `texts`, each read again only if its text is not the one last read for that row of `list`.
  const std::vector<Row>& Rows(List list, const std::vector<std::string>& texts);
  // The rows of `texts` taken as read elsewhere (the load's repair, which keeps only entries that parse):
  // `figures[i]` must be ParseEntry(texts[i])'s. The rows still hold their texts, so one the game changes later
  // is read afresh. Ignored unless there is one figure a text.
  void Seed(List list, const std::vector<std::string>& texts, std::span<const EntryFigures> figures);
  // SumOfMonthly(texts), in the same order and arithmetic, from the rows.
  int64_t SumOfMonthly(List list, const std::vector<std::string>& texts);

 private:
  struct Cached {
    std::vector<Row> rows;
    std::string texts;  // every row's text, one after another: a month compares them in one sweep of memory
  };
  void Reread(Cached& c, const std::vector<std::string>& texts);
  Cached lists_[kLists];
};

}  // namespace vantorel
