// The modal loop: a nested loop that disables every other window until the
// host's modal procedure stores a result.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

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
  e.xclient.window = GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(w.Native())));
  e.xclient.message_type = XInternAtom(dpy, "_NET_CLOSE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = CurrentTime;
  e.xclient.data.l[1] = 2;
  // The request goes to the root window with the substructure masks, which is where a window
  // manager listens for it.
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

  // A lambda passed as a plain function pointer cannot capture, hence the static; the assignment
  // below resets it if the test is repeated in one process.
  static bool done = false;
  done = false;
  TVornTimerHandle end = VornCreateTimer(1500, [](void *, void *) { done = true; }, nullptr, nullptr);
  Ticker ticker;
  // Both start opposite to what is expected, so the checks fail if Step never runs.
  bool enabledInside = true, dialogEnabledInside = false;
  int paintsBefore = 0;
  double clickedAt = 0;
  HostWindow *created = nullptr;
  Script s;
  s.Step = [&](int32_t *r) {
    // The input is sent once, from inside the loop, when the other windows are already disabled.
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
  // The timer runs for 1.5 s and the input goes out on the first call, so over a second must pass
  // in which the loop could deliver it.
  EXPECT_GT(Now() - clickedAt, 1.0);
  EXPECT_TRUE(main.Motions.empty()) << "pointer input of a disabled window is swallowed";
  EXPECT_FALSE(gtk_window_is_active(main.Native())) << "the click did not move the focus";
  EXPECT_EQ(main.Closes, 1) << "close requests still arrive";
  EXPECT_GT(main.Paints, paintsBefore) << "paints still arrive";
  ASSERT_NE(created, nullptr);
  // The loop disables the windows it finds at its start, not one created later.
  EXPECT_TRUE(Enabled(*created));
  delete created;

  EXPECT_TRUE(Enabled(main));
  EXPECT_TRUE(Enabled(dialog));
  in.MoveTo(mx + 1, my + 1);
  in.Click(1);
  // The same kind of click now arrives, so its absence before came from the disabling.
  EXPECT_TRUE(PumpUntil([&] {
    for (const MotionCall &m : main.Motions)
      if (m.Kind == TVornMotionKind_Down) return true;
    return false;
  }));
}

TEST(Modal, EndingANestedLoopEnablesEveryWindowButItsOwn) {
  HostWindow a, outer, inner;
  Ticker ticker;
  struct Seen {
    bool a, outer, inner;
  };
  Seen inOuter{}, inInner{}, afterInner{};
  Script innerScript;
  innerScript.Step = [&](int32_t *r) {
    inInner = {Enabled(a), Enabled(outer), Enabled(inner)};
    *r = 2;
  };
  Script outerScript;
  outerScript.Step = [&](int32_t *r) {
    // Flags in the order a, outer, inner: the outer loop gives 0 1 0, the inner one 0 0 0, and
    // after the inner one ends 1 1 0. The end of the outer loop then enables inner as well.
    inOuter = {Enabled(a), Enabled(outer), Enabled(inner)};
    EXPECT_EQ(RunModal(inner, innerScript), 2);
    afterInner = {Enabled(a), Enabled(outer), Enabled(inner)};
    *r = 1;
  };
  EXPECT_EQ(RunModal(outer, outerScript), 1);

  EXPECT_FALSE(inOuter.a);
  EXPECT_TRUE(inOuter.outer);
  EXPECT_FALSE(inOuter.inner);
  EXPECT_FALSE(inInner.a);
  EXPECT_FALSE(inInner.outer);
  EXPECT_FALSE(inInner.inner) << "the outer loop disabled it and the inner one leaves it";
  EXPECT_TRUE(afterInner.a) << "the inner loop enables the windows the outer one disabled";
  EXPECT_TRUE(afterInner.outer);
  EXPECT_FALSE(afterInner.inner);
  EXPECT_TRUE(Enabled(a));
  EXPECT_TRUE(Enabled(inner));
  EXPECT_TRUE(Enabled(outer));
}

} // namespace
