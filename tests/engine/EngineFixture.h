#pragma once
// A small world for the month engine: a catalogue built in code (so these tests do not move when the content
// changes), a scene with the elements GamePlay binds and a 43-panel table, a store over a scratch directory
// holding a blank state, a seeded random source and an ad controller.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ReadyToAdvance.h"
#include "ScratchDir.h"
#include "engine/AdHooks.h"
#include "engine/GamePlay.h"
#include "engine/PlayerNamePanel.h"
#include "platform/NumberFormat.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "rules/CourseRoles.h"
#include "state/GameSaveLoad.h"
#include "state/GameSystems.h"
#include "state/Rows.h"
#include "state/SavedState.h"

namespace vantorel::testing {

inline constexpr int kPanelCount = 43;

// Job rows of the test catalogue.
enum TestJob : int32_t { kCook, kParamedic, kStreamer, kCoach, kAthlete, kClerk, kManager };

// Course rows with a role in the engine.
inline constexpr int kInvestingCourse = course_role::kInvesting;  // opens dividends
inline constexpr int kSocialMediaCourse =
    course_role::kSocialMedia;  // opens follower growth and social-media money

// The engine's side of the ads, counting the interstitials the month advance asks for.
struct CountingAds : AdHooks {
  void ShowMainAd() override { ++mainAdRequests; }
  int mainAdRequests = 0;
};

inline GameSystems MakeTestCatalogue() {
  GameSystems c;
  c.Names_Jobs = {"Cook", "Paramedic", "Streamer", "Coach", "Athlete", "Clerk", "Manager"};
  c.Salary_Jobs = {1000, 2000, 3000, 2500, 5000, 1200, 4000};
  c.Main_Req_Jobs = {
      "",
      "equ|1",
      "equ|0|stats|1,500",
      "stats|0,3",
      "equ|1|equ|0|stats|1,500|stats|0,3",
      "equ|7|stats|9,100|misc",  // indices the advance does not know: they pass
      "exp|0,12|edu|2",          // met once, never tested again by the advance
  };
  c.Names_Courses = {"Driving",    "Cooking", "First Aid",   "Languages",    "Flight School", "Accounting",
                     "Marketing",  "Law",     "Real Estate", "Investing",    "Design",        "Coding",
                     "Management", "Sailing", "Speaking",    "Social Media", "Boating",       "Animal Care"};
  for (int i = 0; i < 18; ++i) {
    c.Course_Amount.push_back(100 + 10 * i);
    c.Course_Time.push_back(1 + i % 4);
  }
  c.Names_Food = {"Home cooking", "Canteen", "Bistro"};
  c.Food_Amount = {400, 150, 300};  // row 0 is never charged
  c.Food_Followers = {0, 5, 20};
  c.Home_Rent_Amount = {200, 600, 800, 1000, 1001, 1500, 2000, 2500, 3000, 4000, 5000, 7500, 10000};
  for (int i = 0; i < 13; ++i) {
    c.Names_Home.push_back("Home " + std::to_string(i));
    c.Home_Followers.push_back(10 * i);
  }
  c.Names_Clothes = {"Basic", "Designer"};
  c.Clothes_Amount = {100, 250};
  c.Clothes_Followers = {0, 50};
  auto fill = [](std::vector<std::string>& names, std::vector<int32_t>& amounts, const char* kind, int rows) {
    for (int i = 0; i < rows; ++i) {
      names.push_back(std::string(kind) + " " + std::to_string(i));
      amounts.push_back(i + 1);
    }
  };
  fill(c.Names_Cars, c.Cars_Amount, "Car", 17);
  fill(c.Names_Bikes, c.Bikes_Amount, "Bike", 12);
  fill(c.Names_Boats, c.Boats_Amount, "Boat", 16);
  fill(c.Names_Planes, c.Planes_Amount, "Plane", 13);
  fill(c.Names_Pets, c.Pets_Amount, "Pet", 20);
  fill(c.Names_Cameras, c.Cameras_Amount, "Camera", 8);
  fill(c.Names_RareItems, c.RareItems_Amount, "Rare item", 14);
  c.Names_Stats = {"Gym training", "Followers"};
  c.Names_Equ = {"Camera", "Health insurance"};
  c.Names_Assets = {"Car wash", "Parking lot", "Hotel"};
  c.Req_Assets = {"5-6", "10-20", "100-200"};
  c.Num_Assets = {1, 2, 0};
  c.AssetRanges = {{5, 6}, {10, 20}, {100, 200}};
  for (int j = 0; j < 18; ++j) {
    // Three shapes of range; every row, 0 to 6 included, carries a dividend so that the rows that must not
    // pay are seen not to.
    const int32_t low = j % 3 == 0 ? 10 : (j % 3 == 1 ? 1 : 200);
    const int32_t high = j % 3 == 0 ? 100 : (j % 3 == 1 ? 5 : 2500);
    const std::string name = "Company " + std::to_string(j);
    c.Stocks.push_back(name + "|" + std::to_string(low) + "," + std::to_string(high) + "|" +
                       std::to_string(j));
    c.StockRecords.push_back(StockRecord{name, low, high, j});
  }
  for (int i = 0; i < 21; ++i) {
    c.Names_Cities.push_back("City " + std::to_string(i));
    c.City_Office_Amount.push_back(10 * (i + 1));
  }
  c.Icons = {"cross", "tick"};
  return c;
}

inline Scene MakeTestScene() {
  Scene scene;
  auto add = [&scene](std::string id, ElementKind kind, Scene::Handle parent = Scene::kNone) {
    Element e;
    e.id = std::move(id);
    e.kind = kind;
    return scene.Add(std::move(e), parent);
  };
  const Scene::Handle namePanel = add("PlayerNamePanel", ElementKind::Panel);
  add("PlayerNamePanel.textField", ElementKind::InputField, namePanel);
  for (const char* label : {"GamePlay.P_Name", "GamePlay.NoticeText", "GamePlay.MoveTimerText",
                            "GamePlay.MainText", "GamePlay.TotalIncomeUI", "GamePlay.TotalExpenseUI",
                            "GamePlay.Profit", "GamePlay.TotalCash", "GamePlay.Date"})
    add(label, ElementKind::Label);
  add("GamePlay.anim", ElementKind::Panel);
  add("GamePlay.NextMonthButton", ElementKind::Button);
  for (int i = 0; i < kPanelCount; ++i)
    scene.panels.push_back(add("Panel." + std::to_string(i), ElementKind::Panel));
  return scene;
}

// The names of the saved fields in which two states differ, joined by ", "; empty when they are equal.
inline std::string DifferingFields(const SavedState& a, const SavedState& b) {
  std::vector<const void*> other(kSavedFieldCount, nullptr);
  VisitSavedFields(b, [&](const FieldInfo& f, const auto& v) { other[static_cast<size_t>(f.index)] = &v; });
  std::string out;
  VisitSavedFields(a, [&](const FieldInfo& f, const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if (!(v == *static_cast<const T*>(other[static_cast<size_t>(f.index)])))
      out += (out.empty() ? "" : ", ") + std::string(f.stateName);
  });
  return out;
}

// True if the text is a number written with exactly two decimals and nothing else ("12.30", "100.00").
inline bool IsF2Text(std::string_view t) {
  const size_t point = t.find('.');
  if (point == std::string_view::npos || point == 0 || t.size() != point + 3) return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (i != point && (t[i] < '0' || t[i] > '9')) return false;
  return true;
}

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { store.state = MakeBlankState(); }

