/*
 * Checks that the catalogue and new-game parsers accept well-formed JSON and refuse faulty JSON
 * with a message that points at the fault. Two builders make the smallest valid documents from the
 * loader's own descriptor lists, kCatalogueTables and kSavedFields; each test edits a fresh copy,
 * dumps it to text and hands that text to a parser. Accepting tests inspect the returned
 * structure, while refusing tests run tables of cases through RefusalOf and look for fragments of
 * the error text. No state is shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "state/CatalogueLoader.h"

namespace vantorel {
namespace {

using Json = nlohmann::json;

// The parsers receive this name beside the text, and the refusal tests expect every message to
// begin with it, followed by a colon and a space.
constexpr const char* kFile = "fixture.json";

// The smallest catalogue the loader accepts: every table at its fewest rows.
Json SmallCatalogue() {
  Json j = Json::object();
  // Rows come from the descriptors, so a table added to kCatalogueTables gets default rows here.
  // Only tables whose text must follow a grammar need replacing afterwards.
  for (const TableInfo& t : kCatalogueTables) {
    Json rows = Json::array();
    for (int r = 0; r < t.minRows; ++r) {
      // Text rows are distinct, such as "Names_Food 0", and integer rows count from 1, so no
      // default amount is zero. Row 16 of Cars_Amount therefore holds 17, which a later test
      // relies on.
      if (t.element == TableElement::Text)
        rows.push_back(std::string(t.name) + " " + std::to_string(r));
      else
        rows.push_back(r + 1);
    }
    j[std::string(t.name)] = rows;
  }
  // The generic text "Main_Req_Jobs 0" would not be a valid requirement. An empty text stands for
  // a job that asks for nothing.
  j["Main_Req_Jobs"] = Json::array({""});
  // An asset range is low-high with high strictly above low, so 5-6 is as narrow as a valid one
  // can be.
  j["Req_Assets"] = Json::array({"5-6"});
  Json stocks = Json::array();
  // Each row is name, price range and dividend, split by bars. Dividends cycle through 0, 1 and 2,
  // so row 5 pays 5 % 3 = 2, a value the first test reads back.
  for (int r = 0; r < 18; ++r)
    stocks.push_back("Company " + std::to_string(r) + "|10,20|" + std::to_string(r % 3));
  j["Stocks"] = stocks;
  return j;
}

// A new-game state with every field at its kind and length.
Json SmallNewGame() {
  // Keys are the stateName of each field, which is the spelling the new-game parser accepts; a
  // refusal case below shows that a save member name is turned down.
  Json j = Json::object();
  for (const FieldInfo& f : kSavedFields) {
    Json element;
    switch (f.kind) {
      case FieldKind::StringList:
        j[std::string(f.stateName)] = Json::array();
        // A string list has no fixed length and starts empty. The continue skips the code after
        // the switch, which would otherwise overwrite the empty array with a null element.
        continue;
      case FieldKind::BoolArray:
        element = false;
        break;
      case FieldKind::Int32Array:
        element = 0;
        break;
      case FieldKind::FloatArray:
        element = 0.0;
        break;
      case FieldKind::TextArray:
        // Null means that no text has been set, which the parser keeps apart from an empty text.
        element = nullptr;
        break;
      case FieldKind::Int32:
      case FieldKind::Int64:
        element = 0;
        break;
      case FieldKind::Float:
        element = 0.0;
        break;
      case FieldKind::Bool:
        element = false;
        break;
      case FieldKind::Text:
        element = nullptr;
        break;
    }
    // An array field repeats its zero element exactly f.length times, because the parser refuses
    // both shorter and longer arrays. Any other field stores the element itself.
    if (f.IsArray()) {
      Json rows = Json::array();
      for (int k = 0; k < f.length; ++k) rows.push_back(element);
      j[std::string(f.stateName)] = rows;
    } else {
      j[std::string(f.stateName)] = element;
    }
  }
  return j;
}

// Turns a refusal into its message so that the case tables can search it. Only ContentError is
// caught: any other exception escapes to the test and fails it, so a parser that throws the wrong
// type does not pass as a refusal.
template <class Parse>
std::string RefusalOf(Parse parse, const std::string& text) {
  try {
    parse(text, kFile);
  } catch (const ContentError& e) {
    return e.what();
  }
  // This text lacks the file name prefix, so a case that is wrongly accepted fails the first
  // expectation and shows "(accepted)" in the output.
  return "(accepted)";
}

// Mixes edited rows with default ones, so that both the optional parts of a stock record and the
// untouched fixture values are verified in one parse.
TEST(CatalogueLoader, ReadsTheSmallCatalogueAndParsesItsRecords) {
  Json j = SmallCatalogue();
  j["Stocks"][0] = "Plain Co|3,9";                 // no dividend field: pays none
  j["Stocks"][1] = "Extra Co|4,4|7|later|fields";  // fields after the dividend are not read
  // Ranges and names grow to two rows together while Num_Assets keeps its default. The catalogue
  // must still load, so asset names may outnumber the unit counts, though not the other way round.
  j["Req_Assets"] = Json::array({"5-6", "150-450"});
  j["Names_Assets"] = Json::array({"A", "B"});
  const GameSystems gs = ParseCatalogue(j.dump(), kFile);

  // An ASSERT rather than an EXPECT, because the lines below index into the records and would read
  // past the end if rows were missing.
  ASSERT_EQ(gs.StockRecords.size(), 18u);
  EXPECT_EQ(gs.StockRecords[0].name, "Plain Co");
  EXPECT_EQ(gs.StockRecords[0].low, 3);
  EXPECT_EQ(gs.StockRecords[0].high, 9);
  EXPECT_EQ(gs.StockRecords[0].dividend, 0);
  // A low equal to the high is allowed for a stock, unlike an asset range, where 6-6 is refused.
  EXPECT_EQ(gs.StockRecords[1].low, 4);
  EXPECT_EQ(gs.StockRecords[1].high, 4);
  EXPECT_EQ(gs.StockRecords[1].dividend, 7);
  EXPECT_EQ(gs.StockRecords[5].dividend, 2);
  ASSERT_EQ(gs.AssetRanges.size(), 2u);
  EXPECT_EQ(gs.AssetRanges[1].low, 150);
  EXPECT_EQ(gs.AssetRanges[1].high, 450);
  // The original text stays in the table beside its parsed record, including the trailing fields
  // that the record ignores.
  EXPECT_EQ(gs.Stocks[1], "Extra Co|4,4|7|later|fields");
  EXPECT_EQ(gs.Names_Home.size(), 13u);
  EXPECT_EQ(gs.Cars_Amount.size(), 17u);
  EXPECT_EQ(gs.Cars_Amount[16], 17);
}

// A requirement is a run of keyword and argument pairs joined by bars. This test covers the valid
// forms and the edges of the index ranges; the refusal cases cover the values just outside.
TEST(CatalogueLoader, AcceptsEveryRequirementFormOfTheGrammar) {
  Json j = SmallCatalogue();
  // Names, salaries and requirements are parallel tables, so all three grow to three rows. Job
  // rows 0 and 1, which the exp arguments name, must also exist.
  j["Names_Jobs"] = Json::array({"A", "B", "C"});
  j["Salary_Jobs"] = Json::array({1, 2, 3});
  // The last text reads as job row 1 with amount 0, course row 17 (the last of 18), then both stat
  // rows and both equipment rows. It shows that keywords may repeat and that an amount of zero is
  // valid.
  j["Main_Req_Jobs"] = Json::array({"", "exp|0,12", "exp|1,0|edu|17|stats|0,6|stats|1,500|equ|0|equ|1"});
  EXPECT_NO_THROW(ParseCatalogue(j.dump(), kFile));
}

// Every shop figure but a rare item's price is 32-bit; the largest amounts whose products still fit load.
TEST(CatalogueLoader, AcceptsTheLargestPossessionAmountsThatFit) {
  Json j = SmallCatalogue();
  // 2147483 x 1000 = 2147483000 still fits below 2147483647, while 2147484 x 1000 = 2147484000
  // does not; the refusal cases use that next value.
  j["Cars_Amount"][0] = 2147483;
  j["Boats_Amount"][0] = 2147483;
  // The lower bound matters as well: -2147483000 is above -2147483648, but one step further down
  // is refused.
  j["Pets_Amount"][0] = -2147483;
  j["Planes_Amount"][0] = 214748;
  // The camera price factor is 100, so 21474836 gives 2147483600, just inside the limit.
  j["Cameras_Amount"][0] = 21474836;
  // The bound for a rare item comes from its follower figure, amount x 10000 = 2147480000, and not
  // from its price.
  j["RareItems_Amount"][0] = 214748;
  j["Bikes_Amount"][0] = 2147483647;  // a bike's price is its amount
  EXPECT_NO_THROW(ParseCatalogue(j.dump(), kFile));
}

// One faulty document and what its refusal must say. Set either edit or raw: a null edit means
// that raw is parsed exactly as written, even when it is empty.
struct Refusal {
  const char* name;
  std::function<void(Json&)> edit;  // applied to the small catalogue, unless raw is set
  // Needed for text that dumping a Json value cannot produce, such as broken syntax or a key given
  // twice.
  std::string raw;
  std::vector<std::string> says;  // each must appear in the message
};

// Replaces a table with equal rows. Cases that test a row limit use it on every parallel table, so
// that the limit is the fault reported and not a difference in length.
void SetRows(Json& j, const char* table, int rows, const Json& value) {
  j[table] = Json::array();
  for (int r = 0; r < rows; ++r) j[table].push_back(value);
}

TEST(CatalogueLoader, RefusesFaultyContentNamingFileTableRowAndFault) {
  // The duplicate key case splices this text: substr(1) drops its opening brace, so a second
  // "Icons" table follows the one written in front of it.
  const std::string small = SmallCatalogue().dump();
  // Positions in syntax errors count from 1: in {"Names_Jobs": ["a",]} the closing bracket after
  // the stray comma is character 21. Limits are crossed by small margins where the exact bound
  // matters, such as 46 jobs against 45, and amply elsewhere: a stock price of 30000000 is
  // 3000000000 cents.
  const std::vector<Refusal> cases = {
      {"missing table", [](Json& j) { j.erase("Names_Cities"); }, "", {"table Names_Cities is missing"}},
      {"unknown table",
       [](Json& j) { j["Names_Spaceships"] = Json::array({"x"}); },
       "",
       {"unknown table", "\"Names_Spaceships\""}},
      {"short table",
       [](Json& j) { j["Names_Courses"].erase(17); },
       "",
       {"table Names_Courses:", "17 rows", "at least 18"}},
      {"empty table",
       [](Json& j) { j["Names_Jobs"] = Json::array(); },
       "",
       {"table Names_Jobs:", "has 0 rows", "at least 1"}},
      {"fourteen homes",
       [](Json& j) {
         // All three home tables grow together, leaving the fixed count of 13 as the only rule
         // broken.
         SetRows(j, "Names_Home", 14, "Home");
         SetRows(j, "Home_Rent_Amount", 14, 100);
         SetRows(j, "Home_Followers", 14, 0);
       },
       "",
       {"table Names_Home:", "14 rows", "exactly 13"}},
      {"too many jobs",
       [](Json& j) {
         SetRows(j, "Names_Jobs", 46, "Job");
         SetRows(j, "Salary_Jobs", 46, 100);
         SetRows(j, "Main_Req_Jobs", 46, "");
       },
       "",
       {"table Names_Jobs:", "46 rows", "at most 45"}},
      {"parallel table longer",
       [](Json& j) { j["Salary_Jobs"].push_back(5); },
       "",
       {"table Salary_Jobs:", "2 rows", "Names_Jobs has 1"}},
      {"parallel table of a possession",
       [](Json& j) { j["Names_Cameras"].push_back("Spare"); },
       "",
       {"table Cameras_Amount:", "8 rows", "Names_Cameras has 9"}},
      {"fewer asset names than counts",
       [](Json& j) {
         // Two unit counts against the single default asset name: each count needs a name, so the
         // message quotes both numbers.
         j["Num_Assets"] = Json::array({1, 1});
       },
       "",
       {"table Names_Assets:", "has 1 row,", "the 2 of Num_Assets"}},
      {"negative unit count",
       [](Json& j) { j["Num_Assets"][0] = -1; },
       "",
       {"table Num_Assets row 0:", "negative"}},
      {"text in an integer table",
       [](Json& j) { j["Salary_Jobs"][0] = "1200"; },
       "",
       {"table Salary_Jobs row 0:", "expected a 32-bit integer", "\"1200\""}},
      {"number in a text table",
       [](Json& j) { j["Names_Food"][0] = 5; },
       "",
       {"table Names_Food row 0:", "expected a text", "found 5"}},
      {"fraction in an integer table",
       [](Json& j) { j["Cars_Amount"][2] = 2.5; },
       "",
       {"table Cars_Amount row 2:", "32-bit integer", "2.5"}},
      {"integer beyond 32 bits",
       [](Json& j) { j["Cars_Amount"][3] = 3000000000LL; },
       "",
       {"table Cars_Amount row 3:", "32-bit integer", "3000000000"}},
      {"null in a text table",
       [](Json& j) { j["Names_Cars"][4] = nullptr; },
       "",
       {"table Names_Cars row 4:", "expected a text", "null"}},
      {"table that is not an array",
       [](Json& j) { j["Icons"] = "req_met"; },
       "",
       {"table Icons:", "expected an array"}},
      {"stock range does not parse",
       [](Json& j) { j["Stocks"][4] = "Co|12,x|1"; },
       "",
       {"table Stocks row 4:", "price range \"12,x\" does not parse"}},
      {"stock range upside down",
       [](Json& j) { j["Stocks"][5] = "Co|30,20|1"; },
       "",
       {"table Stocks row 5:", "\"30,20\"", "low is above high"}},
      {"stock range of one number",
       [](Json& j) { j["Stocks"][6] = "Co|30|1"; },
       "",
       {"table Stocks row 6:", "\"30\"", "not low,high"}},
      {"stock priced at nothing",
       [](Json& j) { j["Stocks"][1] = "Co|0,20|1"; },
       "",
       {"table Stocks row 1:", "at least 1"}},
      {"stock without a range",
       [](Json& j) { j["Stocks"][2] = "Lonely Co"; },
       "",
       {"table Stocks row 2:", "no price range"}},
      {"stock without a name",
       [](Json& j) { j["Stocks"][3] = "|1,2|0"; },
       "",
       {"table Stocks row 3:", "empty company name"}},
      {"stock dividend does not parse",
       [](Json& j) { j["Stocks"][7] = "Co|1,2|two"; },
       "",
       {"table Stocks row 7:", "dividend \"two\" does not parse"}},
      {"stock dividend negative",
       [](Json& j) { j["Stocks"][8] = "Co|1,2|-3"; },
       "",
       {"table Stocks row 8:", "negative"}},
      {"stock price in cents beyond 32 bits",
       [](Json& j) { j["Stocks"][9] = "Co|1,30000000|0"; },
       "",
       {"table Stocks row 9:", "32 bits"}},
      {"asset range empty",
       [](Json& j) { j["Req_Assets"][0] = "6-6"; },
       "",
       {"table Req_Assets row 0:", "\"6-6\"", "greater than low"}},
      {"asset range without dash",
       [](Json& j) { j["Req_Assets"][0] = "56"; },
       "",
       {"table Req_Assets row 0:", "\"56\"", "not low-high"}},
      {"asset range does not parse",
       [](Json& j) { j["Req_Assets"][0] = "5-x"; },
       "",
       {"table Req_Assets row 0:", "\"5-x\" does not parse"}},
      {"asset range negative",
       [](Json& j) { j["Req_Assets"][0] = "-5-6"; },
       "",
       {"table Req_Assets row 0:", "not low-high"}},
      {"asset cost beyond 32 bits",
       [](Json& j) { j["Req_Assets"][0] = "1-30000000"; },
       "",
       {"table Req_Assets row 0:", "32 bits"}},
      {"requirement with unknown keyword",
       [](Json& j) { j["Main_Req_Jobs"][0] = "skill|3"; },
       "",
       {"table Main_Req_Jobs row 0:", "token \"skill\""}},
      {"requirement with stray token",
       [](Json& j) { j["Main_Req_Jobs"][0] = "edu|3|4"; },
       "",
       {"table Main_Req_Jobs row 0:", "token \"4\""}},
      {"requirement keyword without argument",
       [](Json& j) { j["Main_Req_Jobs"][0] = "edu|2|equ"; },
       "",
       {"table Main_Req_Jobs row 0:", "\"equ\" has no argument"}},
      {"experience without amount",
       [](Json& j) { j["Main_Req_Jobs"][0] = "exp|0"; },
       "",
       {"table Main_Req_Jobs row 0:", "\"exp|0\"", "two numbers"}},
      {"course with two numbers",
       [](Json& j) { j["Main_Req_Jobs"][0] = "edu|1,2"; },
       "",
       {"table Main_Req_Jobs row 0:", "\"edu|1,2\"", "one number"}},
      {"requirement number does not parse",
       [](Json& j) { j["Main_Req_Jobs"][0] = "stats|1,lots"; },
       "",
       {"table Main_Req_Jobs row 0:", "\"lots\" does not parse"}},
      {"experience in a job that does not exist",
       [](Json& j) { j["Main_Req_Jobs"][0] = "exp|5,3"; },
       "",
       {"table Main_Req_Jobs row 0:", "job row 5", "0 to 0"}},
      {"car whose price passes 32 bits",
       [](Json& j) { j["Cars_Amount"][3] = 2147484; },
       "",
       {"table Cars_Amount row 3:", "amount 2147484", "price (amount x 1000)", "32 bits"}},
      {"plane whose price passes 32 bits",
       [](Json& j) { j["Planes_Amount"][0] = 214749; },
       "",
       {"table Planes_Amount row 0:", "amount x 10000"}},
      {"pet whose price passes 32 bits below zero",
       [](Json& j) { j["Pets_Amount"][19] = -2147484; },
       "",
       {"table Pets_Amount row 19:", "amount -2147484"}},
      {"camera whose price passes 32 bits",
       [](Json& j) { j["Cameras_Amount"][7] = 21474837; },
       "",
       {"table Cameras_Amount row 7:", "amount x 100"}},
      {"rare item whose followers pass 32 bits",
       [](Json& j) { j["RareItems_Amount"][13] = 214749; },
       "",
       {"table RareItems_Amount row 13:", "follower figure (amount x 10000)"}},
      {"course that does not exist",
       [](Json& j) { j["Main_Req_Jobs"][0] = "edu|18"; },
       "",
       {"table Main_Req_Jobs row 0:", "course row 18", "0 to 17"}},
      {"stat index outside 0 and 1",
       [](Json& j) { j["Main_Req_Jobs"][0] = "stats|2,10"; },
       "",
       {"table Main_Req_Jobs row 0:", "stat row 2"}},
      {"equipment index outside 0 and 1",
       [](Json& j) { j["Main_Req_Jobs"][0] = "equ|-1"; },
       "",
       {"table Main_Req_Jobs row 0:", "equipment row -1"}},
      {"negative amount",
       [](Json& j) { j["Main_Req_Jobs"][0] = "stats|0,-4"; },
       "",
       {"table Main_Req_Jobs row 0:", "negative"}},
      {"bad JSON", nullptr, "{\"Names_Jobs\": [\"a\",]}", {"bad JSON", "line 1, column 21"}},
      {"bad JSON on a later line", nullptr, "{\n  \"Icons\": [1,\n  2\n", {"bad JSON", "line 4"}},
      {"empty file", nullptr, "", {"bad JSON"}},
      {"not an object", nullptr, "[1, 2]", {"expected one JSON object", "an array"}},
      {"table given twice",
       nullptr,
       "{\"Icons\": [\"a\", \"b\"], " + small.substr(1),
       {"key \"Icons\" appears more than once"}},
  };
  for (const Refusal& c : cases) {
    std::string text = c.raw;
    // An empty std::function tests false, which is how the raw cases are told apart. The fixture
    // is rebuilt for each case, so one edit cannot leak into the next.
    if (c.edit) {
      Json j = SmallCatalogue();
      c.edit(j);
      text = j.dump();
    }
    const std::string message = RefusalOf(ParseCatalogue, text);
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with check and the file name must come first.
    EXPECT_EQ(message.rfind(std::string(kFile) + ": ", 0), 0u) << c.name << ": " << message;
    // Fragments are looked for separately and in no order, so the wording between them may change
    // without breaking the test.
    for (const std::string& part : c.says)
      EXPECT_NE(message.find(part), std::string::npos)
          << c.name << ": \"" << part << "\" not in: " << message;
  }
}

TEST(CatalogueLoader, NamesTheFileThatCannotBeRead) {
  // LoadCatalogue takes a path and opens it, unlike the parse functions. This test needs the named
  // file to be absent from the temporary directory.
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "vantorel-no-such-catalogue.json";
  try {
    LoadCatalogue(missing);
    // Reached only when nothing was thrown. FAIL records a failure and returns rather than
    // throwing, so the handler below does not swallow it.
    FAIL() << "a missing file was accepted";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
}

// Changes at least one value of several kinds, then compares the whole state with one built by
// hand.
TEST(NewGameLoader, ReadsEveryKindAndKeepsNullApartFromEmpty) {
  Json j = SmallNewGame();
  j["Assets"] = Json::array({"3|800|0.0125|no"});
  // This value exceeds 32 bits, so it would come back changed if the field were narrowed on the
  // way.
  j["Cash_in_Hand"] = 12345678901LL;
  j["Bank_Interest_Rate"] = 0.0125;
  j["Player_Name"] = "";
  j["History_Items"][1] = "Month 2: hello";
  // Index 16 is the last of the 17 car flags, so a loop that stops one short would be noticed.
  j["Cars_Owned"][16] = true;
  j["Taxi_Cab_Fuel"][20] = -7;
  j["Stocks_Avg_Price"][0] = 2;  // an integer is a number too
  const SavedState s = ParseNewGameState(j.dump(), kFile);

  // Starting from the blank state means the comparison also proves that every field left at its
  // fixture value loads as blank.
  SavedState expected = MakeBlankState();
  expected.Assets = {"3|800|0.0125|no"};
  expected.Cash_in_Hand = 12345678901LL;
  expected.Bank_Interest_Rate = 0.0125f;
  expected.Player_Name = std::string();
  expected.History_Items[1] = "Month 2: hello";
  expected.Cars_Owned[16] = true;
  expected.Taxi_Cab_Fuel[20] = -7;
  expected.Stocks_Avg_Price[0] = 2.0f;
  EXPECT_TRUE(s == expected);
  // States the rule of the test name directly: an empty JSON text gives a present, empty value,
  // while null gives no value.
  EXPECT_TRUE(s.Player_Name.has_value());
  EXPECT_FALSE(s.History_Items[0].has_value());
}

TEST(NewGameLoader, RefusesFaultyStatesNamingFileFieldAndFault) {
  // Covers each way a field can fail: absent, unknown, wrong length, wrong type or out of range.
  // 18446744073709551615 fits an unsigned 64-bit integer but not a signed one, 1e300 is a valid
  // double but far above the largest float, and the second comma of {"Month": 0,,} is character
  // 13.
  const std::vector<Refusal> cases = {
      {"missing field", [](Json& j) { j.erase("Month"); }, "", {"field Month is missing"}},
      {"unknown field", [](Json& j) { j["Cash"] = 5; }, "", {"unknown field \"Cash\""}},
      {"save member name instead of state name",
       [](Json& j) { j["cash_in_hand"] = 5; },
       "",
       {"unknown field \"cash_in_hand\""}},
      {"short array",
       [](Json& j) {
         // Erasing from the back keeps the second index valid: 17 elements become 16, then 15, the
         // count the message must report.
         j["Cars_Owned"].erase(16);
         j["Cars_Owned"].erase(15);
       },
       "",
       {"field Cars_Owned:", "expected 17 elements, found 15"}},
      {"long array",
       [](Json& j) { j["History_Items"].push_back(nullptr); },
       "",
       {"field History_Items:", "expected 25 elements, found 26"}},
      {"single value for an array",
       [](Json& j) { j["Home_Owned"] = false; },
       "",
       {"field Home_Owned:", "expected an array"}},
      {"number for a flag",
       [](Json& j) { j["Home_Owned"][3] = 1; },
       "",
       {"field Home_Owned element 3:", "true or false", "found 1"}},
      {"fraction in an integer array",
       [](Json& j) { j["Worked_Jobs"][44] = 0.5; },
       "",
       {"field Worked_Jobs element 44:", "32-bit integer"}},
      {"text for a number in a float array",
       [](Json& j) { j["Stocks_Avg_Price"][2] = "1.5"; },
       "",
       {"field Stocks_Avg_Price element 2:", "number"}},
      {"number in a text array",
       [](Json& j) { j["History_Items"][2] = 7; },
       "",
       {"field History_Items element 2:", "a text or null", "found 7"}},
      {"null in the string list",
       [](Json& j) { j["Assets"] = Json::array({nullptr}); },
       "",
       {"field Assets element 0:", "expected a text", "null"}},
      {"int32 out of range",
       [](Json& j) { j["Month"] = 3000000000LL; },
       "",
       {"field Month:", "32-bit integer", "3000000000"}},
      {"fraction for a 64-bit integer",
       [](Json& j) { j["Cash_in_Hand"] = 1.5; },
       "",
       {"field Cash_in_Hand:", "64-bit integer"}},
      {"64-bit integer out of range",
       [](Json& j) { j["Charity"] = 18446744073709551615ULL; },
       "",
       {"field Charity:", "64-bit integer"}},
      {"text for a float",
       [](Json& j) { j["Bank_Interest_Rate"] = "0.01"; },
       "",
       {"field Bank_Interest_Rate:", "number", "\"0.01\""}},
      {"float beyond single precision",
       [](Json& j) { j["Auction_Asset_Income"] = 1e300; },
       "",
       {"field Auction_Asset_Income:", "single precision"}},
      {"text for a flag", [](Json& j) { j["Gym_Mem"] = "no"; }, "", {"field Gym_Mem:", "true or false"}},
      {"number for the name",
       [](Json& j) { j["Player_Name"] = 5; },
       "",
       {"field Player_Name:", "a text or null", "found 5"}},
      {"bad JSON", nullptr, "{\"Month\": 0,,}", {"bad JSON", "line 1, column 13"}},
      {"not an object", nullptr, "null", {"expected one JSON object", "null"}},
  };
  // Works like the catalogue loop, with the new-game fixture and parser.
  for (const Refusal& c : cases) {
    std::string text = c.raw;
    if (c.edit) {
      Json j = SmallNewGame();
      c.edit(j);
      text = j.dump();
    }
    const std::string message = RefusalOf(ParseNewGameState, text);
    EXPECT_EQ(message.rfind(std::string(kFile) + ": ", 0), 0u) << c.name << ": " << message;
    for (const std::string& part : c.says)
      EXPECT_NE(message.find(part), std::string::npos)
          << c.name << ": \"" << part << "\" not in: " << message;
  }
}

}  // namespace
}  // namespace vantorel
