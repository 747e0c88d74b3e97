// Host timers.
#include <glib.h>
#include <gtest/gtest.h>
#include <vector>

#include "support/harness.h"

using namespace vorn_test;

namespace {
struct Call {
  void *data;
  void *proc;
  double at;
};
std::vector<Call> Calls;
void Record(void *data, void *proc) { Calls.push_back({data, proc, Now()}); }

// A callback gets only data and proc, so DestroySelf reads the handle here; the test stores it
// before it pumps the loop.
TVornTimerHandle SelfDestroying = nullptr;
int SelfCalls = 0;
void DestroySelf(void *, void *) {
  ++SelfCalls;
  VornDestroyTimer(SelfDestroying);
}
} // namespace

TEST(Timer, RefusesBadArguments) {
  EnsureVornInit();
  EXPECT_EQ(VornCreateTimer(0, Record, nullptr, nullptr), nullptr);
  EXPECT_EQ(VornCreateTimer(-5, Record, nullptr, nullptr), nullptr);
  EXPECT_EQ(VornCreateTimer(100, nullptr, nullptr, nullptr), nullptr);
  Calls.clear();
  // A timer started for the 0 or -5 interval despite the null result would have time to call
  // Record here.
  PumpFor(300);
  EXPECT_TRUE(Calls.empty());
}

TEST(Timer, CallsWithDataAndProcAboutEveryInterval) {
  EnsureVornInit();
  Calls.clear();
  // Two distinct addresses show that data and proc arrive in their own places and not swapped; the
  // values don't matter.
  int a = 0, b = 0;
  TVornTimerHandle t = VornCreateTimer(100, Record, &a, &b);
  ASSERT_NE(t, nullptr);
  const double start = Now();
  ASSERT_TRUE(PumpUntil([] { return Calls.size() >= 5; }, 5000));
  EXPECT_TRUE(VornDestroyTimer(t));
  for (const auto &c : Calls) {
    EXPECT_EQ(c.data, &a);
    EXPECT_EQ(c.proc, &b);
  }
  // Half the 100 ms interval is the lower bound, so bunched calls fail, while a slow machine may
  // stretch a gap within the 5 s wait.
  EXPECT_GE(Calls[0].at - start, 0.05);
  for (size_t i = 1; i < Calls.size(); ++i) EXPECT_GT(Calls[i].at - Calls[i - 1].at, 0.05);
  const size_t n = Calls.size();
  PumpFor(350);
  EXPECT_EQ(Calls.size(), n) << "no call after destruction";
}

TEST(Timer, DestroyedInsideOwnCallbackGetsNoFurtherCall) {
  EnsureVornInit();
  SelfCalls = 0;
  SelfDestroying = VornCreateTimer(20, DestroySelf, nullptr, nullptr);
  ASSERT_NE(SelfDestroying, nullptr);
  ASSERT_TRUE(PumpUntil([] { return SelfCalls >= 1; }, 3000));
  // Ten intervals of 20 ms, so a timer that survived its own callback would raise SelfCalls above
  // 1.
  PumpFor(200);
  EXPECT_EQ(SelfCalls, 1);
}

TEST(Timer, SecondDestroyDoesNothing) {
  EnsureVornInit();
  Calls.clear();
  TVornTimerHandle t = VornCreateTimer(30, Record, nullptr, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(VornDestroyTimer(t));
  EXPECT_FALSE(VornDestroyTimer(t));
  EXPECT_FALSE(VornDestroyTimer(nullptr));
  // The address of a local serves as a non-null handle that VornCreateTimer did not return.
  int unknown = 0;
  EXPECT_FALSE(VornDestroyTimer(reinterpret_cast<TVornTimerHandle>(&unknown)));
  PumpFor(150);
  EXPECT_TRUE(Calls.empty()) << "destroyed between ticks";
}
