// The modal loop: a nested loop that disables every other window until the
// host's modal procedure stores a result.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <memory>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::Now;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

// Runs VornShowModal with scripted steps and checks which windows are enabled before, during and
// after the loop, reading that from GTK's accept-focus flag. RunModal publishes a Script in
// Running, the library calls ModalProc, and ModalProc passes the result pointer to the script's
// Step; the loop goes on until Step stores a nonzero value. A Ticker must be alive meanwhile, so
// that iterations which block for events keep returning.
bool Enabled(const HostWindow &w) { return gtk_window_get_accept_focus(w.Native()) != FALSE; }

// The input flag of the window's WM_HINTS as the X server holds it, read on
// the test's own connection once the toolkit's requests have been handled.
bool AcceptsFocus(Display *dpy, const HostWindow &w) {
  gdk_display_sync(gdk_display_get_default());
  XWMHints *hints = XGetWMHints(dpy, w.Xid());
  if (!hints) return true; // no hints: the window manager gives the focus
  const bool accepts = !(hints->flags & InputHint) || hints->input;
  XFree(hints);
  return accepts;
}

// A left click at the client point (30, 30) of the window.
void Click(FakeInput &in, const HostWindow &w, int offset = 0) {
  int x, y;
  w.ClientToRoot(30 + offset, 30 + offset, x, y);
  in.MoveTo(x, y);
  in.Click(1);
}

// A timer that keeps the nested loop's blocking iterations coming.
struct Ticker {
  static void Tick(void *data, void *) { ++*static_cast<int *>(data); }
  // The timer keeps the address of Ticks, so the Ticker has to stay in place until its destructor
  // destroys the timer.
  explicit Ticker(int ms = 20) { Handle = VornCreateTimer(ms, Tick, &Ticks, nullptr); }
  ~Ticker() { VornDestroyTimer(Handle); }
  TVornTimerHandle Handle;
  int Ticks = 0;
};

// The modal procedure of a test: Step runs after every iteration and stores
// the result; the modal window's Data is the HostWindow.
struct Script {
  std::function<void(int32_t *)> Step;
  int Calls = 0;
};
// ModalProc is a plain function whose data is the window, so the script reaches it through this
// pointer.
Script *Running = nullptr;
void ModalProc(void *data, int32_t *result) {
  ASSERT_NE(data, nullptr);
  // Counted before Step runs, so Step sees Calls == 1 on its first run.
  Running->Calls++;
  Running->Step(result);
}

int32_t RunModal(HostWindow &w, Script &script) {
  // Saved and put back so that after a nested run the outer loop's next call finds its own script
  // again.
  Script *outer = Running;
  Running = &script;
  const int32_t r = VornShowModal(w.Handle, ModalProc);
  Running = outer;
  return r;
}

