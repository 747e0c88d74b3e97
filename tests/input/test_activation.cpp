// Activation reports under a window manager that publishes the focused
// state: the test plays that part of the window manager itself, announcing
// the hint on the root window and setting the state of each window.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

Atom A(Display *dpy, const char *name) { return XInternAtom(dpy, name, False); }

// Announces a window manager that supports _NET_WM_STATE_FOCUSED.
void AnnounceFocusedHint(Display *dpy) {
  Window root = DefaultRootWindow(dpy);
  Window check = XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0);
  XChangeProperty(dpy, check, A(dpy, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(&check), 1);
  XChangeProperty(dpy, root, A(dpy, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(&check), 1);
  Atom supported[] = {A(dpy, "_NET_WM_STATE"), A(dpy, "_NET_WM_STATE_FOCUSED"),
                      A(dpy, "_NET_WM_STATE_MAXIMIZED_VERT"), A(dpy, "_NET_WM_STATE_MAXIMIZED_HORZ")};
  XChangeProperty(dpy, root, A(dpy, "_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(supported), 4);
  XSync(dpy, False);
}

void SetFocused(Display *dpy, const HostWindow &w, bool focused) {
  const Window xid = w.Xid();
  Atom state = A(dpy, "_NET_WM_STATE_FOCUSED");
  XChangeProperty(dpy, xid, A(dpy, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(&state), focused ? 1 : 0);
  XSync(dpy, False);
}

TEST(Activation, FocusedStateChangesGiveActivateAndDeactivate) {
  FakeInput x;
  AnnounceFocusedHint(x.Dpy);
  HostWindow a;
  HostWindow::Options o;
  o.Left = 400;
  HostWindow b(o);
  ASSERT_TRUE(a.ShowAndWait(false));
  ASSERT_TRUE(b.ShowAndWait(false));
  // Both windows count as focused once shown; the hint then takes over.
  a.Activations.clear();
  b.Activations.clear();

  SetFocused(x.Dpy, a, false);
  SetFocused(x.Dpy, b, false);
  ASSERT_TRUE(PumpUntil([&] { return !a.Activations.empty() && !b.Activations.empty(); }));
  PumpFor(100);
  EXPECT_EQ(a.Activations, (std::vector<bool>{false}));
  EXPECT_EQ(b.Activations, (std::vector<bool>{false}));

  SetFocused(x.Dpy, a, true);
  ASSERT_TRUE(PumpUntil([&] { return a.Activations.size() >= 2; }));
  SetFocused(x.Dpy, a, false);
  SetFocused(x.Dpy, b, true);
  ASSERT_TRUE(PumpUntil([&] { return a.Activations.size() >= 3 && b.Activations.size() >= 2; }));
  PumpFor(100);
  EXPECT_EQ(a.Activations, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(b.Activations, (std::vector<bool>{false, true}));
  EXPECT_TRUE(a.States.empty()) << "focus alone is no state change";
}

} // namespace
