/*
 * Reads the catalogue and the new game's state from JSON, and packs both into a binary cache form
 * and back. A catalogue goes through a fixed sequence: parse, fill the tables, compare row counts,
 * parse the text records, then check that amounts fit, each step relying on the ones before. The
 * first fault found throws a ContentError naming the file and usually the place. Decoding a cache
 * repeats only the shape checks and returns nothing on a mismatch. Table and field visitors drive
 * reading, encoding and decoding alike, so their order is also the cache's byte order.
 */
#include "state/CatalogueLoader.h"
#include "state/Rows.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/CacheCodec.h"
#include "platform/Files.h"
#include "platform/NumberFormat.h"

namespace vantorel {

namespace {

using Json = nlohmann::json;

// Serves both as the top of the integer range and as the limit for prices and products.
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Does not return, so code after a failed check may rely on the checked value, such as an optional
// that is dereferenced next.
[[noreturn]] void Fail(const std::string& file, const std::string& fault) {
  throw ContentError(file + ": " + fault);
}

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& fault) {
  throw ContentError(file + ": " + where + ": " + fault);
}

// Goes through the JSON writer so that quotes and control characters come out escaped. The replace
// handler matters: by default, text that is not valid UTF-8 would throw while the message is being
// built.
std::string Quote(std::string_view text) {
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What a wrong value was, short enough for a message.
std::string Describe(const Json& j) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    // The cut is at 40 bytes and may split a multi-byte character; Quote then replaces the broken
    // piece.
    return "the text " + Quote(s.size() > 40 ? s.substr(0, 40) + "..." : s);
  }
  if (j.is_array()) return "an array";
  if (j.is_object()) return "an object";
  return j.dump();  // numbers, true, false, null
}

// Gives "1 row" but "0 rows" and "2 rows".
std::string RowCount(size_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); }

// Rows are counted from 0 in messages, as in the arrays.
std::string RowWhere(std::string_view table, size_t row) {
  return "table " + std::string(table) + " row " + std::to_string(row);
}

// nlohmann keeps the last of two equal keys without a word; a repeated table or field is a content fault.
Json ParseJson(std::string_view text, const std::string& file) {
  // One set of keys for each object still open, innermost last. The same key in a nested or a
  // sibling object is therefore no repeat.
  std::vector<std::set<std::string>> keysByDepth;
  std::string repeated;
  const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      keysByDepth.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!keysByDepth.empty()) keysByDepth.pop_back();
    } else if (event == Json::parse_event_t::key && !keysByDepth.empty() && parsed.is_string()) {
      // Only the first repeat is kept, and it is reported after the parse, so a syntax error
      // anywhere in the text takes precedence.
      if (!keysByDepth.back().insert(parsed.get<std::string>()).second && repeated.empty())
        repeated = parsed.get<std::string>();
    }
    // Returning true keeps the value; the callback only watches and filters nothing out.
    return true;
  };
  Json root;
  try {
    root = Json::parse(text.begin(), text.end(), noteKeys);
  } catch (const Json::parse_error& e) {
    std::string detail = e.what();
    const size_t bracket = detail.find("] ");
    // Drops the library's bracketed exception tag at the front and keeps the readable part.
    if (bracket != std::string::npos) detail.erase(0, bracket + 2);
    Fail(file, "bad JSON: " + detail);
  }
  if (!repeated.empty()) Fail(file, "key " + Quote(repeated) + " appears more than once");
  return root;
}

// One reader per value type; false when the JSON value is not of that type or out of its range.
bool Read(const Json& j, int32_t& out) {
  // Refuses 5.0 as well as 5.5, since both parse as floating point. The output is left alone on
  // failure here and in the other readers.
  if (!j.is_number_integer()) return false;
  // Non-negative literals parse as unsigned. They are compared as unsigned, since one above the
  // 64-bit signed maximum could turn negative if it were fetched as int64_t.
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(kInt32Max)) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // What is left is negative or was stored as signed, so both ends of the range are tested.
  const int64_t v = j.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > kInt32Max) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool Read(const Json& j, int64_t& out) {
  if (!j.is_number_integer()) return false;
  if (j.is_number_unsigned()) {
    const uint64_t v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(v);
    return true;
  }
  // A signed JSON integer is already held in 64 bits, so no range test is needed.
  out = j.get<int64_t>();
  return true;
}

