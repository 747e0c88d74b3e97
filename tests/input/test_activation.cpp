// Activation reports under a window manager that publishes the focused
// state, and after it is gone: the test plays that part of the window
// manager itself, announcing the hint on the root window (and withdrawing
// it, as a window manager replaced by one without it does), setting the
// state of each window and moving the keyboard focus.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

Atom A(Display *dpy, const char *name) { return XInternAtom(dpy, name, False); }

// Announces a window manager that supports _NET_WM_STATE_FOCUSED; answers
// its check window.
Window AnnounceFocusedHint(Display *dpy) {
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
  return check;
}

// The window manager goes: its check window and the root's pointer to it.
void WithdrawFocusedHint(Display *dpy, Window check) {
  XDeleteProperty(dpy, DefaultRootWindow(dpy), A(dpy, "_NET_SUPPORTING_WM_CHECK"));
  XDestroyWindow(dpy, check);
  XSync(dpy, False);
}

void SetFocused(Display *dpy, const HostWindow &w, bool focused) {
  const Window xid = w.Xid();
  Atom state = A(dpy, "_NET_WM_STATE_FOCUSED");
  XChangeProperty(dpy, xid, A(dpy, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(&state), focused ? 1 : 0);
  XSync(dpy, False);
}

// Gives the window the X keyboard focus and waits until the toolkit knows.
bool GiveKeyboardFocus(Display *dpy, const HostWindow &w) {
  XSetInputFocus(dpy, w.Xid(), RevertToPointerRoot, CurrentTime);
  XSync(dpy, False);
  return PumpUntil([&] { return gtk_window_is_active(w.Native()) != FALSE; });
}

bool FocusedBit(const HostWindow &w) {
  return gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(w.Native()))) & GDK_WINDOW_STATE_FOCUSED;
}

// Sets the focused state of the windows and waits until the toolkit has it.
bool SetFocusedAndWait(Display *dpy, std::initializer_list<std::pair<const HostWindow *, bool>> states) {
  for (auto [w, focused] : states) SetFocused(dpy, *w, focused);
  return PumpUntil([&] {
    for (auto [w, focused] : states)
      if (FocusedBit(*w) != focused) return false;
    return true;
  });
}

// A second window to the right of the first.
HostWindow::Options Beside() {
  HostWindow::Options o;
  o.Left = 400;
  return o;
}

// Shows both, without waiting for either to take the focus.
bool ShowBoth(HostWindow &a, HostWindow &b) { return a.ShowAndWait(false) && b.ShowAndWait(false); }

TEST(Activation, FocusedStateChangesGiveActivateAndDeactivate) {
  FakeInput x;
  AnnounceFocusedHint(x.Dpy);
  HostWindow a, b(Beside());
  ASSERT_TRUE(ShowBoth(a, b));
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

// While the hint is published the focused state alone decides and the
// keyboard focus is not looked at; while it is not, the other way round.
// What the window manager publishes is taken at each change.
TEST(Activation, TheHintPublishedAtEachChangeChoosesFocusedStateOrKeyboardFocus) {
  FakeInput x;
  Window check = AnnounceFocusedHint(x.Dpy);
  HostWindow a, b(Beside());
  ASSERT_TRUE(ShowBoth(a, b));
  ASSERT_TRUE(SetFocusedAndWait(x.Dpy, {{&a, false}, {&b, false}}));
  PumpFor(100);
  a.Activations.clear();
  b.Activations.clear();
  using Calls = std::vector<bool>;

  // Published: the keyboard focus moving gives nothing, the state does.
  ASSERT_TRUE(GiveKeyboardFocus(x.Dpy, a));
  PumpFor(200);
  EXPECT_EQ(a.Activations, Calls{}) << "keyboard focus with the hint published";
  ASSERT_TRUE(SetFocusedAndWait(x.Dpy, {{&a, true}}));
  PumpFor(100);
  EXPECT_EQ(a.Activations, (Calls{true}));
  a.Activations.clear();

  // Withdrawn: the state gives nothing, the keyboard focus does. Without
  // the hint the toolkit counts a window focused whatever its state says,
  // so B's focused bit comes on.
  WithdrawFocusedHint(x.Dpy, check);
  PumpFor(100);
  SetFocused(x.Dpy, a, false);
  SetFocused(x.Dpy, b, false);
  ASSERT_TRUE(PumpUntil([&] { return FocusedBit(b); }));
  PumpFor(200);
  EXPECT_EQ(a.Activations, Calls{}) << "focused state without the hint";
  EXPECT_EQ(b.Activations, Calls{}) << "focused state without the hint";
  ASSERT_TRUE(GiveKeyboardFocus(x.Dpy, b));
  ASSERT_TRUE(PumpUntil([&] { return !a.Activations.empty() && !b.Activations.empty(); }));
  PumpFor(200);
  EXPECT_EQ(a.Activations, (Calls{false}));
  EXPECT_EQ(b.Activations, (Calls{true}));
  a.Activations.clear();
  b.Activations.clear();

  // Published again by a new window manager.
  check = AnnounceFocusedHint(x.Dpy);
  ASSERT_TRUE(GiveKeyboardFocus(x.Dpy, a));
  PumpFor(200);
  EXPECT_EQ(a.Activations, Calls{}) << "keyboard focus with the hint published again";
  EXPECT_EQ(b.Activations, Calls{}) << "keyboard focus with the hint published again";
  // Both bits are on; B's going off reports B, A's going off repeats the
  // false A has had since the keyboard focus left it, and is dropped.
  ASSERT_TRUE(SetFocusedAndWait(x.Dpy, {{&b, false}, {&a, false}}));
  PumpFor(100);
  EXPECT_EQ(a.Activations, Calls{});
  EXPECT_EQ(b.Activations, (Calls{false}));
  ASSERT_TRUE(SetFocusedAndWait(x.Dpy, {{&a, true}}));
  PumpFor(100);
  EXPECT_EQ(a.Activations, (Calls{true}));
  WithdrawFocusedHint(x.Dpy, check);
}

} // namespace
