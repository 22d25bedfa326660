#pragma once
// The catalogue: the fixed content of the game world, read by row index. Tables never change while a game runs.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel {

enum class TableElement { Text, Int32 };

struct TableInfo {
  std::string_view name;
  TableElement element;
  int minRows;
};

inline constexpr TableInfo kCatalogueTables[] = {
#define TABLE(Name, Elem, Rows) {#Name, TableElement::Elem, Rows},
#include "state/CatalogueTables.def"
#undef TABLE
};

// Field 2 and 3 of a company record, parsed once at load.
struct StockRecord {
  std::string name;
  int32_t low = 0;
  int32_t high = 0;
  int32_t dividend = 0;  // 0 when the field is absent
};

// A Req_Assets range "low-high", in hundreds of dollars.
struct AssetRange {
  int32_t low = 0;
  int32_t high = 0;
};

class GameSystems {
 public:
#define TABLE_Text std::vector<std::string>
#define TABLE_Int32 std::vector<int32_t>
#define TABLE(Name, Elem, Rows) TABLE_##Elem Name;
#include "state/CatalogueTables.def"
#undef TABLE
#undef TABLE_Text
#undef TABLE_Int32

  // Parsed forms of Stocks and Req_Assets, row for row; filled and checked by the loader.
  std::vector<StockRecord> StockRecords;
  std::vector<AssetRange> AssetRanges;

  // The pictures beside the tables (content/pictures.json, no rule reads them): row i of "Pictures_Cars" names
  // the atlas picture of row i of Names_Cars. Empty when the content has none.
  std::map<std::string, std::vector<std::string>, std::less<>> Pictures;
  // The picture of that row, or "" when there is none.
  const std::string& PictureOf(std::string_view table, int32_t row) const {
    static const std::string kNone;
    const auto it = Pictures.find(table);
    if (it == Pictures.end() || row < 0 || static_cast<size_t>(row) >= it->second.size()) return kNone;
    return it->second[static_cast<size_t>(row)];
  }

  // Calls f(info, table) for every table in declared order.
  template <class Self, class F>
  static void VisitTables(Self& self, F&& f) {
    int i = 0;
#define TABLE(Name, Elem, Rows) f(kCatalogueTables[i++], self.Name);
#include "state/CatalogueTables.def"
#undef TABLE
  }
};

}  // namespace vantorel
