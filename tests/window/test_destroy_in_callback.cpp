// A host may destroy a window from inside one of that window's own
// callbacks (closing it when a key is pressed or a state changes, say). The
// library must not touch the freed window afterwards; under AddressSanitizer
// any such read fails these tests.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <vector>

#include "support/harness.h"

using namespace vorn_test;

namespace {

struct Victim {
  TVornWindow *Handle = nullptr;
  int Calls = 0;
  bool Gone = false;
  void DestroyOnce() {
    ++Calls;
    if (!Gone) {
      Gone = true;
      VornDestroyWindow(Handle);
    }
  }
};

Victim *V(void *data) { return static_cast<Victim *>(data); }

TVornWindow *Open(Victim &v, TVornCreateStruct cs) {
  EnsureVornInit();
  cs.Data = &v;
  v.Handle = VornCreateWindow(&cs);
  return v.Handle;
}

} // namespace

TEST(DestroyInCallback, PaintWithATextureHandedOver) {
  Victim v;
  TVornCreateStruct cs = QuietCreateStruct(50, 50, 120, 90);
  cs.PaintCallback = [](void *data, TVornContext, const TRectF *, int32_t) { V(data)->DestroyOnce(); };
  Open(v, cs);
  VornFlushBuffer(v.Handle, 77); // the paint looks at the texture after the callback
  VornShowWindow(v.Handle, 1);
  ASSERT_TRUE(PumpUntil([&] { return v.Gone; }, 5000));
  PumpFor(200);
  EXPECT_EQ(v.Calls, 1);
}

TEST(DestroyInCallback, BoundsReportedByAConfigureEvent) {
  Victim v;
  TVornCreateStruct cs = QuietCreateStruct(60, 60, 120, 90, TVornBorderStyle_Sizeable);
  cs.BoundsChanged = [](void *data, TRectF) { V(data)->DestroyOnce(); };
  Open(v, cs);
  VornShowWindow(v.Handle, 1);
  ASSERT_TRUE(PumpUntil([&] { return v.Gone; }, 5000));
  PumpFor(200);
  EXPECT_EQ(v.Calls, 1);
}

TEST(DestroyInCallback, StateChange) {
  Victim v;
  TVornCreateStruct cs = QuietCreateStruct(70, 70, 120, 90, TVornBorderStyle_Sizeable);
  cs.StateChanged = [](void *data, TVornWindowState) { V(data)->DestroyOnce(); };
  Open(v, cs);
  VornShowWindow(v.Handle, 1);
  PumpFor(300);
  VornSetWindowState(v.Handle, TVornWindowState_Maximized);
  ASSERT_TRUE(PumpUntil([&] { return v.Gone; }, 5000));
  PumpFor(200);
  EXPECT_EQ(v.Calls, 1);
}

// openbox publishes no focused state: the activation comes from the
// toolkit's keyboard focus of the window, while the toolkit handles the
// focus event.
TEST(DestroyInCallback, ActivationOfAShownWindowUnderOpenbox) {
  Victim v;
  TVornCreateStruct cs = QuietCreateStruct(75, 75, 120, 90, TVornBorderStyle_Sizeable);
  cs.WindowActivate = [](void *data, TVornBool) { V(data)->DestroyOnce(); };
  Open(v, cs);
  VornShowWindow(v.Handle, 1);
  ASSERT_TRUE(PumpUntil([&] { return v.Gone; }, 5000));
  PumpFor(200);
  EXPECT_EQ(v.Calls, 1);
}

TEST(DestroyInCallback, FirstUnitOfACharacterOutsideTheBasicPlane) {
  Victim v;
  TVornCreateStruct cs = QuietCreateStruct(80, 80, 160, 120, TVornBorderStyle_Sizeable);
  cs.Key = [](void *data, TVornKeyKind, uint16_t, TVornChar, int32_t) { V(data)->DestroyOnce(); };
  Open(v, cs);
  VornShowWindow(v.Handle, 1);
  PumpFor(400);

  Display *dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  // A spare key code typing U+1F600, which reaches the host as two units.
  int min_code = 0, max_code = 0, per = 0;
  XDisplayKeycodes(dpy, &min_code, &max_code);
  KeySym *map = XGetKeyboardMapping(dpy, min_code, max_code - min_code + 1, &per);
  KeyCode spare = 0;
  for (int code = max_code; code >= min_code && !spare; --code) {
    bool empty = true;
    for (int i = 0; i < per; ++i)
      if (map[(code - min_code) * per + i] != NoSymbol) empty = false;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  ASSERT_NE(spare, 0);
  KeySym grin = 0x1000000 + 0x1F600;
  XChangeKeyboardMapping(dpy, spare, 1, &grin, 1);
  // A click in the client area gives it the keyboard focus.
  TPointF corner = VornClientToScreen(v.Handle, TPointF{40, 40});
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), int(corner.X), int(corner.Y), CurrentTime);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
  PumpFor(400);
  XTestFakeKeyEvent(dpy, spare, True, CurrentTime);
  XTestFakeKeyEvent(dpy, spare, False, CurrentTime);
  XSync(dpy, False);
  const bool gone = PumpUntil([&] { return v.Gone; }, 5000);
  PumpFor(200);
  KeySym none = NoSymbol;
  XChangeKeyboardMapping(dpy, spare, 1, &none, 1);
  XCloseDisplay(dpy);
  ASSERT_TRUE(gone);
  EXPECT_EQ(v.Calls, 1) << "no call after the window was destroyed";
}

TEST(DestroyInCallback, ModalWindowDestroyedByItsModalProcedure) {
  static Victim v;
  v = Victim{};
  TVornCreateStruct cs = QuietCreateStruct(90, 90, 120, 90);
  Open(v, cs);
  VornShowWindow(v.Handle, 1);
  // A timer keeps the loop iterating.
  TVornTimerHandle tick = VornCreateTimer(20, [](void *, void *) {}, nullptr, nullptr);
  const int32_t result = VornShowModal(v.Handle, [](void *data, int32_t *result) {
    Victim *victim = V(data);
    if (!victim->Gone)
      victim->DestroyOnce();
    else
      *result = 5; // the procedure still gets its window's Data
  });
  VornDestroyTimer(tick);
  EXPECT_EQ(result, 5);
  EXPECT_EQ(v.Calls, 1);
  PumpFor(100);
}
