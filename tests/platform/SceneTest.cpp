/*
 * Builds small scenes and checks how Scene keeps its tree, its ids, its components and its
 * triggers. Elements are reached by the handle Add returns, so a parent is added before its
 * children and its handle is passed on to them. Many cases start from the five elements of
 * ListScene; the others build their own scene. The last case runs the id index beside a std::map
 * through thousands of adds and renames, and expects both to give the same answers.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Errors.h"
#include "platform/Scene.h"

namespace vantorel {
namespace {

Element Make(std::string id, ElementKind kind) {
  Element e;
  e.id = std::move(id);
  e.kind = kind;
  return e;
}

// A list "Jobs" holding one row: a button with a JobSelect component and a label under it.
struct ListScene {
  Scene scene;
  Scene::Handle list, row, rowLabel;
  int component;

  // The chain is JobsPanel, Jobs, Jobs.Row, Jobs.Row.Salary, each added with the handle of the one
  // before. The component comes last because it needs the row's handle.
  ListScene() {
    const Scene::Handle panel = scene.Add(Make("JobsPanel", ElementKind::Panel));
    list = scene.Add(Make("Jobs", ElementKind::List), panel);
    Element button = Make("Jobs.Row", ElementKind::Button);
    button.text = "Cook";
    button.command = "JobSelect.ChangeJob";
    button.rect = {0, 10, 750, 120};
    row = scene.Add(std::move(button), list);
    rowLabel = scene.Add(Make("Jobs.Row.Salary", ElementKind::Label), row);
    // As the row's second child it makes the fifth element, and it lets the copy test check a
    // child that has no id to suffix.
    scene.Add(Make("", ElementKind::Image), row);  // unnamed decoration
    component = scene.AddComponent(Component{"JobSelect", 0, row});
  }
};

TEST(Scene, AddsTreesAndFindsById) {
  ListScene s;
  EXPECT_EQ(s.scene.Size(), 5u);
  EXPECT_EQ(s.scene.Roots().size(), 1u);
  EXPECT_EQ(s.scene.Find("Jobs.Row.Salary"), s.rowLabel);
  EXPECT_EQ(s.scene.Find("Nope"), Scene::kNone);
  EXPECT_EQ(s.scene.Find(""), Scene::kNone);  // unnamed elements cannot be looked up
  EXPECT_EQ(s.scene.Get(s.rowLabel).parent, s.row);
  EXPECT_EQ(s.scene.Get(s.list).children, std::vector<Scene::Handle>{s.row});
  EXPECT_EQ(s.scene.Get(s.row).component, s.component);
}

TEST(Scene, RefusesDuplicateIdsButNotUnnamedElements) {
  ListScene s;
  EXPECT_THROW(s.scene.Add(Make("Jobs", ElementKind::Label)), ContentError);
  EXPECT_NO_THROW(s.scene.Add(Make("", ElementKind::Label)));
  // A parent handle outside the scene gives std::out_of_range, a different type from the
  // ContentError of a duplicate id, so callers can tell a bad handle from bad content.
  EXPECT_THROW(s.scene.Add(Make("Loose", ElementKind::Label), 999), std::out_of_range);
}

TEST(Scene, RequireNamesTheIdAndBothKinds) {
  ListScene s;
  EXPECT_EQ(s.scene.Require("Jobs", ElementKind::List), s.list);
  try {
    s.scene.Require("Jobs.Row", ElementKind::Label);
    // Without this a Require that returned normally would skip the catch block and the test would
    // pass.
    FAIL() << "no throw";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Jobs.Row"), std::string::npos) << what;
    // The message holds the kind the element has and the kind asked for, both in lower case.
    EXPECT_NE(what.find("button"), std::string::npos) << what;
    EXPECT_NE(what.find("label"), std::string::npos) << what;
  }
  try {
    s.scene.Require("GamePlay.Date", ElementKind::Label);
    FAIL() << "no throw";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    // No element has this id, so the message can give just the id and the wanted kind.
    EXPECT_NE(what.find("GamePlay.Date"), std::string::npos) << what;
    EXPECT_NE(what.find("label"), std::string::npos) << what;
  }
}

TEST(Scene, ShownInHierarchyNeedsEveryAncestorShown) {
  ListScene s;
  EXPECT_TRUE(s.scene.IsShownInHierarchy(s.rowLabel));
  // The panel is three levels above the label. Hiding it changes what IsShownInHierarchy says of
  // the label, while the label's own shown flag stays true.
  s.scene.SetShown(s.scene.Find("JobsPanel"), false);
  EXPECT_FALSE(s.scene.IsShownInHierarchy(s.rowLabel));
  EXPECT_TRUE(s.scene.Get(s.rowLabel).shown);
  s.scene.SetShown(s.scene.Find("JobsPanel"), true);
  s.scene.SetShown(s.rowLabel, false);
  EXPECT_FALSE(s.scene.IsShownInHierarchy(s.rowLabel));
  EXPECT_TRUE(s.scene.IsShownInHierarchy(s.row));
}

TEST(Scene, CopyFirstRowCopiesTheSubtreeWithSuffixedIdsAndComponents) {
  ListScene s;
  // Set before the copies are made, so they must carry the row's present text.
  s.scene.SetText(s.rowLabel, "$100");
  const Scene::Handle copy1 = s.scene.CopyFirstRow(s.list);
  const Scene::Handle copy2 = s.scene.CopyFirstRow(s.list);

  EXPECT_EQ(s.scene.Get(s.list).children, (std::vector<Scene::Handle>{s.row, copy1, copy2}));
  // The suffix is '#' and the copy's number, and the first row keeps its plain id. The second copy
  // is also made from the first row, which is why it is "Jobs.Row#2" and not "Jobs.Row#1#2".
  EXPECT_EQ(s.scene.Get(copy1).id, "Jobs.Row#1");
  EXPECT_EQ(s.scene.Get(copy2).id, "Jobs.Row#2");
  EXPECT_EQ(s.scene.Get(copy2).command, "JobSelect.ChangeJob");
  EXPECT_EQ(s.scene.Get(copy2).rect, (Rect{0, 10, 750, 120}));
  ASSERT_EQ(s.scene.Get(copy2).children.size(), 2u);
  const Scene::Handle label2 = s.scene.Find("Jobs.Row.Salary#2");
  ASSERT_NE(label2, Scene::kNone);
  EXPECT_EQ(s.scene.Get(label2).parent, copy2);
  EXPECT_EQ(s.scene.Get(label2).text, "$100");
  EXPECT_EQ(s.scene.Get(s.scene.Get(copy2).children[1]).id, "");  // unnamed stays unnamed

  // Each copy has its own component (same class and num) pointing at the copy; the original is untouched.
  ASSERT_EQ(s.scene.Components().size(), 3u);
  const int c2 = s.scene.Get(copy2).component;
  // Checked before the casts below, since a negative index turned into size_t would become a huge
  // one.
  ASSERT_GE(c2, 0);
  EXPECT_NE(c2, s.component);
  EXPECT_EQ(s.scene.Components()[static_cast<size_t>(c2)].className, "JobSelect");
  EXPECT_EQ(s.scene.Components()[static_cast<size_t>(c2)].element, copy2);
  EXPECT_EQ(s.scene.Components()[static_cast<size_t>(s.component)].element, s.row);

  // Changing the copy leaves the first row alone.
  s.scene.SetText(label2, "$5");
  EXPECT_EQ(s.scene.Get(s.rowLabel).text, "$100");
}

TEST(Scene, CopyFirstRowOfAnEmptyListIsAContentError) {
  Scene scene;
  const Scene::Handle list = scene.Add(Make("Empty", ElementKind::List));
  try {
    scene.CopyFirstRow(list);
    FAIL() << "no throw";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("Empty"), std::string::npos);
  }
}

// PendingTriggers looks at the queue and leaves it as it is; TakeTriggers hands the queue over and
// empties it.
TEST(Scene, TriggersAreKeptInOrderUntilTaken) {
  ListScene s;
  s.scene.FireTrigger(s.row, "NoticeAnimOn");
  s.scene.FireTrigger(s.list, "Other");
  EXPECT_EQ(s.scene.PendingTriggers().size(), 2u);
  const auto taken = s.scene.TakeTriggers();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], (std::pair<Scene::Handle, std::string>{s.row, "NoticeAnimOn"}));
  EXPECT_EQ(taken[1].second, "Other");
  EXPECT_TRUE(s.scene.PendingTriggers().empty());
}

TEST(Scene, FindComponentByClassAndNum) {
  Scene scene;
  const Scene::Handle a = scene.Add(Make("A", ElementKind::Button));
  const Scene::Handle b = scene.Add(Make("B", ElementKind::Button));
  const Scene::Handle bank = scene.Add(Make("Bank", ElementKind::Panel));
  scene.AddComponent({"CarsSelect", 0, a});
  scene.AddComponent({"CarsSelect", 3, b});
  scene.AddComponent({"BankBalance", 0, bank});
  // The component with num 3 is the second one added, so a hit here shows that num is matched, not
  // the position.
  ASSERT_NE(scene.FindComponent("CarsSelect", 3), nullptr);
  EXPECT_EQ(scene.FindComponent("CarsSelect", 3)->element, b);
  EXPECT_EQ(scene.FindComponent("CarsSelect", 4), nullptr);
  EXPECT_EQ(scene.FindComponent("BankBalance")->element, bank);
  EXPECT_EQ(scene.FindComponent("CarsSelect")->element, a);
  EXPECT_EQ(scene.FindComponent("Nothing"), nullptr);
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

TEST(SceneTriggers, KeepOnlyTheNewestWhenNobodyTakesThem) {
  Scene scene;
  Element panel;
  panel.id = "P";
  const Scene::Handle p = scene.Add(panel);
  // Of 1000 triggers the last 64 stay: 1000 - 64 = 936, so "T936" is the oldest left and "T999"
  // the newest.
  for (int i = 0; i < 1000; ++i) scene.FireTrigger(p, "T" + std::to_string(i));
  const auto taken = scene.TakeTriggers();
  ASSERT_EQ(taken.size(), 64u);
  EXPECT_EQ(taken.front().second, "T936");
  EXPECT_EQ(taken.back().second, "T999");
  EXPECT_TRUE(scene.TakeTriggers().empty());
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

TEST(SceneIds, RenameMovesTheIdAndRefusesATakenOne) {
  Scene scene;
  Element a, b;
  a.id = "A";
  b.id = "B";
  const Scene::Handle ha = scene.Add(a);
  const Scene::Handle hb = scene.Add(b);
  // A refused rename must change nothing: "B" still finds its own element below, and the first
  // element can still be renamed to "C".
  EXPECT_FALSE(scene.Rename(ha, "B"));
  EXPECT_TRUE(scene.Rename(ha, "C"));
  EXPECT_EQ(scene.Find("A"), Scene::kNone);
  EXPECT_EQ(scene.Find("C"), ha);
  EXPECT_EQ(scene.Find("B"), hb);
  Element again;
  again.id = "A";
  EXPECT_NE(scene.Add(again), Scene::kNone);  // the old id is free again
}

// The index against a plain map, over thousands of ids sharing long prefixes (as a layout's rows do), with
// half of them renamed away, some to ids freed before, and the rest renamed to none: every id the map holds
// is found at its element, every id it does not hold is not found, at every growth of the table and after
// removals from the middle of long runs.
TEST(SceneIds, TheIndexAgreesWithAMapThroughAddsAndRenames) {
  Scene scene;
  std::map<std::string, Scene::Handle> model;
  const auto idOf = [](int i) { return "FinancePanel.Stocks.Row#" + std::to_string(i) + ".Price"; };
  // Checks both ways: the first loop looks up each id below upTo, held or not, and the second
  // compares each mapped element's stored id. A failed ASSERT leaves just this lambda, not the
  // test around it.
  const auto agrees = [&](int upTo) {
    for (int i = 0; i < upTo; ++i) {
      const auto it = model.find(idOf(i));
      ASSERT_EQ(scene.Find(idOf(i)), it == model.end() ? Scene::kNone : it->second) << idOf(i);
    }
    for (const auto& [id, h] : model) ASSERT_EQ(scene.Get(h).id, id);
  };
  for (int i = 0; i < 3000; ++i) {
    Element e;
    e.id = idOf(i);
    const Scene::Handle h = scene.Add(e);
    model[idOf(i)] = h;
    // True for i = 0, 1, 3, 7 and so on up to 2047, when i + 1 is a power of two. For i = 7, 7 & 8
    // is 0 and ids 0 to 7 are checked. Checking after each add would make the work grow with the
    // square of the count.
    if ((i & (i + 1)) == 0) agrees(i + 1);  // just before and after each doubling of the table
  }
  // A fixed start and unsigned arithmetic, which wraps by definition, give the same draws in each
  // run.
  uint32_t draw = 12345;
  std::vector<int> freed;
  for (int step = 0; step < 1500; ++step) {
    draw = draw * 1664525u + 1013904223u;
    const int i = static_cast<int>(draw % 3000);
    const auto it = model.find(idOf(i));
    // The drawn id was given up earlier and is not in use now, so this step renames nothing.
    if (it == model.end()) continue;
    const Scene::Handle h = it->second;
    model.erase(it);
    if (step % 3 == 0) {
      ASSERT_TRUE(scene.Rename(h, ""));
    } else if (step % 3 == 1 || freed.empty()) {
      // New ids start at 3000, above those the draw can pick, so they cannot clash with one in
      // use.
      ASSERT_TRUE(scene.Rename(h, idOf(3000 + step)));
      model[idOf(3000 + step)] = h;
    } else {
      ASSERT_TRUE(scene.Rename(h, idOf(freed.back())));  // an id given up earlier
      model[idOf(freed.back())] = h;
      freed.pop_back();
    }
    // Pushed after the rename; done before it, freed.back() could be the element's own old id.
    freed.push_back(i);
  }
  // The highest new id is 3000 + 1499 = 4499, so this range covers each id the test can have used.
  agrees(4500);
  const Scene copy = scene;  // a copy keeps its own index
  EXPECT_EQ(copy.Find(model.begin()->first), model.begin()->second);
}

}  // namespace
}  // namespace vantorel
