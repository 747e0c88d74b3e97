// Window states requested by the host and carried out by the window
// manager, and focus changes reported as activation. The States tests run
// under openbox, under mutter on X11 and in mutter's Wayland session through
// XWayland; the Activation test only under openbox (see there).
#include <gtest/gtest.h>

#include "input/host-window.h"
#include "support/harness.h"
#include "window/x-server.h"

// Xlib's macros (None, Bool, Status) after the test framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

using S = std::vector<TVornWindowState>;
constexpr TVornWindowState Normal = TVornWindowState_Normal;
constexpr TVornWindowState Minimized = TVornWindowState_Minimized;
constexpr TVornWindowState Maximized = TVornWindowState_Maximized;

GdkWindowState NativeState(const HostWindow &w) {
  return gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(w.Native())));
}

bool WaitStates(HostWindow &w, size_t n) {
  const bool ok = PumpUntil([&] { return w.States.size() >= n; });
  PumpFor(200);
  return ok;
}

// The ICCCM WM_STATE the window manager gave a window, read from the X
// server on a connection of the test's own, not the toolkit's.
struct WmStateReader {
  long Of(const HostWindow &w) const {
    return Server.WmState(w.Xid());
  }
  // Runs the main loop until the window's WM_STATE is `want` (bounded).
  bool WaitFor(const HostWindow &w, long want) const {
    return PumpUntil([&] { return Of(w) == want; });
  }
  vorn_test::XServer Server;
};

// Requests made one after another, each reported back before the next; the
// last is Normal, a restore from minimised.
struct RestoreCase {
  const char *Name;
  S Requests;
  bool MaximisedAfter; // the toolkit shows the window maximised again
};
void PrintTo(const RestoreCase &c, std::ostream *os) { *os << c.Name; }

class Restore : public testing::TestWithParam<RestoreCase> {};

TEST_P(Restore, TheWindowComesBackAndTheReportsFollow) {
  const RestoreCase &c = GetParam();
  WmStateReader x;
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());
  ASSERT_EQ(x.Of(win), NormalState);

  for (size_t i = 0; i < c.Requests.size(); i++) {
    VornSetWindowState(win.Handle, c.Requests[i]);
    ASSERT_TRUE(WaitStates(win, i + 1))
        << "no report of request " << i << "; WM_STATE " << x.Of(win);
    if (c.Requests[i] == Minimized) {
      EXPECT_TRUE(x.WaitFor(win, IconicState)) << "WM_STATE " << x.Of(win);
      EXPECT_TRUE(NativeState(win) & GDK_WINDOW_STATE_ICONIFIED);
    }
  }
  // The window manager has restored the window (the X server no longer has
  // it iconic) and raised and focused it; the reports are the requests, the
  // last one Normal even where the window comes back maximised.
  EXPECT_EQ(win.States, c.Requests);
  EXPECT_TRUE(x.WaitFor(win, NormalState)) << "WM_STATE " << x.Of(win);
  EXPECT_FALSE(NativeState(win) & GDK_WINDOW_STATE_ICONIFIED);
  EXPECT_EQ((NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED) != 0, c.MaximisedAfter);
  EXPECT_TRUE(PumpUntil([&] { return gtk_window_is_active(win.Native()) != FALSE; }));

  // Now the last report is Normal: a further Normal asks for nothing.
  VornSetWindowState(win.Handle, Normal);
  PumpFor(500);
  EXPECT_EQ(win.States, c.Requests);
  EXPECT_EQ(x.Of(win), NormalState);
  EXPECT_EQ((NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED) != 0, c.MaximisedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    States, Restore,
    testing::Values(RestoreCase{"MinimiseRestore", {Minimized, Normal}, false},
                    RestoreCase{"MaximiseMinimiseRestore", {Maximized, Minimized, Normal}, true}),
    [](const testing::TestParamInfo<RestoreCase> &info) { return std::string(info.param.Name); });

TEST(States, NormalAfterMaximisedUnmaximises) {
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());
  VornSetWindowState(win.Handle, Maximized);
  ASSERT_TRUE(WaitStates(win, 1));
  VornSetWindowState(win.Handle, 3); // not a state: nothing
  VornSetWindowState(win.Handle, -1);
  PumpFor(300);
  EXPECT_EQ(win.States, (S{Maximized}));
  VornSetWindowState(win.Handle, Normal);
  ASSERT_TRUE(WaitStates(win, 2));
  EXPECT_EQ(win.States, (S{Maximized, Normal}));
  EXPECT_FALSE(NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED);
}

// While the report of a state runs, the last report is still Normal, so a
// Normal request made there asks the toolkit for nothing, although the window
// is in fact maximised or minimised: it stays so.
struct StayCase {
  TVornWindowState State;
  GdkWindowState Bit;
};
void PrintTo(const StayCase &c, std::ostream *os) { *os << "state " << c.State; }

class NormalFromTheReport : public testing::TestWithParam<StayCase> {};

TEST_P(NormalFromTheReport, SeesTheStateReportedBeforeAndDoesNothing) {
  const StayCase &c = GetParam();
  WmStateReader x;
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());
  win.StateHook = [&](TVornWindowState s) {
    if (s == c.State) VornSetWindowState(win.Handle, Normal);
  };
  VornSetWindowState(win.Handle, c.State);
  ASSERT_TRUE(WaitStates(win, 1));
  PumpFor(500);
  win.StateHook = nullptr;
  EXPECT_EQ(win.States, (S{c.State}));
  EXPECT_TRUE(NativeState(win) & c.Bit);
  EXPECT_EQ(x.Of(win), c.State == Minimized ? IconicState : NormalState);
}

INSTANTIATE_TEST_SUITE_P(States, NormalFromTheReport,
                         testing::Values(StayCase{Maximized, GDK_WINDOW_STATE_MAXIMIZED},
                                         StayCase{Minimized, GDK_WINDOW_STATE_ICONIFIED}),
                         [](const testing::TestParamInfo<StayCase> &info) {
                           return std::string(info.param.State == Maximized ? "Maximized"
                                                                            : "Minimized");
                         });

// A window the host has hidden and then minimised is not shown by a
// restore: the toolkit clears the state and the window stays hidden until
// the host shows it again.
TEST(States, RestoringAHiddenWindowLeavesItHidden) {
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());
  VornShowWindow(win.Handle, 0);
  PumpFor(300);
  VornSetWindowState(win.Handle, Minimized);
  ASSERT_TRUE(WaitStates(win, 1));
  ASSERT_EQ(win.States, (S{Minimized}));
  VornSetWindowState(win.Handle, Normal);
  ASSERT_TRUE(WaitStates(win, 2));
  PumpFor(300);
  EXPECT_EQ(win.States, (S{Minimized, Normal}));
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(win.Native())));
  EXPECT_FALSE(gtk_widget_get_mapped(GTK_WIDGET(win.Native())));
}

TEST(Activation, TheWindowManagerReportsTheFocusOfAShownWindow) {
  // openbox publishes no focused state: the window's keyboard focus gives
  // the one report. (mutter publishes it, and reports the focus moving to
  // the window in more than one step.)
  HostWindow a;
  ASSERT_TRUE(a.ShowAndWait());
  EXPECT_EQ(a.Activations, (std::vector<bool>{true}));
}

} // namespace
