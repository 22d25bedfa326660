#pragma once
// A whole game on the real content, driven the way the console drives it, with short ways to reach the state,
// the panels and the notices. Tests may change the game's catalogue rows to make a case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestGame.h"
#include "game/Console.h"
#include "game/Game.h"

namespace vantorel::testing {

class CareerTest : public TestGameFixture {
 protected:
  CareerTest() : TestGameFixture(42) { game->play.TakeNotices(); }

  GameSystems& cat() { return game->catalogue; }
  // The amount the Charity panel has chosen, as the console reads it.
  int64_t CharityPrice() { return std::stoll(Run("get CharityPanel.price")); }

  // A command as a button runs it: on the first component of its class with that num.
  void Call(const std::string& name, int num) { ASSERT_EQ(Run("call " + name + " " + std::to_string(num)), "ok"); }
  void Call(const std::string& name) { ASSERT_EQ(Run("call " + name), "ok"); }

  Scene::Handle Id(const std::string& id) {
    const Scene::Handle h = scene().Find(id);
    EXPECT_NE(h, Scene::kNone) << id;
    return h;
  }
  std::string Picture(const std::string& id) { return scene().Get(Id(id)).picture; }
  bool Shown(const std::string& id) { return scene().IsShownInHierarchy(Id(id)); }
  bool SelfShown(const std::string& id) { return scene().Get(Id(id)).shown; }
  bool Interactable(const std::string& id) { return scene().Get(Id(id)).interactable; }
  bool PanelShown(int index) { return scene().Get(scene().panels.at(static_cast<size_t>(index))).shown; }

  std::vector<std::string> History() {
    std::vector<std::string> out;
    for (const Text& t : s().History_Items)
      if (t && !t->empty()) out.push_back(*t);
    return out;
  }

  // Presses the next-month button after waiting out the timer; the answer of the press.
  std::string Advance() {
    Run("frame 1 6");
    return Run("press GamePlay.NextMonthButton");
  }
};

// The names of the saved fields in which two states differ, joined by ", ".
inline std::string ChangedFields(const SavedState& before, const SavedState& after) {
  std::vector<const void*> other(kSavedFieldCount, nullptr);
  VisitSavedFields(after, [&](const FieldInfo& f, const auto& v) { other[static_cast<size_t>(f.index)] = &v; });
  std::string out;
  VisitSavedFields(before, [&](const FieldInfo& f, const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if (!(v == *static_cast<const T*>(other[static_cast<size_t>(f.index)])))
      out += (out.empty() ? "" : ", ") + std::string(f.stateName);
  });
  return out;
}

}  // namespace vantorel::testing
