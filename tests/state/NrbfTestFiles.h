#pragma once
// Hand-built MS-NRBF files for the decoder tests: a small PlayerData written the way another writer might
// (members in another order, an unknown member, most members missing, a string referenced twice), with the
// offsets of its parts so that tests can damage one part at a time.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "state/nrbf/NrbfWriter.h"

namespace vantorel::testing {

struct MarkedFile {
  std::vector<uint8_t> bytes;
  std::map<std::string, size_t> at;  // part name -> offset of its first byte
};

// Offsets: "root", "major", "minor" (header ints); "class", "class.id", "class.count", "name.history_items"
// (that member name's length prefix), "types" (first binary type), "info.month" (its primitive code),
// "class.lib"; values "month", "ref.history", "ref.assets", "ref.liabilities", "ref.cars", "name" (the
// player_name record), "name.len", "name.text"; "history" (array record), "history.len", "history.first",
// "history.null", "history.ref"; "list", "list.items", "size"; "list2", "list2.meta"; "cars", "cars.len";
// "items" (array record), "items.nulls"; "end". Decodes to: month 7, history_items {"Month 1: hi", null,
// "Zoë!"}, assets {"3|800|0.0125|yes"}, liabilities {}, cars_owned {true, false}, player_name "Zoë!" (the
// history's third place refers to the same string); every other member absent.
inline MarkedFile SmallPlayerFile() {
  using namespace nrbf;
  MarkedFile f;
  Writer w;
  auto mark = [&](const std::string& name) { f.at[name] = w.Bytes().size(); };
  w.Record(RecordType::SerializedStreamHeader);
  mark("root");
  w.I32(1);
  w.I32(-1);
  mark("major");
  w.I32(1);
  mark("minor");
  w.I32(0);
  w.Library(2, "SomeOtherGame, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");

  mark("class");
  w.Record(RecordType::ClassWithMembersAndTypes);
  mark("class.id");
  w.I32(1);
  w.Lps("PlayerData");
  mark("class.count");
  w.I32(7);
  for (std::string_view m :
       {"month", "notes", "history_items", "assets", "liabilities", "cars_owned", "player_name"}) {
    mark("name." + std::string(m));
    w.Lps(m);
  }
  mark("types");
  for (BinaryType t :
       {BinaryType::Primitive, BinaryType::String, BinaryType::StringArray, BinaryType::SystemClass,
        BinaryType::SystemClass, BinaryType::PrimitiveArray, BinaryType::String})
    w.Binary(t);
  mark("info.month");
  w.Primitive(PrimitiveType::Int32);
  w.Lps(kStringListClass);
  w.Lps(kStringListClass);
  w.Primitive(PrimitiveType::Boolean);
  mark("class.lib");
  w.I32(2);

  mark("month");
  w.I32(7);
  w.String(3, "an extra member");
  mark("ref.history");
  w.Reference(4);
  mark("ref.assets");
  w.Reference(5);
  mark("ref.liabilities");
  w.Reference(11);
  mark("ref.cars");
  w.Reference(6);
  mark("name");
  w.Record(RecordType::BinaryObjectString);
  w.I32(7);
  mark("name.len");
  w.U8(5);
  mark("name.text");
  for (uint8_t b : {0x5A, 0x6F, 0xC3, 0xAB, 0x21}) w.U8(b);  // "Zoë!"

  mark("history");
  w.Record(RecordType::ArraySingleString);
  w.I32(4);
  mark("history.len");
  w.I32(3);
  mark("history.first");
  w.String(8, "Month 1: hi");
  mark("history.null");
  w.Record(RecordType::ObjectNull);
  mark("history.ref");
  w.Reference(7);

  mark("list");
  w.Record(RecordType::SystemClassWithMembersAndTypes);
  w.I32(5);
  w.Lps(kStringListClass);
  w.I32(3);
  w.Lps("_items");
  w.Lps("_size");
  w.Lps("_version");
  w.Binary(BinaryType::StringArray);
  w.Binary(BinaryType::Primitive);
  w.Binary(BinaryType::Primitive);
  w.Primitive(PrimitiveType::Int32);
  w.Primitive(PrimitiveType::Int32);
  mark("list.items");
  w.Reference(9);
  mark("size");
  w.I32(1);
  w.I32(1);

  mark("list2");
  w.Record(RecordType::ClassWithId);
  w.I32(11);
  mark("list2.meta");
  w.I32(5);
  w.Reference(12);
  w.I32(0);
  w.I32(0);

  mark("cars");
  w.Record(RecordType::ArraySinglePrimitive);
  w.I32(6);
  mark("cars.len");
  w.I32(2);
  w.Primitive(PrimitiveType::Boolean);
  w.U8(1);
  w.U8(0);

  mark("items");
  w.Record(RecordType::ArraySingleString);
  w.I32(9);
  w.I32(4);
  w.String(10, "3|800|0.0125|yes");
  mark("items.nulls");
  w.Nulls(3);

  w.Record(RecordType::ArraySingleString);
  w.I32(12);
  w.I32(0);
  mark("end");
  w.End();
  f.bytes = w.Take();
  return f;
}

// 28 bytes, found by the fuzzer: a well-formed file whose root is a system class with an empty name and no
// members. A record of another class, whatever its name.
inline std::vector<uint8_t> EmptyClassNameFile() {
  nrbf::Writer w;
  w.Header(1, -1);
  w.Record(nrbf::RecordType::SystemClassWithMembersAndTypes);
  w.I32(1);   // object id
  w.Lps("");  // the class name
  w.I32(0);   // member count
  w.End();
  return w.Take();
}

inline std::vector<uint8_t> Le32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
          static_cast<uint8_t>(u >> 24)};
}

}  // namespace vantorel::testing
