// Screens and monitors as the host sees them, on servers set up for each
// suite: a plain screen at a chosen resolution, one monitor with a panel
// under a window manager, and two monitors side by side.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screens/server-setup.h"
#include "support/harness.h"

using namespace vorn_test;

namespace {

// The server is prepared once, before the toolkit connects, from the
// settings the test run gives in its environment.
Display *Server() {
  static Display *dpy = [] {
    Display *d = XOpenDisplay(nullptr);
    if (!d) return d;
    if (const char *dpi = std::getenv("VORN_TEST_DPI")) screens_test::SetResourceDpi(d, std::atoi(dpi));
    if (std::getenv("VORN_TEST_TWO_HEADS"))
      if (!screens_test::EnableSecondHead(d, 1024, 800, 600)) {
        XCloseDisplay(d);
        return static_cast<Display *>(nullptr);
      }
    return d;
  }();
  return dpy;
}

void Start() {
  ASSERT_NE(Server(), nullptr) << "X server could not be prepared";
  EnsureVornInit();
}

void ExpectRect(const TRect &r, int left, int top, int right, int bottom, const char *what) {
  EXPECT_EQ(r.Left, left) << what;
  EXPECT_EQ(r.Top, top) << what;
  EXPECT_EQ(r.Right, right) << what;
  EXPECT_EQ(r.Bottom, bottom) << what;
}

TVornWindow *ShowWindowAt(int left, int top, int width, int height) {
  TVornCreateStruct cs = vorn_test::QuietCreateStruct(float(left), float(top), float(width), float(height));
  TVornWindow *w = VornCreateWindow(&cs);
  VornShowWindow(w, 1);
  PumpFor(300);
  return w;
}

} // namespace

TEST(ScreenScale, IsTheServerResolutionOver96) {
  Start();
  const char *dpi = std::getenv("VORN_TEST_DPI");
  ASSERT_NE(dpi, nullptr);
  EXPECT_FLOAT_EQ(VornGetScreenScale(), std::atoi(dpi) / 96.0f);
}

TEST(PanelScreen, ScreenSizeIsThePrimaryWorkArea) {
  Start();
  screens_test::MapTopPanel(Server(), 1920, 30);
  TPointF size{};
  ASSERT_TRUE(PumpUntil([&] {
    size = VornGetScreenSize();
    return size.Y == 1050.0f;
  })) << "work area height stayed " << size.Y;
  EXPECT_EQ(size.X, 1920.0f);

  EXPECT_EQ(VornGetDisplayInfo(nullptr, 0), 1);
  TVornDisplayInfo info;
  std::memset(&info, 0xAB, sizeof info);
  EXPECT_EQ(VornGetDisplayInfo(&info, 0), 1);
  EXPECT_EQ(info.Primary, 1);
  ExpectRect(info.WorkArea, 0, 30, 1920, 1080, "work area");
  ExpectRect(info.Bounds, 0, 0, 1920, 1080, "bounds");
}

TEST(PanelScreen, EveryPointBelongsToTheOneMonitor) {
  Start();
  const TPoint points[] = {{0, 0}, {1919, 1079}, {960, 10}, {-500, -500}, {5000, 5000}};
  for (const TPoint &p : points) EXPECT_EQ(VornGetDisplayFromPoint(p), 0) << p.X << "," << p.Y;
}

TEST(TwoHeads, DescribesBothMonitors) {
  Start();
  EXPECT_EQ(VornGetDisplayInfo(nullptr, 0), 2);
  TVornDisplayInfo left{}, right{};
  EXPECT_EQ(VornGetDisplayInfo(&left, 0), 2);
  EXPECT_EQ(VornGetDisplayInfo(&right, 1), 2);
  EXPECT_EQ(left.Primary, 1);
  EXPECT_EQ(right.Primary, 0);
  ExpectRect(left.Bounds, 0, 0, 1024, 768, "left bounds");
  ExpectRect(right.Bounds, 1024, 0, 1824, 600, "right bounds");
  // No window manager: the work areas are the whole monitors.
  ExpectRect(left.WorkArea, 0, 0, 1024, 768, "left work area");
  ExpectRect(right.WorkArea, 1024, 0, 1824, 600, "right work area");

  const TPointF size = VornGetScreenSize();
  EXPECT_EQ(size.X, 1024.0f);
  EXPECT_EQ(size.Y, 768.0f);
}

TEST(TwoHeads, PointsGoToTheMonitorShowingThemOrTheNearest) {
  Start();
  const struct {
    TPoint point;
    int32_t monitor;
  } cases[] = {
      {{0, 0}, 0},     {{1023, 767}, 0}, {{1024, 0}, 1},  {{1823, 599}, 1},
      {{1500, 300}, 1}, {{1500, 700}, 1}, {{900, 700}, 0}, {{-50, 100}, 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(VornGetDisplayFromPoint(c.point), c.monitor) << c.point.X << "," << c.point.Y;
}

TEST(TwoHeads, AWindowBelongsToTheMonitorShowingMostOfIt) {
  Start();
  const struct {
    int left, top, width, height;
    int32_t monitor;
  } cases[] = {
      {100, 100, 200, 200, 0},
      {1200, 100, 200, 200, 1},
      {900, 100, 300, 100, 1}, // 124 pixels on the left, 176 on the right
      {950, 100, 100, 100, 0}, // 74 on the left, 26 on the right
  };
  for (const auto &c : cases) {
    TVornWindow *w = ShowWindowAt(c.left, c.top, c.width, c.height);
    EXPECT_EQ(VornGetDisplayFromWindow(w), c.monitor) << c.left << "," << c.top;
    VornDestroyWindow(w);
  }
}
