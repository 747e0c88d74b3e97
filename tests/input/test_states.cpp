// Window states requested by the host and carried out by the window
// manager, and focus changes reported as activation.
#include <gtest/gtest.h>

#include "input/host-window.h"
#include "support/harness.h"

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

TEST(States, MaximiseMinimiseRestoreFollowsTheReports) {
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());

  VornSetWindowState(win.Handle, Maximized);
  ASSERT_TRUE(WaitStates(win, 1));
  EXPECT_EQ(win.States, (S{Maximized}));
  EXPECT_TRUE(NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED);

  VornSetWindowState(win.Handle, Minimized);
  ASSERT_TRUE(WaitStates(win, 2));
  EXPECT_EQ(win.States, (S{Maximized, Minimized}));
  EXPECT_TRUE(NativeState(win) & GDK_WINDOW_STATE_ICONIFIED);

  // The last report was Minimized, so Normal de-iconifies; the window comes
  // back maximised, yet the report is Normal.
  VornSetWindowState(win.Handle, Normal);
  ASSERT_TRUE(WaitStates(win, 3));
  EXPECT_EQ(win.States, (S{Maximized, Minimized, Normal}));
  EXPECT_FALSE(NativeState(win) & GDK_WINDOW_STATE_ICONIFIED);
  EXPECT_TRUE(NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED);

  // Now the last report is Normal: a further Normal asks for nothing.
  VornSetWindowState(win.Handle, Normal);
  PumpFor(500);
  EXPECT_EQ(win.States.size(), 3u);
  EXPECT_TRUE(NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED);
}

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

TEST(States, RequestFromTheCallbackSeesTheStateReportedBefore) {
  HostWindow win;
  ASSERT_TRUE(win.ShowAndWait());
  // While the Maximized report runs, the last report is still Normal, so a
  // Normal request made there does nothing and the window stays maximised.
  win.StateHook = [&](TVornWindowState s) {
    if (s == Maximized) VornSetWindowState(win.Handle, Normal);
  };
  VornSetWindowState(win.Handle, Maximized);
  ASSERT_TRUE(WaitStates(win, 1));
  PumpFor(300);
  EXPECT_EQ(win.States, (S{Maximized}));
  EXPECT_TRUE(NativeState(win) & GDK_WINDOW_STATE_MAXIMIZED);
  win.StateHook = nullptr;
}

TEST(Activation, TheWindowManagerReportsTheFocusOfAShownWindow) {
  // This window manager does not publish the focused state, so the toolkit
  // counts every mapped window as focused: the first report says so.
  HostWindow a;
  ASSERT_TRUE(a.ShowAndWait());
  EXPECT_EQ(a.Activations, (std::vector<bool>{true}));
}

} // namespace
