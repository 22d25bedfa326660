/*
 * Checks that the kSavedFields table agrees with itself and with the SavedState it describes:
 * indexes, names and array lengths by walking the table, and the blank state by visiting its
 * fields.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/SavedState.h"

namespace vantorel {
namespace {

TEST(SavedFieldTable, HasFiftyThreeFieldsInRecordOrderWithLowerCaseMemberNames) {
  ASSERT_EQ(kSavedFieldCount, 53);
  std::set<std::string_view> names;
  for (int i = 0; i < kSavedFieldCount; ++i) {
    const FieldInfo& f = kSavedFields[i];
    EXPECT_EQ(f.index, i);
    std::string lower(f.stateName);
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower, f.memberName);
    EXPECT_TRUE(names.insert(f.memberName).second) << f.memberName;
    EXPECT_EQ(f.IsArray(), f.length > 0) << f.stateName;
  }
  EXPECT_EQ(kSavedFields.front().memberName, "assets");
  EXPECT_EQ(kSavedFields[26].memberName, "cash_in_hand");
  EXPECT_EQ(kSavedFields.back().memberName, "taxi_cab_fuel");
}

TEST(SavedFieldTable, BlankStateHasEveryArrayAtItsLength) {
  SavedState s = MakeBlankState();
  VisitSavedFields(s, [](const FieldInfo& f, const auto& v) {
    // Fields without size() are left out at compile time; IsArray then passes over those that,
    // like Assets, have no fixed length.
    if constexpr (requires { v.size(); }) {
      if (f.IsArray()) {
        EXPECT_EQ(v.size(), static_cast<size_t>(f.length)) << f.stateName;
      }
    }
  });
  EXPECT_TRUE(s.Assets.empty());
  EXPECT_EQ(s.Cars_Owned.size(), 17u);
  EXPECT_EQ(s.Worked_Jobs.size(), 45u);
  EXPECT_FALSE(s.Player_Name.has_value());
}

}  // namespace
}  // namespace vantorel