bool Read(const Json& j, float& out) {
  // Whole numbers are accepted too: 3 reads as 3.0.
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // Tested before the cast, because converting a double beyond the float range is undefined.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

bool Read(const Json& j, bool& out) {
  // Strictly true or false; 0 and 1 are refused.
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool Read(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool Read(const Json& j, Text& out) {
  // Null is a value of its own here and clears the text, whereas the plain string reader above
  // refuses it.
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

// Words the error for the type that Read was asked for. A new Read overload needs a branch here,
// or the static_assert stops the build.
template <class T>
const char* Expected() {
  if constexpr (std::is_same_v<T, int32_t>) {
    return "a 32-bit integer";
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return "a 64-bit integer";
  } else if constexpr (std::is_same_v<T, float>) {
    return "a number within single precision";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "true or false";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a text";
  } else {
    static_assert(std::is_same_v<T, Text>);
    return "a text or null";
  }
}

// ---- the catalogue ----

struct TableRef {
  // A table's name and row count, enough to word a fault about it.
  std::string_view name;
  size_t rows = 0;
};

// Finds a table by the address of its member, so the pointer must come from the same GameSystems
// object. An address that matches no table gives an empty name and 0 rows.
TableRef RefOf(const GameSystems& gs, const void* table) {
  TableRef ref;
  GameSystems::VisitTables(gs, [&](const TableInfo& info, const auto& t) {
    if (static_cast<const void*>(&t) == table) ref = {info.name, t.size()};
  });
  return ref;
}

// Fills every table from the JSON object of the same name. Unknown names are refused first, so a
// misspelt table is reported under its own spelling and not as a missing one.
void ReadTables(const Json& root, const std::string& file, GameSystems& gs) {
  for (const auto& item : root.items()) {
    bool known = false;
    for (const TableInfo& info : kCatalogueTables) known = known || info.name == item.key();
    if (!known) Fail(file, "unknown table " + Quote(item.key()));
  }
  GameSystems::VisitTables(gs, [&](const TableInfo& info, auto& table) {
    using Element = typename std::decay_t<decltype(table)>::value_type;
    const std::string name(info.name);
    const auto it = root.find(name);
    if (it == root.end()) Fail(file, "table " + name + " is missing");
    if (!it->is_array()) Fail(file, "table " + name, "expected an array, found " + Describe(*it));
    // Only the minimum is tested here; how tables must match one another is left to
    // CheckRowCounts, which needs them all loaded.
    if (it->size() < static_cast<size_t>(info.minRows))
      Fail(file, "table " + name,
           "has " + RowCount(it->size()) + ", needs at least " + std::to_string(info.minRows));
    table.reserve(it->size());
    for (size_t row = 0; row < it->size(); ++row) {
      // Read into a local first, so the table never holds a value that failed.
      Element value{};
      if (!Read((*it)[row], value))
        Fail(file, RowWhere(name, row),
             std::string("expected ") + Expected<Element>() + ", found " + Describe((*it)[row]));
      table.push_back(std::move(value));
    }
  });
}

// Three kinds of rule: sizes fixed by the saved arrays, tables that must be equally long, and
// asset tables that may be longer than the unit counts but not shorter.
void CheckRowCounts(const std::string& file, const GameSystems& gs) {
  // The state arrays that are walked beside these tables fix their sizes.
  const size_t homes = static_cast<size_t>(kSavedFields[static_cast<int>(SavedField::Home_Owned)].length);
  // Homes must match their saved array exactly, while jobs may be fewer than the saved work
  // records but never more.
  const size_t jobs = static_cast<size_t>(kSavedFields[static_cast<int>(SavedField::Worked_Jobs)].length);
  const TableRef homeNames = RefOf(gs, &gs.Names_Home);
  if (homeNames.rows != homes)
    Fail(file, "table " + std::string(homeNames.name),
         "has " + RowCount(homeNames.rows) + ", needs exactly " + std::to_string(homes));
  const TableRef jobNames = RefOf(gs, &gs.Names_Jobs);
  if (jobNames.rows > jobs)
    Fail(file, "table " + std::string(jobNames.name),
         "has " + RowCount(jobNames.rows) + ", allows at most " + std::to_string(jobs));

  // Tables that describe the same rows go row for row with their names.
  const std::vector<std::pair<const void*, std::vector<const void*>>> parallel = {
      {&gs.Names_Jobs, {&gs.Salary_Jobs, &gs.Main_Req_Jobs}},
      {&gs.Names_Courses, {&gs.Course_Amount, &gs.Course_Time}},
      {&gs.Names_Food, {&gs.Food_Amount, &gs.Food_Followers}},
      {&gs.Names_Home, {&gs.Home_Rent_Amount, &gs.Home_Followers}},
      {&gs.Names_Clothes, {&gs.Clothes_Amount, &gs.Clothes_Followers}},
      {&gs.Names_Cars, {&gs.Cars_Amount}},
      {&gs.Names_Bikes, {&gs.Bikes_Amount}},
      {&gs.Names_Boats, {&gs.Boats_Amount}},
      {&gs.Names_Planes, {&gs.Planes_Amount}},
      {&gs.Names_Pets, {&gs.Pets_Amount}},
      {&gs.Names_Cameras, {&gs.Cameras_Amount}},
      {&gs.Names_RareItems, {&gs.RareItems_Amount}},
      {&gs.Names_Cities, {&gs.City_Office_Amount}},
  };
  // Compares each partner with the lead table, not with the other partners; equality with the lead
  // makes them all equal.
  for (const auto& [lead, partners] : parallel) {
    const TableRef names = RefOf(gs, lead);
    for (const void* partner : partners) {
      const TableRef p = RefOf(gs, partner);
      if (p.rows != names.rows)
        Fail(file, "table " + std::string(p.name),
             "has " + RowCount(p.rows) + " but " + std::string(names.name) + " has " +
                 std::to_string(names.rows) + "; the two go row for row");
    }
  }

  // The asset tables are sized by the unit counts.
  const TableRef counts = RefOf(gs, &gs.Num_Assets);
  // Extra rows are allowed: with 10 unit counts, 12 names pass and 9 fail.
  for (const void* t :
       {static_cast<const void*>(&gs.Names_Assets), static_cast<const void*>(&gs.Req_Assets)}) {
    const TableRef ref = RefOf(gs, t);
    if (ref.rows < counts.rows)
      Fail(file, "table " + std::string(ref.name),
           "has " + RowCount(ref.rows) + ", fewer than the " + std::to_string(counts.rows) + " of " +
               std::string(counts.name));
  }
  for (size_t row = 0; row < gs.Num_Assets.size(); ++row)
    if (gs.Num_Assets[row] < 0)
      Fail(file, RowWhere(counts.name, row),
           "unit count " + std::to_string(gs.Num_Assets[row]) + " is negative");
}

// "name|low,high|dividend"; fields after the dividend are not read by anyone.
StockRecord ParseStock(std::string_view record, const std::string& file, const std::string& where) {
  // "X|5,20|3" gives name X, low 5, high 20 and dividend 3.
  const std::vector<std::string_view> fields = SplitText(record, '|');
  if (fields.size() < 2)
    Fail(file, where, "record " + Quote(record) + " has no price range (expected name|low,high|dividend)");
  StockRecord stock;
  stock.name = std::string(fields[0]);
  if (stock.name.empty()) Fail(file, where, "record " + Quote(record) + " has an empty company name");
  const std::vector<std::string_view> range = SplitText(fields[1], ',');
  if (range.size() != 2) Fail(file, where, "price range " + Quote(fields[1]) + " is not low,high");
  const auto low = fmt::ParseInt32(range[0]);
  const auto high = fmt::ParseInt32(range[1]);
  if (!low || !high) Fail(file, where, "price range " + Quote(fields[1]) + " does not parse");
  // A price of 0 would sell shares for nothing.
  if (*low < 1)
    Fail(file, where, "price range " + Quote(fields[1]) + ": the lowest price must be at least 1");
  // Equal ends are allowed, giving a stock with a single price.
  if (*low > *high) Fail(file, where, "price range " + Quote(fields[1]) + ": low is above high");
  // Prices are also needed in cents: 2147483647 / 100 truncates to 21474836, the highest price
  // accepted.
  if (*high > kInt32Max / 100)
    Fail(file, where,
         "price range " + Quote(fields[1]) + ": the highest price in cents does not fit in 32 bits");
  stock.low = *low;
  stock.high = *high;
  // The dividend may be left out, and the record then keeps its default; one that is present must
  // parse and must not be negative.
  if (fields.size() >= 3) {
    const auto dividend = fmt::ParseInt32(fields[2]);
    if (!dividend) Fail(file, where, "dividend " + Quote(fields[2]) + " does not parse");
    if (*dividend < 0) Fail(file, where, "dividend " + Quote(fields[2]) + " is negative");
    stock.dividend = *dividend;
  }
  return stock;
}

// "low-high" in hundreds of dollars; an offer costs from low*100 up to, not including, high*100.
AssetRange ParseAssetRange(std::string_view text, const std::string& file, const std::string& where) {
  // "5-20" stands for offers from 500 up to, but not including, 2000 dollars.
  const std::vector<std::string_view> parts = SplitText(text, '-');
  if (parts.size() != 2) Fail(file, where, "price range " + Quote(text) + " is not low-high");
  const auto low = fmt::ParseInt32(parts[0]);
  const auto high = fmt::ParseInt32(parts[1]);
  if (!low || !high) Fail(file, where, "price range " + Quote(text) + " does not parse");
  if (*low < 1) Fail(file, where, "price range " + Quote(text) + ": low must be at least 1");
  // Stricter than for stocks: the upper end is excluded, so equal ends would leave no price to
  // offer.
  if (*high <= *low) Fail(file, where, "price range " + Quote(text) + ": high must be greater than low");
  if (*high > kInt32Max / 100)
    Fail(file, where, "price range " + Quote(text) + ": high x 100 dollars does not fit in 32 bits");
  return {*low, *high};
}

bool IsKeyword(std::string_view t) { return t == "exp" || t == "edu" || t == "stats" || t == "equ"; }

// Keyword and argument pairs only: a stray token or an unread field would be a typo the game passes over.
void CheckRequirement(std::string_view text, const GameSystems& gs, const std::string& file,
                      const std::string& where) {
  // An empty text means the job asks for nothing.
  if (text.empty()) return;
  const std::vector<std::string_view> tokens = SplitText(text, '|');
  // Each pass takes a keyword and its argument: "exp|0,12|edu|1" is read in two passes, as exp
  // with 0,12 and edu with 1.
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string_view keyword = tokens[i];
    if (!IsKeyword(keyword))
      Fail(file, where,
           "in " + Quote(text) + ": token " + Quote(keyword) + " is not one of exp, edu, stats, equ");
    if (i + 1 >= tokens.size())
      Fail(file, where, "in " + Quote(text) + ": " + Quote(keyword) + " has no argument");
    // This second step of i consumes the argument, so the loop's own step lands on the next
    // keyword.
    const std::string_view argument = tokens[++i];
    const std::string pair = Quote(std::string(keyword) + "|" + std::string(argument));
    const std::vector<std::string_view> fields = SplitText(argument, ',');
    const bool withAmount = keyword == "exp" || keyword == "stats";
    // exp and stats take an index and an amount; edu and equ take an index alone.
    const size_t wanted = withAmount ? 2 : 1;
    if (fields.size() != wanted)
      Fail(file, where,
           pair + ": " + std::string(keyword) +
               (withAmount ? " takes two numbers, index,amount" : " takes one number"));
    std::vector<int32_t> numbers;
    for (std::string_view f : fields) {
      const auto n = fmt::ParseInt32(f);
      if (!n) Fail(file, where, pair + ": " + Quote(f) + " does not parse");
      numbers.push_back(*n);
    }
    const int32_t index = numbers[0];
    size_t rows = 2;  // "stats" and "equ" know the indices 0 and 1 only
    std::string what = keyword == "stats" ? "stat" : "equipment";
    // Job and course indices are checked against the loaded name tables, so this must run after
    // ReadTables. Indices count from 0.
    if (keyword == "exp") {
      rows = gs.Names_Jobs.size();
      what = "job";
    } else if (keyword == "edu") {
      rows = gs.Names_Courses.size();
      what = "course";
    }
    if (index < 0 || static_cast<size_t>(index) >= rows)
      Fail(file, where,
           pair + ": " + what + " row " + std::to_string(index) + " is out of range 0 to " +
               std::to_string(rows - 1));
    // An amount of 0 passes. For edu and equ the list holds a single number, so withAmount must be
    // tested before numbers[1] is touched.
    if (withAmount && numbers[1] < 0) Fail(file, where, pair + ": the amount is negative");
  }
}

// Does more than check: it also builds the parsed stock and asset records, with record k belonging
// to row k of its table. Both lists are cleared first, so a repeated call does not append
// duplicates.
void CheckRows(const std::string& file, GameSystems& gs) {
  const TableRef stocks = RefOf(gs, &gs.Stocks);
  gs.StockRecords.clear();
  for (size_t row = 0; row < gs.Stocks.size(); ++row)
    gs.StockRecords.push_back(ParseStock(gs.Stocks[row], file, RowWhere(stocks.name, row)));

  const TableRef ranges = RefOf(gs, &gs.Req_Assets);
  gs.AssetRanges.clear();
  for (size_t row = 0; row < gs.Req_Assets.size(); ++row)
    gs.AssetRanges.push_back(ParseAssetRange(gs.Req_Assets[row], file, RowWhere(ranges.name, row)));

  // Job requirements are only checked; their text stays as it is and no parsed form is kept.
  const TableRef reqs = RefOf(gs, &gs.Main_Req_Jobs);
  for (size_t row = 0; row < gs.Main_Req_Jobs.size(); ++row)
    CheckRequirement(gs.Main_Req_Jobs[row], gs, file, RowWhere(reqs.name, row));
}

// The shops compute every figure of an item but a rare item's price from its amount in 32 bits; the largest
// product of each table must fit, or the game would show and charge wrapped figures.
void CheckPossessionAmounts(const std::string& file, const GameSystems& gs) {
  // Each factor is the largest multiplier for its table, so a fitting product here covers the
  // smaller figures too.
  const struct {
    const std::vector<int32_t>* amounts;
    int64_t factor;
    const char* figure;
  } products[] = {
      {&gs.Cars_Amount, 1000, "price"},    {&gs.Boats_Amount, 1000, "price"},
      {&gs.Planes_Amount, 10000, "price"}, {&gs.Pets_Amount, 1000, "price"},
      {&gs.Cameras_Amount, 100, "price"},  {&gs.RareItems_Amount, 10000, "follower figure"},
  };
  for (const auto& p : products) {
    const TableRef table = RefOf(gs, p.amounts);
    for (size_t row = 0; row < p.amounts->size(); ++row) {
      // Widened to 64 bits before multiplying, or the overflow would happen inside the test. With
      // a factor of 10000, 214748 gives 2147480000 and passes, while 214749 gives 2147490000 and
      // fails.
      const int64_t product = int64_t{(*p.amounts)[row]} * p.factor;
      if (product > kInt32Max || product < std::numeric_limits<int32_t>::min())
        Fail(file, RowWhere(table.name, row),
             "amount " + std::to_string((*p.amounts)[row]) + ": its " + p.figure + " (amount x " +
                 std::to_string(p.factor) + ") does not fit in 32 bits");
    }
  }
}

// Reads the whole file or throws. If the caller passes a source list, the path and the exact text
// are appended as soon as the read succeeds, before any parsing.
std::string ReadText(const std::filesystem::path& file, CacheSources* read) {
  std::string error;
  const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(file, &error);
  if (!bytes) Fail(file.string(), error.empty() ? "cannot be read" : error);
  std::string text(bytes->begin(), bytes->end());
  if (read) read->emplace_back(file, text);
  return text;
}

}  // namespace

// The order of the steps matters: the row counts need filled tables, and the requirement check
// looks up job and course rows. The name is used only in messages, so text from any source can be
// parsed.
GameSystems ParseCatalogue(std::string_view jsonText, const std::string& fileNameForMessages) {
  const std::string& file = fileNameForMessages;
  const Json root = ParseJson(jsonText, file);
  if (!root.is_object()) Fail(file, "expected one JSON object of tables, found " + Describe(root));
  GameSystems gs;
  ReadTables(root, file, gs);
  CheckRowCounts(file, gs);
  CheckRows(file, gs);
  CheckPossessionAmounts(file, gs);
  return gs;
}

// Reading and parsing are split so that the checks can run on text without a file.
GameSystems LoadCatalogue(const std::filesystem::path& file, CacheSources* read) {
  return ParseCatalogue(ReadText(file, read), file.string());
}

// Every saved field must be present and no other key may appear, so a field added to the state
// must be added to the new game's file as well.
SavedState ParseNewGameState(std::string_view jsonText, const std::string& fileNameForMessages) {
  const std::string& file = fileNameForMessages;
  const Json root = ParseJson(jsonText, file);
  if (!root.is_object()) Fail(file, "expected one JSON object of fields, found " + Describe(root));
  for (const auto& item : root.items()) {
    const FieldInfo* field = FindSavedField(item.key());
    // The second test holds the key to stateName, the exact name that the visit below looks up.
    if (field == nullptr || field->stateName != item.key()) Fail(file, "unknown field " + Quote(item.key()));
  }
  SavedState state;
  VisitSavedFields(state, [&](const FieldInfo& info, auto& value) {
    using T = std::decay_t<decltype(value)>;
    const std::string name(info.stateName);
    const std::string where = "field " + name;
    const auto it = root.find(name);
    if (it == root.end()) Fail(file, where + " is missing");
    // Separates lists from single values. Text is an optional, which also has a value_type, so it
    // has to be excluded by name to be read as a single value.
    if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, Text>) {
      using Element = typename T::value_type;
      if (!it->is_array()) Fail(file, where, "expected an array, found " + Describe(*it));
      // Only fields declared with a fixed length are held to it; other lists may have any number
      // of elements.
      if (info.IsArray() && it->size() != static_cast<size_t>(info.length))
        Fail(file, where,
             "expected " + std::to_string(info.length) + " elements, found " + std::to_string(it->size()));
      // Drops whatever the default state put there, so the file's elements are the whole content.
      value.clear();
      for (size_t k = 0; k < it->size(); ++k) {
        // A local is needed because an element of a vector<bool> cannot bind to the bool& that
        // Read takes.
        Element element{};
        if (!Read((*it)[k], element))
          Fail(file, where + " element " + std::to_string(k),
               std::string("expected ") + Expected<Element>() + ", found " + Describe((*it)[k]));
        value.push_back(std::move(element));
      }
    } else {
      if (!Read(*it, value))
        Fail(file, where, std::string("expected ") + Expected<T>() + ", found " + Describe(*it));
    }
  });
  return state;
}

SavedState LoadNewGameState(const std::filesystem::path& file, CacheSources* read) {
  return ParseNewGameState(ReadText(file, read), file.string());
}

namespace cache {

// The fields go out without names or tags, so Get below must read the same ones in the same order.
void Put(Writer& w, const StockRecord& v) {
  w.Text(v.name);
  w.I32(v.low);
  w.I32(v.high);
  w.I32(v.dividend);
}
void Get(Reader& r, StockRecord& v) {
  // Copies the viewed bytes into the record's own string, so the record does not depend on the
  // input buffer.
  v.name.assign(r.View());
  v.low = r.I32();
  v.high = r.I32();
  v.dividend = r.I32();
}
void Put(Writer& w, const AssetRange& v) {
  w.I32(v.low);
  w.I32(v.high);
}
// Mirrors the Put above: low first, then high.
void Get(Reader& r, AssetRange& v) {
  v.low = r.I32();
  v.high = r.I32();
}

}  // namespace cache

// Writes the tables in visiting order, then the parsed records and the pictures. Table names are
// not written, so adding or moving a table changes the layout and DecodeCatalogue has to follow.
// Storing the parsed records saves parsing their texts again on load.
std::string EncodeCatalogue(const GameSystems& catalogue) {
  cache::Writer w;
  GameSystems::VisitTables(catalogue, [&w](const TableInfo&, const auto& rows) { cache::Put(w, rows); });
  cache::Put(w, catalogue.StockRecords);
  cache::Put(w, catalogue.AssetRanges);
  cache::Put(w, catalogue.Pictures);
  return std::move(w.Bytes());
}

// Reads back in the order EncodeCatalogue wrote. Prices, requirements and amounts are not checked
// again; only the shape is.
std::optional<GameSystems> DecodeCatalogue(std::string_view bytes) {
  cache::Reader r(bytes);
  GameSystems gs;
  bool shaped = true;
  GameSystems::VisitTables(gs, [&](const TableInfo& info, auto& rows) {
    cache::Get(r, rows);
    // Keeps reading after a short table, so that the reader stays in step; the verdict falls once,
    // at the end.
    shaped = shaped && rows.size() >= static_cast<size_t>(info.minRows);
  });
  cache::Get(r, gs.StockRecords);
  cache::Get(r, gs.AssetRanges);
  cache::Get(r, gs.Pictures);
  // The rules read the parsed records row for row beside their tables.
  shaped = shaped && gs.StockRecords.size() == gs.Stocks.size() && gs.AssetRanges.size() == gs.Req_Assets.size();
  // Bytes left over count as a failure just like a short read, since either means that the data
  // was laid out differently.
  if (!r.Ok() || !r.AtEnd() || !shaped) return std::nullopt;
  return gs;
}

// Like the catalogue, the state is written as bare values in visiting order.
std::string EncodeSavedState(const SavedState& state) {
  cache::Writer w;
  VisitSavedFields(state, [&w](const FieldInfo&, const auto& value) { cache::Put(w, value); });
  return std::move(w.Bytes());
}

// Returns a complete state or nothing, never a partly filled one.
std::optional<SavedState> DecodeSavedState(std::string_view bytes) {
  cache::Reader r(bytes);
  SavedState state;
  bool shaped = true;
  VisitSavedFields(state, [&](const FieldInfo& info, auto& value) {
    cache::Get(r, value);
    if constexpr (requires { value.size(); } && !std::is_same_v<std::decay_t<decltype(value)>, Text>) {
      // A list without a fixed length has nothing to be compared with, so any size is accepted for
      // it.
      if (info.IsArray()) shaped = shaped && value.size() == static_cast<size_t>(info.length);
    }
  });
  if (!r.Ok() || !r.AtEnd() || !shaped) return std::nullopt;
  return state;
}

}  // namespace vantorel
