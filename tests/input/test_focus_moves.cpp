// Activation reports while the focus moves between two windows from
// outside, as a taskbar, a pager or the user's click moves it, under real
// window managers: openbox and fluxbox, which publish no focused window
// state, and mutter, which does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::Now;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

using Calls = std::vector<bool>;

// How the focus is moved to a window.
enum class Move { WindowActivate, Click };

std::string MoveName(const testing::TestParamInfo<Move> &info) {
  return info.param == Move::WindowActivate ? "WindowActivate" : "Click";
}

// `xdotool windowactivate`: the request a taskbar or pager sends the window
// manager (_NET_ACTIVE_WINDOW). Answers whether xdotool ran and succeeded.
bool WindowActivate(const HostWindow &w) {
  const std::string xid = std::to_string(w.Xid());
  const char *argv[] = {"xdotool", "windowactivate", xid.c_str(), nullptr};
  gint status = -1;
  if (!g_spawn_sync(nullptr, const_cast<char **>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                    nullptr, nullptr, &status, nullptr))
    return false;
  return g_spawn_check_wait_status(status, nullptr);
}

// A left click at the client point (30, 30) of the window.
void ClickClient(FakeInput &in, const HostWindow &w) {
  int x, y;
  w.ClientToRoot(30, 30, x, y);
  in.MoveTo(x, y);
  in.Click(1);
}

bool MoveFocus(Move how, FakeInput &in, const HostWindow &to) {
  if (how == Move::WindowActivate) return WindowActivate(to);
  ClickClient(in, to);
  return true;
}

HostWindow::Options At(float left) {
  HostWindow::Options o;
  o.Left = left;
  return o;
}

// Two windows side by side, A (the main window) and B.
struct TwoWindows {
  HostWindow A, B{At(450)};
  void Clear() {
    A.Activations.clear();
    B.Activations.clear();
  }
  // Waits until each window has at least the given number of calls, then a
  // little longer, so that a call too many shows too.
  bool WaitCalls(size_t a, size_t b) {
    const bool ok = PumpUntil([&] { return A.Activations.size() >= a && B.Activations.size() >= b; });
    PumpFor(300);
    return ok;
  }
};

bool LastIs(const HostWindow &w, bool active) { return !w.Activations.empty() && w.Activations.back() == active; }

class FocusMoves : public testing::TestWithParam<Move> {};

TEST_P(FocusMoves, GiveTheWindowLeftOneDeactivateAndTheWindowEnteredOneActivate) {
  TwoWindows w;
  FakeInput in;
  ASSERT_TRUE(w.A.ShowAndWait());
  ASSERT_TRUE(w.B.ShowAndWait());
  // Whatever showing reported, it ends with B active and A not.
  EXPECT_TRUE(PumpUntil([&] { return LastIs(w.A, false) && LastIs(w.B, true); }))
      << "A " << testing::PrintToString(w.A.Activations) << ", B " << testing::PrintToString(w.B.Activations);
  PumpFor(200);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    w.Clear();
    ASSERT_TRUE(MoveFocus(GetParam(), in, w.A));
    EXPECT_TRUE(w.WaitCalls(1, 1));
    EXPECT_EQ(w.A.Activations, (Calls{true})) << "B to A";
    EXPECT_EQ(w.B.Activations, (Calls{false})) << "B to A";

    w.Clear();
    ASSERT_TRUE(MoveFocus(GetParam(), in, w.B));
    EXPECT_TRUE(w.WaitCalls(1, 1));
    EXPECT_EQ(w.A.Activations, (Calls{false})) << "A to B";
    EXPECT_EQ(w.B.Activations, (Calls{true})) << "A to B";
  }
  EXPECT_TRUE(w.A.States.empty() && w.B.States.empty()) << "focus alone is no state change";
}

INSTANTIATE_TEST_SUITE_P(Activation, FocusMoves, testing::Values(Move::WindowActivate, Move::Click), MoveName);

// A timer that keeps the modal loop's blocking iterations coming.
struct Ticker {
  static void Tick(void *, void *) {}
  Ticker() { Handle = VornCreateTimer(20, Tick, nullptr, nullptr); }
  ~Ticker() { VornDestroyTimer(Handle); }
  TVornTimerHandle Handle;
};

// The modal procedure: Step runs after every iteration and stores the result.
std::function<void(int32_t *)> *ModalStep = nullptr;
void ModalProc(void *, int32_t *result) { (*ModalStep)(result); }

TEST(ActivationInModalLoop, TheDisabledWindowDoesNotBecomeActive) {
  TwoWindows w;
  FakeInput in;
  ASSERT_TRUE(w.A.ShowAndWait());
  ASSERT_TRUE(w.B.ShowAndWait());
  ASSERT_TRUE(PumpUntil([&] { return LastIs(w.A, false) && LastIs(w.B, true); }));
  PumpFor(200);
  w.Clear();

  // B is the modal window; both ways of moving the focus are tried on A,
  // and the loop then runs on for a second.
  Ticker ticker;
  int calls = 0;
  double movedAt = 0;
  bool moved = false;
  std::function<void(int32_t *)> step = [&](int32_t *r) {
    if (++calls == 1) {
      moved = WindowActivate(w.A);
      ClickClient(in, w.A);
      movedAt = Now();
    }
    if (Now() - movedAt > 1.0) *r = 1;
  };
  ModalStep = &step;
  EXPECT_EQ(VornShowModal(w.B.Handle, ModalProc), 1);
  ModalStep = nullptr;
  ASSERT_TRUE(moved);
  PumpFor(200);

  EXPECT_EQ(std::count(w.A.Activations.begin(), w.A.Activations.end(), true), 0)
      << "A " << testing::PrintToString(w.A.Activations);
  EXPECT_FALSE(gtk_window_is_active(w.A.Native()));
  EXPECT_EQ(w.B.Activations, Calls{}) << "the modal window keeps the focus";

  // Enabled again, A takes the focus as before.
  w.Clear();
  ASSERT_TRUE(WindowActivate(w.A));
  EXPECT_TRUE(w.WaitCalls(1, 1));
  EXPECT_EQ(w.A.Activations, (Calls{true}));
  EXPECT_EQ(w.B.Activations, (Calls{false}));
}

TEST(ActivationOfShownWindows, AShownWindowThatTakesTheFocusIsReportedActiveOnce) {
  TwoWindows w;
  ASSERT_TRUE(w.A.ShowAndWait());
  EXPECT_TRUE(w.WaitCalls(1, 0));
  EXPECT_EQ(w.A.Activations, (Calls{true}));
  ASSERT_TRUE(w.B.ShowAndWait());
  EXPECT_TRUE(w.WaitCalls(2, 1));
  EXPECT_EQ(w.A.Activations, (Calls{true, false}));
  EXPECT_EQ(w.B.Activations, (Calls{true}));
}

} // namespace
