/*
 * Checks that a SavedState survives the trip through its serialized bytes, that those bytes have
 * the expected record layout, and that the decoder copes with layouts our encoder does not
 * produce, including very deep and very large ones. Many tests go through RoundTrip, which hands
 * EncodePlayerData's output straight to DecodePlayerData. A mistake made alike on both sides would
 * cancel out there, so other tests look at the raw bytes or at the graph from nrbf::ParseGraph.
 * The decode tests mostly build their input with nrbf::Writer through FileWithRoot, whose callback
 * must write the root as object 1. The tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "helpers/SaveStates.h"
#include "state/NrbfTestFiles.h"
#include "state/PlayerData.h"
#include "state/nrbf/NrbfReader.h"
#include "state/nrbf/NrbfWriter.h"

namespace vantorel {
namespace {

using testing::RichState;

DecodeResult RoundTrip(const SavedState& s) { return DecodePlayerData(EncodePlayerData(s)); }

// `present` has one flag per saved field, at the field's index. Our encoder writes every field, so
// a single false flag after a round trip means that a member was lost on the way.
bool AllPresent(const PlayerData& d) {
  return std::all_of(d.present.begin(), d.present.end(), [](bool p) { return p; });
}

TEST(NrbfCodec, RoundTripKeepsEveryFieldTextAndListOrder) {
  for (int variant : {0, 1, 3}) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    const SavedState s = RichState(variant);
    const DecodeResult d = RoundTrip(s);
    // ASSERT rather than EXPECT: after a failed decode the values are not worth comparing, and the
    // error text is the useful part.
    ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
    EXPECT_TRUE(AllPresent(d.data));
    // Field by field, so that a failure names the field.
    VisitSavedFields(s, [&](const FieldInfo& f, const auto& expected) {
      // Starts out false, so a field that the inner visit never matches by type and index fails
      // the test instead of passing unnoticed.
      bool same = false;
      VisitSavedFields(d.data.values, [&](const FieldInfo& g, const auto& got) {
        // The inner visit calls this lambda with fields of every type, and comparing two unrelated
        // types need not compile, so the type test has to be `if constexpr`. The index then picks
        // the one field meant among those of the same type.
        if constexpr (std::is_same_v<std::decay_t<decltype(got)>, std::decay_t<decltype(expected)>>)
          if (g.index == f.index) same = got == expected;
      });
      EXPECT_TRUE(same) << f.memberName;
    });
    // Compares the whole struct with its own ==, so this check does not depend on what
    // VisitSavedFields reaches.
    EXPECT_EQ(d.data.values, s);
  }
}

TEST(NrbfCodec, BlankStateRoundTripsWithNullTextsAndEmptyLists) {
  const SavedState s = MakeBlankState();
  const DecodeResult d = RoundTrip(s);
  ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
  EXPECT_TRUE(AllPresent(d.data));
  EXPECT_EQ(d.data.values, s);
  // A null text must come back as no value, not as an empty string; the last of the 25 history
  // slots shows that the null run was read to its end.
  EXPECT_FALSE(d.data.values.Player_Name.has_value());
  EXPECT_FALSE(d.data.values.History_Items[24].has_value());
}

// Compares the floats by their bits. With == a NaN would differ from itself, and -0.0f would equal
// 0.0f, so a plain comparison of the states would fail on the first and miss a lost sign on the
// second.
TEST(NrbfCodec, ExtremeNumbersSurviveBitForBit) {
  SavedState s = MakeBlankState();
  s.Month = std::numeric_limits<int32_t>::min();
  s.Followers = std::numeric_limits<int32_t>::max();
  s.Cash_in_Hand = std::numeric_limits<int64_t>::min();
  s.Cash_in_Bank = std::numeric_limits<int64_t>::max();
  const float odd[] = {-0.0f,
                       std::numeric_limits<float>::denorm_min(),
                       std::numeric_limits<float>::infinity(),
                       std::bit_cast<float>(0x7FC01234u),
                       0.0125f,
                       3.4028235e38f};
  // Needs a blank state whose Stocks_Avg_Price already has at least six places, as the values are
  // assigned and not appended.
  for (size_t i = 0; i < std::size(odd); ++i) s.Stocks_Avg_Price[i] = odd[i];
  s.Bank_Interest_Rate = std::bit_cast<float>(0xFFC00001u);  // a NaN with a payload
  s.Auction_Asset_Income = -0.0f;
  const DecodeResult d = RoundTrip(s);
  ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
  EXPECT_EQ(d.data.values.Month, s.Month);
  EXPECT_EQ(d.data.values.Followers, s.Followers);
  EXPECT_EQ(d.data.values.Cash_in_Hand, s.Cash_in_Hand);
  EXPECT_EQ(d.data.values.Cash_in_Bank, s.Cash_in_Bank);
  for (size_t i = 0; i < std::size(odd); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(d.data.values.Stocks_Avg_Price[i]), std::bit_cast<uint32_t>(odd[i]))
        << i;
  EXPECT_EQ(std::bit_cast<uint32_t>(d.data.values.Bank_Interest_Rate), 0xFFC00001u);
  EXPECT_TRUE(std::signbit(d.data.values.Auction_Asset_Income));
}

// The lengths are changed from what RichState gives, one list down to nothing, so an encoder that
// wrote a fixed length, or a decoder that expected one, would fail the comparison.
TEST(NrbfCodec, ArraysOfAnyLengthAreWrittenAsTheyAre) {
  SavedState s = RichState();
  s.Cars_Owned.resize(15, true);
  s.Taxi_Cab_Income.resize(20);
  s.History_Items.resize(40, "Month 9: more");
  s.Equ.clear();
  const DecodeResult d = RoundTrip(s);
  ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
  EXPECT_EQ(d.data.values, s);
}

// The graph's list records, in file order: {size, places of _items, nulls at the end of _items}.
struct ListShape {
  int32_t size, places, trailingNulls;
};
// Parses the bytes and gives one shape for each string list in the graph. It returns a value, so
// it can't use ASSERT, which needs a void function; a failed parse is only recorded here, and the
// caller's check of the number of shapes then stops the test.
std::vector<ListShape> ListShapes(const std::vector<uint8_t>& bytes) {
  const nrbf::ParseResult p = nrbf::ParseGraph(bytes);
  EXPECT_TRUE(p.ok) << p.error;
  std::vector<std::pair<size_t, ListShape>> found;
  for (const auto& [id, o] : p.graph.objects) {
    if (o.kind != nrbf::Object::Kind::Class) continue;
    const nrbf::ClassInfo& ci = p.graph.classes[static_cast<size_t>(o.classIndex)];
    if (ci.name != nrbf::kStringListClass) continue;
    // The list object holds only a reference to its array, so the number of places and the nulls
    // have to be read from the object that `_items` names.
    const nrbf::Object& items = *p.graph.Find(o.members[static_cast<size_t>(ci.MemberIndex("_items"))].ref);
    const auto size = static_cast<int32_t>(o.members[static_cast<size_t>(ci.MemberIndex("_size"))].bits);
    // Entries are stored as runs with a count, so the last entry alone tells the nulls at the end.
    // With 5 items in 8 places it is a null run with a count of 3; with 4 in 4 the last entry is a
    // string and the result is 0.
    const int32_t nulls = items.entries.empty() || items.entries.back().value.kind != nrbf::Value::Kind::Null
                              ? 0
                              : items.entries.back().count;
    found.push_back({o.offset, {size, items.length, nulls}});
  }
  // Sorted by offset, so that the caller can tell the lists apart by their place in the file,
  // whatever order the graph's objects are walked in.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<ListShape> shapes;
  for (const auto& f : found) shapes.push_back(f.second);
  return shapes;
}

TEST(NrbfCodec, ListsHaveTheCapacityAListGrownByAddingHas) {
  struct Case {
    size_t size;
    int32_t capacity;
  };
  // An empty list has no places; the first item brings 4, and the number doubles whenever it is
  // too small. For 300 items that is 4, 8, 16, 32, 64, 128, 256, 512, which leaves 212 nulls at
  // the end.
  const Case cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}, {300, 512}};
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    SavedState s = MakeBlankState();
    for (size_t i = 0; i < c.size; ++i) s.Assets.push_back("asset " + std::to_string(i));
    // One item that stays the same in every case, so the second list must always show 4 places; a
    // capacity carried over from the first list would be noticed.
    s.Liabilities = {"one"};
    const std::vector<uint8_t> bytes = EncodePlayerData(s);
    const std::vector<ListShape> shapes = ListShapes(bytes);
    // Guards the indexing below. Assets is written before Liabilities, so it is shapes[0].
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].size, static_cast<int32_t>(c.size));
    EXPECT_EQ(shapes[0].places, c.capacity);
    EXPECT_EQ(shapes[0].trailingNulls, c.capacity - static_cast<int32_t>(c.size));
    EXPECT_EQ(shapes[1].places, 4);
    const DecodeResult d = DecodePlayerData(bytes);
    ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
    EXPECT_EQ(d.data.values.Assets, s.Assets);
    EXPECT_EQ(d.data.values.Liabilities, s.Liabilities);
  }
}

// Each byte carries seven bits of the length, lowest group first, and its top bit says that
// another byte follows. 128 has low group 0 and next group 1, giving 0x80 0x01. The cases sit on
// both sides of the points where a prefix grows by a byte.
TEST(NrbfCodec, LengthPrefixesSplitIntoSevenBitGroups) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  const Case cases[] = {{0, {0x00}},
                        {127, {0x7F}},
                        {128, {0x80, 0x01}},
                        {16383, {0xFF, 0x7F}},
                        {16384, {0x80, 0x80, 0x01}},
                        {2097152, {0x80, 0x80, 0x80, 0x01}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    nrbf::Writer w;
    w.Lps(std::string(c.length, 'x'));
    const std::vector<uint8_t>& b = w.Bytes();
    // The exact total rules out stray bytes and makes sure that the comparison of the prefix stays
    // inside the buffer.
    ASSERT_EQ(b.size(), c.prefix.size() + c.length);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), b.begin()));

    SavedState s = MakeBlankState();
    // Sends the same length through a text member and a list item. For length 0 the name must come
    // back as an empty string, which is not equal to a missing one.
    s.Player_Name = std::string(c.length, 'n');
    s.Assets = {std::string(c.length, 'a')};
    const DecodeResult d = RoundTrip(s);
    ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
    EXPECT_EQ(d.data.values.Player_Name, s.Player_Name);
    EXPECT_EQ(d.data.values.Assets, s.Assets);
  }
}

bool Contains(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle) {
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

TEST(NrbfCodec, FileIsLaidOutAsDotNetWritesIt) {
  const std::vector<uint8_t> bytes = EncodePlayerData(MakeBlankState());
  // Header: root 1, header id -1, version 1.0; then our library as id 2; then the root's class record.
  const std::vector<uint8_t> head = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0,
                                     0,    0, 0, 0, 0, 0,    0x0C, 2,    0,    0, 0};
  // Makes sure that the header, the library name and at least one byte after them exist before
  // they are indexed below.
  ASSERT_GT(bytes.size(), head.size() + 1 + kSaveLibraryName.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  // The name's length fits in a single prefix byte, so the name starts right after it and the
  // class record follows at 22 + 1 + the name's length.
  EXPECT_EQ(bytes[head.size()], kSaveLibraryName.size());
  const size_t classAt = head.size() + 1 + kSaveLibraryName.size();
  EXPECT_EQ(std::string(bytes.begin() + head.size() + 1, bytes.begin() + classAt), kSaveLibraryName);
  EXPECT_EQ(bytes[classAt], 0x05);  // ClassWithMembersAndTypes, the first object: Mono takes it as the root
  EXPECT_EQ(bytes.back(), 0x0B);

  const nrbf::ParseResult p = nrbf::ParseGraph(bytes);
  ASSERT_TRUE(p.ok) << p.error;
  const nrbf::Object& root = *p.graph.Find(1);
  EXPECT_EQ(root.offset, classAt);
  const nrbf::ClassInfo& ci = p.graph.classes[static_cast<size_t>(root.classIndex)];
  EXPECT_EQ(ci.name, "PlayerData");
  EXPECT_EQ(ci.libraryId, 2);
  ASSERT_EQ(ci.memberNames.size(), kSavedFields.size());
  // The order counts as well as the names: members must be written in the order of kSavedFields.
  for (size_t i = 0; i < kSavedFields.size(); ++i) EXPECT_EQ(ci.memberNames[i], kSavedFields[i].memberName);

  // The second list reuses the first one's class record (ClassWithId), as .NET writes a repeated class.
  const nrbf::Object& assets = *p.graph.Find(root.members[0].ref);
  const nrbf::Object& liabilities = *p.graph.Find(root.members[1].ref);
  EXPECT_EQ(assets.classIndex, liabilities.classIndex);
  EXPECT_EQ(bytes[liabilities.offset], 0x01);
  EXPECT_EQ(p.graph.classes[static_cast<size_t>(assets.classIndex)].memberNames,
            (std::vector<std::string_view>{"_items", "_size", "_version"}));

  // 25 empty history slots: one ObjectNullMultiple256 record right after the array's length.
  EXPECT_TRUE(Contains(bytes, {0x11, 0, 0, 0, 0x19, 0, 0, 0, 0x0D, 0x19}) ||
              Contains(bytes, {0x19, 0, 0, 0, 0x0D, 0x19}));
}

TEST(NrbfCodec, NullRunsUseTheRecordDotNetPicks) {
  struct Case {
    size_t nulls;
    std::vector<uint8_t> record;
  };
  // A single null has a record of its own without a count. From 2 to 255 the count is one byte,
  // and from 256 on it is a little-endian Int32, so 256 becomes 00 01 00 00.
  const Case cases[] = {
      {1, {0x0A}}, {2, {0x0D, 0x02}}, {255, {0x0D, 0xFF}}, {256, {0x0E, 0x00, 0x01, 0x00, 0x00}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("nulls " + std::to_string(c.nulls));
    nrbf::Writer w;
    w.Nulls(static_cast<int32_t>(c.nulls));
    EXPECT_EQ(w.Bytes(), c.record);
    SavedState s = MakeBlankState();
    // A string after the run shows that the decoder moves on by exactly the run's length: with 256
    // nulls, "last" must land at index 256 of 257.
    s.History_Items.assign(c.nulls + 1, std::nullopt);
    s.History_Items.back() = "last";
    const DecodeResult d = RoundTrip(s);
    ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
    EXPECT_EQ(d.data.values.History_Items, s.History_Items);
  }
}

TEST(NrbfDecode, ReadsAnotherWritersLayout) {
  // Members in another order, an unknown member, another library name, a string referenced from two places, a
  // ClassWithId list, and most members missing.
  const testing::MarkedFile f = testing::SmallPlayerFile();
  const DecodeResult d = DecodePlayerData(f.bytes);
  ASSERT_EQ(d.status, DecodeResult::Status::Ok) << d.error;
  const SavedState& v = d.data.values;
  EXPECT_EQ(v.Month, 7);
  EXPECT_EQ(v.History_Items, (std::vector<Text>{"Month 1: hi", std::nullopt, "Zoë!"}));
  EXPECT_EQ(v.Assets, (std::vector<std::string>{"3|800|0.0125|yes"}));
  EXPECT_TRUE(v.Liabilities.empty());
  EXPECT_EQ(v.Cars_Owned, (std::vector<bool>{true, false}));
  EXPECT_EQ(v.Player_Name, Text("Zoë!"));
  // Checks both directions: the six members in the file are marked present, and all the other
  // fields are marked absent even though their values can be read.
  for (const FieldInfo& field : kSavedFields) {
    const bool expected = field.memberName == "month" || field.memberName == "history_items" ||
                          field.memberName == "assets" || field.memberName == "liabilities" ||
                          field.memberName == "cars_owned" || field.memberName == "player_name";
    EXPECT_EQ(d.data.present[static_cast<size_t>(field.index)], expected) << field.memberName;
  }
}

// A file whose root is `rootRecord`, written by `write`.
template <class F>
std::vector<uint8_t> FileWithRoot(F write) {
  // The header names object 1 as the root and library 2 is defined before `write` runs, so the
  // callback must give its root id 1, may refer to library 2 and must not use either id again.
  nrbf::Writer w;
  w.Header(1, -1);
  w.Library(2, "Lib");
  write(w);
  w.End();
  return w.Take();
}

TEST(NrbfDecode, RootOfAnotherKindIsOtherClass) {
  using nrbf::BinaryType;
  using nrbf::PrimitiveType;
  using nrbf::RecordType;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string className;
  };
  std::vector<uint8_t> renamed = EncodePlayerData(RichState());
  // 0x0A is the length prefix of the ten-letter name, so the search finds the name as a whole
  // string. Changing the letter at offset 10, the last one, keeps the length right and leaves the
  // rest of the file intact.
  const std::string_view from = "\x0APlayerData";
  auto at = std::search(renamed.begin(), renamed.end(), from.begin(), from.end());
  ASSERT_NE(at, renamed.end());
  *(at + 10) = 'b';
  const Case cases[] = {
      {"a class with primitive and string members", FileWithRoot([](nrbf::Writer& w) {
         // The record's order is fixed: id, name, member count, member names, one type code per
         // member, then extra type data. Only the primitive member has such data here. The library
         // id and the values come last.
         w.Record(RecordType::ClassWithMembersAndTypes);
         w.I32(1);
         w.Lps("Settings");
         w.I32(2);
         w.Lps("volume");
         w.Lps("label");
         w.Binary(BinaryType::Primitive);
         w.Binary(BinaryType::String);
         w.Primitive(PrimitiveType::Int32);
         w.I32(2);
         w.I32(80);
         w.String(3, "loud");
       }),
       "Settings"},
      {"a string", FileWithRoot([](nrbf::Writer& w) { w.String(1, "hello"); }), "System.String"},
      {"an int array", FileWithRoot([](nrbf::Writer& w) {
         w.Record(RecordType::ArraySinglePrimitive);
         w.I32(1);
         w.I32(1);
         w.Primitive(PrimitiveType::Int32);
         w.I32(5);
       }),
       "System.Int32[]"},
      {"PlayerData renamed by one letter", renamed, "PlayerDatb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DecodeResult d = DecodePlayerData(c.bytes);
    EXPECT_EQ(d.status, DecodeResult::Status::OtherClass) << d.error;
    EXPECT_EQ(d.className, c.className);
  }
}

// A PlayerData whose unknown member "deep" holds `levels` object arrays, each inside the one before.
std::vector<uint8_t> NestedFile(int levels) {
  using nrbf::BinaryType;
  using nrbf::RecordType;
  // Each array has one place, filled by the next array written inline, and a null fills the
  // innermost. The ids count up from 10 to keep clear of root 1 and library 2.
  return FileWithRoot([levels](nrbf::Writer& w) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(1);
    w.Lps("PlayerData");
    w.I32(1);
    w.Lps("deep");
    w.Binary(BinaryType::ObjectArray);
    w.I32(2);
    for (int i = 0; i < levels; ++i) {
      w.Record(RecordType::ArraySingleObject);
      w.I32(10 + i);
      w.I32(1);
    }
    w.Record(RecordType::ObjectNull);
  });
}

// The member is unknown to PlayerData, yet its value still has to be parsed to find where it ends,
// so the depth limit must hold there too.
TEST(NrbfDecode, NestingIsBounded) {
  EXPECT_EQ(DecodePlayerData(NestedFile(20)).status, DecodeResult::Status::Ok);
  const DecodeResult d = DecodePlayerData(NestedFile(100000));
  EXPECT_EQ(d.status, DecodeResult::Status::Damaged);
  EXPECT_NE(d.error.find("nested deeper than"), std::string::npos) << d.error;
}

// history_items as an array of `places` places: one string, then `refs` references to it, then nulls.
std::vector<uint8_t> HistoryFile(int32_t places, size_t textLength, int32_t refs) {
  using nrbf::BinaryType;
  using nrbf::RecordType;
  // The string takes place 0, the references places 1 to `refs`, and nulls the rest, so `refs` may
  // be at most `places` - 1. With (1000, 100, 50) the last reference is at 50 and 949 nulls start
  // at 51.
  return FileWithRoot([&](nrbf::Writer& w) {
    w.Record(RecordType::ClassWithMembersAndTypes);
    w.I32(1);
    w.Lps("PlayerData");
    w.I32(1);
    w.Lps("history_items");
    w.Binary(BinaryType::StringArray);
    w.I32(2);
    w.Reference(3);
    w.Record(RecordType::ArraySingleString);
    w.I32(3);
    w.I32(places);
    w.String(4, std::string(textLength, 'h'));
    for (int32_t i = 0; i < refs; ++i) w.Reference(4);
    w.Nulls(places - 1 - refs);
  });
}

TEST(NrbfDecode, ANullRunOrRepeatedReferencesCannotBlowUpMemory) {
  const DecodeResult fine = DecodePlayerData(HistoryFile(1000, 100, 50));
  ASSERT_EQ(fine.status, DecodeResult::Status::Ok) << fine.error;
  EXPECT_EQ(fine.data.values.History_Items.size(), 1000u);
  EXPECT_EQ(fine.data.values.History_Items[50], Text(std::string(100, 'h')));
  EXPECT_FALSE(fine.data.values.History_Items[51].has_value());

  // The first file claims 2147483647 places in a handful of bytes. The second holds one text of
  // 4000 bytes and 20000 references of five bytes each, about 104 KB, but would expand to 20001 *
  // 4000 = 80004000 bytes of text.
  for (const auto& bytes :
       {HistoryFile(std::numeric_limits<int32_t>::max(), 1, 0), HistoryFile(20001, 4000, 20000)}) {
    const DecodeResult d = DecodePlayerData(bytes);
    EXPECT_EQ(d.status, DecodeResult::Status::Damaged);
    EXPECT_NE(d.error.find("far more data than it holds"), std::string::npos) << d.error;
  }
}

}  // namespace
}  // namespace vantorel
