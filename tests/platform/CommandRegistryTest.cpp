/*
 * Checks the table that binds command names to handlers. Add registers a handler, Find returns a
 * pointer to it or null, and the caller runs it with the component that triggered it, which may be
 * null. Bad registrations must throw and leave the table as it was.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CommandRegistry.h"

namespace vantorel {
namespace {

TEST(CommandRegistry, FindsHandlersByNameAndPassesTheComponent) {
  CommandRegistry registry;
  // Tells three outcomes apart: -1 is not called, -2 is called without a component, and 7 is the
  // component's own number.
  int lastNum = -1;
  int plainCalls = 0;
  registry.Add("JobSelect.ChangeJob", [&](const Component* c) { lastNum = c ? c->num : -2; });
  registry.Add("GamePlay.MoveToNextMonth", [&](const Component*) { ++plainCalls; });

  const Component job{"JobSelect", 7, 0};
  const CommandRegistry::Handler* h = registry.Find("JobSelect.ChangeJob");
  ASSERT_NE(h, nullptr);
  (*h)(&job);
  EXPECT_EQ(lastNum, 7);
  (*h)(nullptr);
  EXPECT_EQ(lastNum, -2);

  EXPECT_TRUE(registry.Has("GamePlay.MoveToNextMonth"));
  EXPECT_FALSE(registry.Has("GamePlay.MoveToNextMont"));
  EXPECT_EQ(registry.Find("jobselect.changejob"), nullptr);  // names are exact
  // The names come back sorted: JobSelect was added first but stands second.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"GamePlay.MoveToNextMonth", "JobSelect.ChangeJob"}));
}

TEST(CommandRegistry, RefusesWiringFaults) {
  CommandRegistry registry;
  int which = 0;
  registry.Add("A.B", [&](const Component*) { which = 1; });
  EXPECT_THROW(registry.Add("A.B", [&](const Component*) { which = 2; }), std::logic_error);
  EXPECT_THROW(registry.Add("", [](const Component*) {}), std::logic_error);
  EXPECT_THROW(registry.Add("A.C", nullptr), std::logic_error);
  (*registry.Find("A.B"))(nullptr);
  EXPECT_EQ(which, 1);  // the first handler stays
  // None of the three refused calls left an entry behind.
  EXPECT_EQ(registry.Names().size(), 1u);
}

}  // namespace
}  // namespace vantorel