  SavedState& s() { return store.state; }
  std::string TextOf(Scene::Handle h) const { return scene.Get(h).text; }
  bool PanelShown(int index) const { return scene.Get(scene.panels[static_cast<size_t>(index)]).shown; }
  void ShowOnly(const std::vector<int>& indices) {
    for (Scene::Handle p : scene.panels) scene.SetShown(p, false);
    for (int i : indices) scene.SetShown(scene.panels[static_cast<size_t>(i)], true);
  }
  std::vector<int> ShownPanels() const {
    std::vector<int> out;
    for (int i = 0; i < kPanelCount; ++i)
      if (PanelShown(i)) out.push_back(i);
    return out;
  }

  // A player who may advance: the Cook's job (salary 1000), home row 0 rented (200 rent + 100 running costs)
  // and the basic clothes (100); food row 0 is free. So income 1000 and expenses 400 a month.
  void MakeReady() {
    static_assert(kCook == 0);
    MakeReadyToAdvance(s());
    s().Current_Food = 0;
  }
  static constexpr int64_t kReadyIncome = 1000;
  static constexpr int64_t kReadyExpenses = 400;

  // The histories as a new game draws them, so that monthly moves have twelve prices to start from.
  void DrawHistories() { play.DrawNewStockHistories(); }

  std::vector<std::string> Notices() { return play.TakeNotices(); }
  std::vector<std::string> HistoryEntries() const {
    std::vector<std::string> out;
    for (const Text& t : store.state.History_Items)
      if (t && !t->empty()) out.push_back(*t);
    return out;
  }

  ScratchDir dir;
  GameSystems cat = MakeTestCatalogue();
  Scene scene = MakeTestScene();
  GameSaveLoad store{MakeBlankState(), dir.path()};
  RandomSource random{20240611};
  CountingAds ads;
  GamePlay play{store, cat, scene, random, ads};
  PlayerNamePanel namePanel{play, store, scene};
};

}  // namespace vantorel::testing
