// The half-interval rule of timer ticks, driven tick by tick.
#include <gtest/gtest.h>

#include "core/timer-private.h"

namespace {
int Calls = 0;
void Count(void *, void *) { ++Calls; }
} // namespace

TEST(TimerTick, SwallowsTicksWithinHalfAnInterval) {
  TVornTimerHandle t = VornCreateTimer(100, Count, nullptr, nullptr);
  ASSERT_NE(t, nullptr);
  Calls = 0;
  const struct { double since_last; bool calls; } cases[] = {
      {0.0, false}, {0.030, false}, {0.049, false}, {0.051, true}, {0.100, true}, {5.0, true},
  };
  for (const auto &c : cases) {
    const int before = Calls;
    t->LastFire = vorn::NowSeconds() - c.since_last;
    EXPECT_EQ(vorn::TimerTick(t), G_SOURCE_CONTINUE);
    EXPECT_EQ(Calls - before, c.calls ? 1 : 0) << c.since_last << " s after the last call";
  }
  // A call restarts the gap: the tick right after it is swallowed.
  t->LastFire = vorn::NowSeconds() - 1.0;
  vorn::TimerTick(t);
  const int after = Calls;
  vorn::TimerTick(t);
  EXPECT_EQ(Calls, after);
  EXPECT_TRUE(VornDestroyTimer(t));
}

TEST(TimerTick, UnregisteredRecordEndsItsSource) {
  TVornTimer stray{};
  stray.TimerProc = Count;
  Calls = 0;
  EXPECT_EQ(vorn::TimerTick(&stray), G_SOURCE_REMOVE);
  EXPECT_EQ(Calls, 0);
}
