// The notice plays on each "NoticeAnimOn": fades in, holds, fades out, and a new notice starts it afresh.
#include <gtest/gtest.h>

#include "NoticeAnimation.h"

namespace vantorel::desktop {
namespace {

constexpr Scene::Handle kNotice = 7;

TEST(NoticeAnimation, HiddenUntilTriggered) {
  NoticeAnimation a(kNotice);
  a.Advance(1);
  EXPECT_FALSE(a.Playing());
  EXPECT_EQ(a.Opacity(), 0);
  a.Take({{kNotice, "SomethingElse"}});
  EXPECT_FALSE(a.Playing());
}

TEST(NoticeAnimation, FadesInHoldsAndFadesOut) {
  NoticeAnimation a(kNotice);
  a.Take({{kNotice, "NoticeAnimOn"}});
  ASSERT_TRUE(a.Playing());
  EXPECT_EQ(a.Opacity(), 0);
  EXPECT_LT(a.OffsetY(), 0);  // it drops into place, from above
  a.Advance(NoticeAnimation::kFadeIn / 2);
  EXPECT_GT(a.Opacity(), 0);
  EXPECT_LT(a.Opacity(), 1);
  a.Advance(NoticeAnimation::kFadeIn / 2 + 0.01f);
  EXPECT_EQ(a.Opacity(), 1);
  EXPECT_EQ(a.OffsetY(), 0);
  a.Advance(NoticeAnimation::kHold - 0.1f);
  EXPECT_EQ(a.Opacity(), 1);  // still readable after two and a half seconds
  a.Advance(0.1f + NoticeAnimation::kFadeOut / 2);
  EXPECT_GT(a.Opacity(), 0);
  EXPECT_LT(a.Opacity(), 1);
  a.Advance(NoticeAnimation::kFadeOut);
  EXPECT_FALSE(a.Playing());
  EXPECT_EQ(a.Opacity(), 0);
}

TEST(NoticeAnimation, ANewNoticeRestartsIt) {
  NoticeAnimation a(kNotice);
  a.Take({{kNotice, "NoticeAnimOn"}});
  a.Advance(NoticeAnimation::kFadeIn + NoticeAnimation::kHold + 0.2f);  // fading out
  ASSERT_LT(a.Opacity(), 1);
  a.Take({{3, "Other"}, {kNotice, "NoticeAnimOn"}});
  EXPECT_EQ(a.Elapsed(), 0);
  a.Advance(NoticeAnimation::kFadeIn + 1);
  EXPECT_EQ(a.Opacity(), 1);
}

TEST(NoticeAnimation, PlaysOnWhateverElementTheTriggerNames) {
  NoticeAnimation a;  // the layout named no notice element
  a.Take({{kNotice, "NoticeAnimOn"}});
  EXPECT_EQ(a.Target(), kNotice);
  EXPECT_TRUE(a.Playing());
}

}  // namespace
}  // namespace vantorel::desktop
