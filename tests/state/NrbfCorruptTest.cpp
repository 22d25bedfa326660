/*
 * Damages one small, intact save file in many ways and checks how DecodePlayerData answers. The
 * file comes with named byte positions, its marks; a Case lists Patches relative to those marks,
 * Patched applies them to a copy, and the test compares the status, part of the reason and, where
 * given, the reported offset. Two further tests need no table: one decodes every shorter prefix of
 * two files, the other flips bits in one byte at a time and re-encodes whatever still decodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "helpers/SaveStates.h"
#include "state/NrbfTestFiles.h"
#include "state/PlayerData.h"

namespace vantorel {
namespace {

using testing::Le32;
using testing::MarkedFile;
using Status = DecodeResult::Status;

// One edit: `erase` bytes are removed at the place and `insert` is put there. Equal lengths
// overwrite, an `erase` of 0 only inserts, and an empty `insert` only deletes. Places always refer
// to the intact file, so patches in the same case need not allow for each other's shifts.
struct Patch {
  std::string mark;  // where, in the intact file
  int delta = 0;     // bytes after the mark
  size_t erase = 0;  // bytes to remove there
  std::vector<uint8_t> insert;
};

// Joins byte groups, so that a case can spell out a record as its type byte followed by its
// fields.
std::vector<uint8_t> Bytes(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Gives the bare bytes, without a length prefix. Inside this namespace the name hides
// vantorel::Text, which is why the checks below write the type out in full.
std::vector<uint8_t> Text(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> Patched(const MarkedFile& f, std::vector<Patch> patches) {
  std::vector<uint8_t> b = f.bytes;
  // A negative delta works although it is cast to size_t: the value wraps, and the sum wraps back.
  // {"root", -1} is the byte before the root id, the header's record type.
  auto where = [&](const Patch& p) { return f.at.at(p.mark) + static_cast<size_t>(p.delta); };
  // The rearmost patch goes first. A patch that changes the length, such as one replacing 11 bytes
  // by 5, moves everything behind it, but leaves the places in front of it, where the remaining
  // patches go, as they were.
  std::sort(patches.begin(), patches.end(),
            [&](const Patch& x, const Patch& y) { return where(x) > where(y); });
  for (const Patch& p : patches) {
    const size_t at = where(p);
    // Erasing before inserting at the same position means that the new bytes can't be removed
    // along with the old ones.
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
            b.begin() + static_cast<std::ptrdiff_t>(at + p.erase));
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), p.insert.begin(), p.insert.end());
  }
  return b;
}

// A row of the table below. `error` is only looked at for Damaged, and `check` runs whenever it is
// set, here in the cases that still decode.
struct Case {
  const char* name;
  std::vector<Patch> patches;
  Status status;
  std::string error;         // a part of the reason; for Ok, empty
  // Looked up in the intact file, so it suits only cases whose patches leave the length of
  // everything before that mark unchanged.
  const char* at = nullptr;  // the mark the reported offset must equal, if given
  std::function<void(const DecodeResult&)> check = nullptr;
};

TEST(NrbfDecodeCorrupt, EachDamageIsRefusedWithItsReasonAndOffset) {
  const MarkedFile f = testing::SmallPlayerFile();
  // A complete header record: the type byte and four Int32 values (root 1, header id -1, version 1
  // and 0), 17 bytes. It is well formed, so only its place in the middle of the file is wrong.
  const std::vector<uint8_t> header17 = Bytes({{0x00}, Le32(1), Le32(-1), Le32(1), Le32(0)});
  // Some rows need a second patch to keep the rest of the file readable, so that the intended
  // check is the one that refuses it. For the Int32 cars the type byte at cars.len + 4 changes,
  // and six zero bytes added at + 7 stretch the two one-byte values to the eight bytes that two
  // Int32 need. The text member that names an array loses its string record, so the history
  // reference to that string is pointed at another object.
  const Case cases[] = {
      // The header.
      {"version 2.0",
       {{"major", 0, 4, Le32(2)}},
       Status::Damaged,
       "format version 2.0, expected 1.0",
       "major"},
      {"version 1.1", {{"minor", 0, 4, Le32(1)}}, Status::Damaged, "format version 1.1"},
      {"root id 0", {{"root", 0, 4, Le32(0)}}, Status::Damaged, "names no root object", "root"},
      {"a root that is never defined",
       {{"root", 0, 4, Le32(99)}},
       Status::Damaged,
       "root object 99 is missing"},
      {"no header", {{"root", -1, 1, {0x05}}}, Status::Damaged, "not a serialization stream"},
      {"empty file", {{"root", -1, f.bytes.size(), {}}}, Status::Damaged, "ends inside the header"},
      // Record types out of range or out of place.
      {"record type 99",
       {{"class", 0, 1, {99}}},
       Status::Damaged,
       "record type 99 (unknown) is out of range",
       "class"},
      {"record type 18 for the end",
       {{"end", 0, 1, {18}}},
       Status::Damaged,
       "record type 18 (unknown) is out of range"},
      {"no end record", {{"end", 0, 1, {}}}, Status::Damaged, "there is no end record"},
      {"a reference between objects",
       {{"list", 0, 0, Bytes({{0x09}, Le32(3)})}},
       Status::Damaged,
       "MemberReference) is out of place between objects",
       "list"},
      {"a second header", {{"list", 0, 0, header17}}, Status::Damaged, "a second header", "list"},
      {"a method call record", {{"list", 0, 0, {21}}}, Status::Damaged, "MethodCall) is out of place"},
      {"a class record without member types",
       {{"class", 0, 1, {0x03}}},
       Status::Damaged,
       "without member types"},
      {"a null run as a member value",
       {{"ref.assets", 0, 5, {0x0D, 0x01}}},
       Status::Damaged,
       "where a member value was expected",
       "ref.assets"},
      {"an end record inside a string array",
       {{"history.null", 0, 1, {0x0B}}},
       Status::Damaged,
       "where an array element of a string array was expected",
       "history.null"},
      {"a class record inside a string array",
       {{"history.null", 0, 1, Bytes({{0x01}, Le32(40), Le32(5)})}},
       Status::Damaged,
       "ClassWithId) where an array element of a string array"},
      {"a string array longer than its elements",
       {{"history.len", 0, 4, Le32(4)}},
       Status::Damaged,
       "where an array element of a string array was expected",
       "list"},
      // Binary and primitive type codes.
      {"binary type code 8",
       {{"types", 0, 1, {8}}},
       Status::Damaged,
       "binary type code 8 is out of range",
       "types"},
      {"primitive type code 0",
       {{"info.month", 0, 1, {0}}},
       Status::Damaged,
       "primitive type code 0 is not a value type"},
      {"primitive type code 4",
       {{"info.month", 0, 1, {4}}},
       Status::Damaged,
       "primitive type code 4 is not a value"},
      {"primitive type code 19",
       {{"info.month", 0, 1, {19}}},
       Status::Damaged,
       "primitive type code 19 is not a"},
      {"primitive type Null",
       {{"info.month", 0, 1, {17}}},
       Status::Damaged,
       "primitive type code 17 is not a value"},
      {"primitive type String",
       {{"info.month", 0, 1, {18}}},
       Status::Damaged,
       "primitive type code 18 is not a"},
      {"an Int64 month",
       {{"info.month", 0, 1, {9}}, {"month", 4, 0, {0, 0, 0, 0}}},
       Status::Damaged,
       "member month: expected an Int32 value, found an Int64 value",
       "month"},
      {"an Int32 array as cars",
       {{"cars.len", 4, 1, {8}}, {"cars.len", 7, 0, {0, 0, 0, 0, 0, 0}}},
       Status::Damaged,
       "member cars_owned: expected an array of Boolean, found an array of type System.Int32[]",
       "ref.cars"},
      // Length prefixes.
      {"a sixth length byte",
       {{"name.len", 0, 1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x05}}},
       Status::Damaged,
       "runs past five bytes",
       "name.len"},
      {"a length above 2147483647",
       {{"name.len", 0, 1, {0x80, 0x80, 0x80, 0x80, 0x08}}},
       Status::Damaged,
       "is above 2147483647",
       "name.len"},
      {"a length beyond the file",
       {{"name.len", 0, 1, {0xFF, 0xFF, 0x03}}},
       Status::Damaged,
       "of 65535 bytes runs past the end of the file",
       "name.len"},
      {"a length in more groups than needed",
       {{"name.len", 0, 1, {0x85, 0x80, 0x00}}},
       Status::Ok,
       "",
       nullptr,
       [](const DecodeResult& d) { EXPECT_EQ(d.data.values.Player_Name, vantorel::Text("Zoë!")); }},
      // UTF-8.
      {"a cut two-byte sequence",
       {{"name.text", 3, 1, {0x28}}},
       Status::Damaged,
       "invalid UTF-8 in a string"},
      {"an overlong form", {{"name.text", 0, 2, {0xC1, 0xBF}}}, Status::Damaged, "invalid UTF-8"},
      {"a surrogate", {{"name.text", 1, 3, {0xED, 0xA0, 0x80}}}, Status::Damaged, "invalid UTF-8"},
      {"a code point above U+10FFFF",
       {{"name.text", 1, 4, {0xF4, 0x90, 0x80, 0x80}}},
       Status::Damaged,
       "invalid UTF-8"},
      {"a lone continuation byte",
       {{"name.text", 0, 1, {0x80}}},
       Status::Damaged,
       "invalid UTF-8",
       "name.text"},
      {"invalid UTF-8 in a member name",
       {{"name.notes", 2, 1, {0xFF}}},
       Status::Damaged,
       "invalid UTF-8 in a member"},
      // Counts and lengths.
      {"a member count beyond the file",
       {{"class.count", 0, 4, Le32(0x7FFFFFFF)}},
       Status::Damaged,
       "member count 2147483647 is more than the",
       "class.count"},
      {"a negative member count",
       {{"class.count", 0, 4, Le32(-1)}},
       Status::Damaged,
       "member count is negative (-1)"},
      {"a negative string array length",
       {{"history.len", 0, 4, Le32(-1)}},
       Status::Damaged,
       "array length is negative (-1)",
       "history.len"},
      {"a bool array beyond the file",
       {{"cars.len", 0, 4, Le32(0x40000000)}},
       Status::Damaged,
       "an array of 1073741824 Boolean values needs 1073741824 bytes",
       "cars"},
      // Null runs.
      {"a null run of 0", {{"items.nulls", 1, 1, {0x00}}}, Status::Damaged, "a null run of 0", "items.nulls"},
      {"a null run of -1",
       {{"items.nulls", 0, 2, Bytes({{0x0E}, Le32(-1)})}},
       Status::Damaged,
       "a null run of -1"},
      {"a null run past the end",
       {{"items.nulls", 1, 1, {0x04}}},
       Status::Damaged,
       "a null run of 4 goes past the end of its array (3 places left)",
       "items.nulls"},
      {"a long null run past the end",
       {{"items.nulls", 0, 2, Bytes({{0x0E}, Le32(1000)})}},
       Status::Damaged,
       "a null run of 1000 goes past the end"},
      // Object ids and references.
      {"object id 0", {{"class.id", 0, 4, Le32(0)}}, Status::Damaged, "has object id 0", "class"},
      {"a duplicate object id",
       {{"history.first", 1, 4, Le32(4)}},
       Status::Damaged,
       "object id 4 is defined twice",
       "history.first"},
      {"a duplicate library id",
       {{"class", 0, 0, Bytes({{0x0C}, Le32(2), {1, 'X'}})}},
       Status::Damaged,
       "library id 2 is defined twice",
       "class"},
      {"an undefined library",
       {{"class.lib", 0, 4, Le32(9)}},
       Status::Damaged,
       "class PlayerData names library 9, which no earlier record defines"},
      {"a reference to id 0",
       {{"ref.history", 1, 4, Le32(0)}},
       Status::Damaged,
       "a reference to object id 0",
       "ref.history"},
      {"a dangling reference",
       {{"history.ref", 1, 4, Le32(55)}},
       Status::Damaged,
       "a reference to object 55, which the file never defines",
       "history.ref"},
      {"unknown class metadata",
       {{"list2.meta", 0, 4, Le32(77)}},
       Status::Damaged,
       "refers to class metadata 77, which no earlier class record defines",
       "list2"},
      {"a forward reference",
       {{"history.ref", 1, 4, Le32(10)}},
       Status::Ok,
       "",
       nullptr,
       [](const DecodeResult& d) {
         // Place 2 of the history now names the string inside the assets list, whose record comes
         // later in the file. It can only be resolved once all objects have been read, so a
         // reference must not be refused merely because its target is not defined yet.
         EXPECT_EQ(d.data.values.History_Items.at(2), vantorel::Text("3|800|0.0125|yes"));
       }},
      // References to the wrong kind of record, and cycles.
      {"a list member naming a string array",
       {{"ref.assets", 1, 4, Le32(4)}},
       Status::Damaged,
       "member assets: expected a list of strings, found an array of type System.String[]",
       "ref.assets"},
      {"an array member naming a list",
       {{"ref.history", 1, 4, Le32(5)}},
       Status::Damaged,
       "member history_items: expected an array of strings, found a record of class "
       "System.Collections.Generic.List"},
      {"a text member naming an array",
       {{"name", 0, 11, Bytes({{0x09}, Le32(6)})}, {"history.ref", 1, 4, Le32(8)}},
       Status::Damaged,
       "member player_name: expected a string or null, found an array of type System.Boolean[]"},
      {"a list whose items are the list itself",
       {{"list.items", 1, 4, Le32(5)}},
       Status::Damaged,
       "expected an array of strings as the list's _items, found a record of class System.Collections"},
      {"a member naming the root",
       {{"ref.assets", 1, 4, Le32(1)}},
       Status::Damaged,
       "member assets: expected a list of strings, found a record of class PlayerData"},
      {"an array element naming its own array",
       {{"history.ref", 1, 4, Le32(4)}},
       Status::Damaged,
       "expected a string or null in the array, found an array of type System.String[]"},
      // Members.
      {"a duplicate member name",
       {{"name.notes", 1, 5, Text("month")}},
       Status::Damaged,
       "class PlayerData names member month twice",
       "class"},
      {"_size above the places of _items",
       {{"size", 0, 4, Le32(5)}},
       Status::Damaged,
       "the list's _size 5 is outside its 4 places",
       "size"},
      {"a negative _size",
       {{"size", 0, 4, Le32(-1)}},
       Status::Damaged,
       "the list's _size -1 is outside its 4 places"},
      {"a null entry within _size",
       {{"size", 0, 4, Le32(2)}},
       Status::Damaged,
       "entry 1 of the list is null"},
      // After the end.
      {"bytes after the end record",
       {{"end", 1, 0, {0x00, 0x00}}},
       Status::Damaged,
       "2 bytes follow the end record"},
  };
  // Without this, a fault in the intact file itself could make the Damaged rows pass for the wrong
  // reason.
  ASSERT_EQ(DecodePlayerData(f.bytes).status, Status::Ok);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodeResult d = DecodePlayerData(Patched(f, c.patches));
    EXPECT_EQ(d.status, c.status) << d.error;
    // Every refusal must carry both its reason and a byte offset, also in the rows that don't say
    // which offset is right.
    if (c.status == Status::Damaged) {
      EXPECT_NE(d.error.find(c.error), std::string::npos) << d.error;
      EXPECT_NE(d.error.find("(at byte "), std::string::npos) << d.error;
      if (c.at) {
        // The closing bracket is part of the text searched for, so that an expected offset of 12
        // is not found in "(at byte 123)".
        EXPECT_NE(d.error.find("(at byte " + std::to_string(f.at.at(c.at)) + ")"), std::string::npos)
            << d.error;
      }
    }
    if (c.check) c.check(d);
  }
}

// Covers each cut from the empty file to the one that lacks just its last byte, the end record.
// None may count as decoded, even when all the values are already there. The second file is our
// encoder's own output with many fields filled, so cuts fall in more kinds of records.
TEST(NrbfDecodeCorrupt, EveryTruncatedPrefixIsDamaged) {
  const std::vector<uint8_t> files[] = {testing::SmallPlayerFile().bytes,
                                        EncodePlayerData(testing::RichState())};
  for (const auto& whole : files) {
    for (size_t n = 0; n < whole.size(); ++n) {
      // A view of the first n bytes and not a copy. The decoder is told only of those, although
      // the rest of the file still lies behind them in memory.
      const DecodeResult d = DecodePlayerData(std::span(whole.data(), n));
      ASSERT_EQ(d.status, Status::Damaged) << "prefix of " << n << " bytes";
      // The reason points inside the bytes there are.
      const size_t at = d.error.rfind("(at byte ");
      // Has to stop the test here, as the position is used in arithmetic below and npos + 9 would
      // wrap round to a small number.
      ASSERT_NE(at, std::string::npos) << d.error;
      // "(at byte " is nine characters long, so the number starts at `at` + 9, and stoul stops at
      // the bracket. An offset equal to n is allowed: it is the place where the next byte was
      // expected.
      EXPECT_LE(std::stoul(d.error.substr(at + 9)), n) << d.error;
    }
  }
}

// Every single-byte change of a small file either decodes or is refused; what decodes re-encodes to a file
// that decodes to the same values.
TEST(NrbfDecodeCorrupt, SingleByteChangesNeverBreakTheDecoder) {
  const std::vector<uint8_t> whole = testing::SmallPlayerFile().bytes;
  int decoded = 0;
  for (size_t i = 0; i < whole.size(); ++i) {
    // Three different kinds of change: 0x01 alters the value by one, 0x80 flips the top bit, which
    // is the sign in the last byte of an Int32 and the continuation mark in a length prefix, and
    // 0xFF inverts the whole byte.
    for (uint8_t mask : {0x01, 0x80, 0xFF}) {
      // A fresh copy for each trial, so that changes don't add up and a failure can be traced to
      // one byte.
      std::vector<uint8_t> b = whole;
      b[i] ^= mask;
      const DecodeResult d = DecodePlayerData(b);
      if (d.status == Status::Damaged) {
        EXPECT_FALSE(d.error.empty());
        continue;
      }
      // What remains besides Ok is another class, for instance after a change in the root's class
      // name. That is a valid answer, but there are no player values to encode again.
      if (d.status != Status::Ok) continue;
      ++decoded;
      const DecodeResult again = DecodePlayerData(EncodePlayerData(d.data.values));
      ASSERT_EQ(again.status, Status::Ok) << again.error;
      // Compares the encoded bytes and not the values, so the result doesn't depend on ==, under
      // which a NaN would differ from itself. The byte index in the message tells which position
      // was changed.
      EXPECT_EQ(EncodePlayerData(again.data.values), EncodePlayerData(d.data.values)) << "byte " << i;
    }
  }
  // If every change were refused, the re-encoding checks above would never run and the test would
  // pass without having tested them.
  EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace vantorel
