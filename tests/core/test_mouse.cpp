// The pointer position, moved through the X server with XTest.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "support/harness.h"

using namespace vorn_test;

TEST(Mouse, ReportsScreenPixelsWhereXTestPutThePointer) {
  EnsureVornInit();
  Display *dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  // The last point is the far corner of a 1280 by 1024 screen; a smaller screen can't hold the
  // pointer there, and that wait would fail.
  const int points[][2] = {{10, 20}, {333, 444}, {0, 0}, {1279, 1023}};
  for (const auto &p : points) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), p[0], p[1], CurrentTime);
    // Flushes the motion out of Xlib's buffer and waits until the server has processed it.
    XSync(dpy, False);
    TPointF pos{};
    ASSERT_TRUE(PumpUntil([&] {
      pos = VornGetMousePos();
      return pos.X == p[0] && pos.Y == p[1];
    }, 3000)) << "at " << pos.X << "," << pos.Y << " expected " << p[0] << "," << p[1];
  }
  XCloseDisplay(dpy);
}