// Asks the window manager to close a window, as its close button does.
void RequestClose(Display *dpy, const HostWindow &w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w.Xid();
  e.xclient.message_type = XInternAtom(dpy, "_NET_CLOSE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = CurrentTime;
  e.xclient.data.l[1] = 2;
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(dpy, False);
}

TEST(Modal, ResultStoredOnTheFirstCallEndsTheLoop) {
  HostWindow dialog;
  // The second round shows that the same window can run the loop again and that a negative value
  // ends it too.
  for (int32_t value : {7, -3}) {
    Ticker ticker;
    Script s;
    s.Step = [&](int32_t *r) { *r = value; };
    EXPECT_EQ(RunModal(dialog, s), value);
    EXPECT_EQ(s.Calls, 1);
  }
}

TEST(Modal, ATimerEndsTheLoopAndTheOtherWindowsAreDisabledMeanwhile) {
  HostWindow main;
  HostWindow::Options o;
  o.Left = 450;
  HostWindow dialog(o);
  ASSERT_TRUE(main.ShowAndWait());
  ASSERT_TRUE(dialog.ShowAndWait());
  FakeInput in;
  int mx, my;
  main.ClientToRoot(30, 30, mx, my);

  static bool done = false;
  done = false;
  TVornTimerHandle end = VornCreateTimer(1500, [](void *, void *) { done = true; }, nullptr, nullptr);
  Ticker ticker;
  bool enabledInside = true, dialogEnabledInside = false;
  int paintsBefore = 0;
  double clickedAt = 0;
  HostWindow *created = nullptr;
  Script s;
  s.Step = [&](int32_t *r) {
    if (s.Calls == 1) {
      enabledInside = Enabled(main);
      dialogEnabledInside = Enabled(dialog);
      paintsBefore = main.Paints;
      main.Motions.clear();
      in.MoveTo(mx, my);
      in.Click(1);
      in.Click(4);
      RequestClose(in.Dpy, main);
      VornInvalidateRect(main.Handle, TRectF{0, 0, 50, 50});
      clickedAt = Now();
      created = new HostWindow(); // a window made during the loop
    }
    if (done) *r = 42;
  };
  EXPECT_EQ(RunModal(dialog, s), 42);
  VornDestroyTimer(end);

  EXPECT_FALSE(enabledInside);
  EXPECT_TRUE(dialogEnabledInside) << "the modal window itself stays enabled";
  EXPECT_GT(Now() - clickedAt, 1.0);
  EXPECT_TRUE(main.Motions.empty()) << "pointer input of a disabled window is swallowed";
  EXPECT_FALSE(gtk_window_is_active(main.Native())) << "the click did not move the focus";
  EXPECT_EQ(main.Closes, 1) << "close requests still arrive";
  EXPECT_GT(main.Paints, paintsBefore) << "paints still arrive";
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(Enabled(*created));
  delete created;

  EXPECT_TRUE(Enabled(main));
  EXPECT_TRUE(Enabled(dialog));
  Click(in, main, 1);
  EXPECT_TRUE(PumpUntil([&] { return main.FirstDown() != nullptr; }));
}

// Three windows side by side, shown: the main window A, then B and C.
struct ThreeWindows {
  static HostWindow::Options At(float left) {
    HostWindow::Options o;
    o.Left = left;
    return o;
  }
  HostWindow A, B{At(450)}, C{At(800)};
  bool Show() { return A.ShowAndWait() && B.ShowAndWait() && C.ShowAndWait(); }
};

// Clicks a disabled window, then clicks a window that takes pointer input
// until that one has its Down; by then the first click has been handled too.
// The window manager may still hold the pointer for a moment after a click
// on a window that refuses the focus, and a click in that moment goes to it,
// hence the repeats. Answers whether the first window got its Down.
bool ClickReachesThroughSentinel(FakeInput &in, HostWindow &target, HostWindow &sentinel) {
  target.Motions.clear();
  sentinel.Motions.clear();
  Click(in, target);
  bool arrived = false;
  for (int i = 0; i < 20 && !arrived; ++i) {
    Click(in, sentinel, i % 2);
    arrived = PumpUntil([&] { return sentinel.FirstDown() != nullptr; }, 250);
  }
  EXPECT_TRUE(arrived) << "no click reached the window that takes input";
  return target.FirstDown() != nullptr;
}

struct Flags {
  bool A, B, C;
};
Flags EnabledFlags(const ThreeWindows &w) { return {Enabled(w.A), Enabled(w.B), Enabled(w.C)}; }

TEST(Modal, ANestedLoopGivesBackTheStatesItFoundWhenItEnds) {
  ThreeWindows w;
  ASSERT_TRUE(w.Show());
  FakeInput in;
  Ticker ticker;

  Flags inOuter{}, inInner{}, afterInner{};
  bool innerAccepts = false, innerClicked = false, aAcceptsAfterInner = true, aClickedAfterInner = true;
  Script innerScript;
  innerScript.Step = [&](int32_t *r) {
    inInner = EnabledFlags(w);
    innerAccepts = AcceptsFocus(in.Dpy, w.C);
    w.C.Motions.clear();
    Click(in, w.C);
    innerClicked = PumpUntil([&] { return w.C.FirstDown() != nullptr; });
    *r = 2;
  };
  Script outerScript;
  outerScript.Step = [&](int32_t *r) {
    inOuter = EnabledFlags(w);
    EXPECT_EQ(RunModal(w.C, innerScript), 2);
    afterInner = EnabledFlags(w);
    aAcceptsAfterInner = AcceptsFocus(in.Dpy, w.A);
    aClickedAfterInner = ClickReachesThroughSentinel(in, w.A, w.B);
    *r = 1;
  };
  EXPECT_EQ(RunModal(w.B, outerScript), 1);

  EXPECT_FALSE(inOuter.A);
  EXPECT_TRUE(inOuter.B);
  EXPECT_FALSE(inOuter.C);
  EXPECT_FALSE(inInner.A);
  EXPECT_FALSE(inInner.B);
  EXPECT_TRUE(inInner.C) << "the inner modal window takes input although the outer loop had disabled it";
  EXPECT_TRUE(innerAccepts);
  EXPECT_TRUE(innerClicked);
  EXPECT_FALSE(afterInner.A) << "the outer loop still runs";
  EXPECT_TRUE(afterInner.B);
  EXPECT_FALSE(afterInner.C) << "back to what the outer loop made it";
  EXPECT_FALSE(aAcceptsAfterInner) << "the main window does not take the focus while the outer loop runs";
  EXPECT_FALSE(aClickedAfterInner) << "nor pointer input";

  const Flags after = EnabledFlags(w);
  EXPECT_TRUE(after.A && after.B && after.C);
  EXPECT_TRUE(AcceptsFocus(in.Dpy, w.A));
  w.A.Motions.clear();
  Click(in, w.A);
  EXPECT_TRUE(PumpUntil([&] { return w.A.FirstDown() != nullptr; }));
}

TEST(Modal, WindowsDestroyedOrMadeInsideANestedLoop) {
  HostWindow a, other, outer, inner;
  Ticker ticker;
  std::unique_ptr<HostWindow> early, late;
  bool earlyInInner = true, lateInInner = false, lateAfterInner = false, earlyAfterInner = false;
  bool aAfterInner = true, outerAfterInner = false, reused = false;
  Script innerScript;
  innerScript.Step = [&](int32_t *r) {
    if (innerScript.Calls == 1) {
      TVornWindow *gone = other.Handle;
      other.Destroy();
      inner.Destroy(); // the inner modal window itself
      late = std::make_unique<HostWindow>();
      reused = late->Handle == gone;
      return;
    }
    earlyInInner = Enabled(*early);
    lateInInner = Enabled(*late);
    *r = 3;
  };
  Script outerScript;
  outerScript.Step = [&](int32_t *r) {
    early = std::make_unique<HostWindow>();
    EXPECT_EQ(RunModal(inner, innerScript), 3);
    aAfterInner = Enabled(a);
    outerAfterInner = Enabled(outer);
    earlyAfterInner = Enabled(*early);
    lateAfterInner = Enabled(*late);
    *r = 1;
  };
  EXPECT_EQ(RunModal(outer, outerScript), 1);
  RecordProperty("freed address reused", reused ? "yes" : "no");

  EXPECT_FALSE(earlyInInner) << "made in the outer loop, disabled by the inner one";
  EXPECT_TRUE(lateInInner) << "made in the inner loop";
  EXPECT_FALSE(aAfterInner);
  EXPECT_TRUE(outerAfterInner);
  EXPECT_TRUE(earlyAfterInner);
  EXPECT_TRUE(lateAfterInner) << (reused ? "made at the destroyed window's address" : "");
  EXPECT_TRUE(Enabled(a));
  EXPECT_TRUE(Enabled(outer));
  EXPECT_TRUE(Enabled(*early));
  EXPECT_TRUE(Enabled(*late));
}

} // namespace
