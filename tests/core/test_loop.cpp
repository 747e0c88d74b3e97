// The main loop: idle tick, termination, single iterations, wake requests.
#include <atomic>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <thread>
#include <vector>

#include "support/harness.h"

using namespace vorn_test;

namespace {

std::vector<double> IdleTimes;
int IdleStopAfter = 0;

void IdleRecorder() {
  IdleTimes.push_back(Now());
  if (static_cast<int>(IdleTimes.size()) == IdleStopAfter) VornTerminate();
}

} // namespace

TEST(Loop, IdleTickFirstAfterAbout300msThenEvery300ms) {
  EnsureVornInit();
  IdleTimes.clear();
  IdleStopAfter = 4;
  const double start = Now();
  VornRun(IdleRecorder);
  ASSERT_EQ(IdleTimes.size(), 4u);
  // Generous bounds: shared machines are noisy. The first tick never comes
  // before its 300 ms.
  EXPECT_GE(IdleTimes[0] - start, 0.29);
  EXPECT_LT(IdleTimes[0] - start, 1.5);
  for (size_t i = 1; i < IdleTimes.size(); ++i) {
    EXPECT_GE(IdleTimes[i] - IdleTimes[i - 1], 0.2);
    EXPECT_LT(IdleTimes[i] - IdleTimes[i - 1], 1.5);
  }
  // After the loop returned, one more dispatch may tick once; then the
  // source is gone.
  const size_t after = IdleTimes.size();
  PumpFor(800);
  EXPECT_LE(IdleTimes.size(), after + 1);
  const size_t later = IdleTimes.size();
  PumpFor(700);
  EXPECT_EQ(IdleTimes.size(), later);
}

TEST(Loop, TerminateWithoutRunChangesNothing) {
  EnsureVornInit();
  VornTerminate();
  IdleTimes.clear();
  IdleStopAfter = 1;
  VornRun(IdleRecorder); // runs normally and ends on its first tick
  EXPECT_EQ(IdleTimes.size(), 1u);
  PumpFor(400);
}

TEST(Loop, HandleMessageTrueWhenIdleFalseAfterDispatch) {
  EnsureVornInit();
  PumpFor(50);
  while (!VornHandleMessage()) {
  }
  EXPECT_TRUE(VornHandleMessage());
  static int ran = 0;
  ran = 0;
  g_idle_add([](gpointer) -> gboolean { ++ran; return G_SOURCE_REMOVE; }, nullptr);
  EXPECT_FALSE(VornHandleMessage());
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(VornHandleMessage());
}

namespace {
std::atomic<int> WakeCount{0};
std::atomic<bool> WakeOffThread{false};
std::thread::id LoopThread;
constexpr int kThreads = 8;
constexpr int kPerThread = 1000;

void WakeProc() {
  if (std::this_thread::get_id() != LoopThread) WakeOffThread = true;
  if (++WakeCount == kThreads * kPerThread) VornTerminate();
}
void NoIdle() {}
} // namespace

TEST(Loop, WakeRequestsFromManyThreadsEachRunOnceOnLoopThread) {
  EnsureVornInit();
  WakeCount = 0;
  WakeOffThread = false;
  LoopThread = std::this_thread::get_id();
  std::vector<std::thread> workers;
  // The workers start after the loop is blocked in its poll.
  g_timeout_add(50, [](gpointer p) -> gboolean {
    auto *w = static_cast<std::vector<std::thread> *>(p);
    for (int t = 0; t < kThreads; ++t)
      w->emplace_back([] {
        for (int i = 0; i < kPerThread; ++i) VornWakeMainThread(WakeProc);
      });
    return G_SOURCE_REMOVE;
  }, &workers);
  // A guard so a lost request fails the test instead of hanging it.
  guint guard = g_timeout_add(30000, [](gpointer) -> gboolean { VornTerminate(); return G_SOURCE_REMOVE; }, nullptr);
  VornRun(NoIdle);
  g_source_remove(guard);
  for (auto &w : workers) w.join();
  PumpFor(100);
  EXPECT_EQ(WakeCount.load(), kThreads * kPerThread);
  EXPECT_FALSE(WakeOffThread.load());
}

TEST(Loop, WakeWithoutLoopWaitsForNextDispatch) {
  EnsureVornInit();
  WakeCount = 0;
  LoopThread = std::this_thread::get_id();
  std::thread([] { VornWakeMainThread(WakeProc); VornWakeMainThread(WakeProc); }).join();
  EXPECT_EQ(WakeCount.load(), 0);
  EXPECT_TRUE(PumpUntil([] { return WakeCount.load() == 2; }, 2000));
  PumpFor(50);
  EXPECT_EQ(WakeCount.load(), 2);
}
