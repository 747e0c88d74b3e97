// The library in a Wayland session with XWayland (tests/wayland/with-weston.sh),
// driven through the exports as a host drives them:
//   XWayland.*        both DISPLAY and WAYLAND_DISPLAY set, no GDK_BACKEND:
//                     the library runs on the X11 back end through XWayland,
//                     and reports what the X server reports;
//   WaylandToolkit.*  GDK_BACKEND=wayland set by the user, or no X display at
//                     all, on a compositor with or without a seat (the run
//                     says which with VORN_TEST_SEATLESS=1): windows still
//                     open, paint and close, and nothing crashes;
//   NoXDisplay.*      no X display: the parts that need one answer empty.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "support/harness.h"
#include "window/host-window.h"
#include "window/x-server.h"

// Xlib's macros (None, Bool, Status) after the test framework's headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

using namespace vorn_test;

namespace {

bool Seatless() {
  const char *v = getenv("VORN_TEST_SEATLESS");
  return v && strcmp(v, "1") == 0;
}

std::string SizeText(const TRectF &r) {
  return std::to_string(static_cast<int>(r.Right - r.Left)) + "x" + std::to_string(static_cast<int>(r.Bottom - r.Top));
}

// Waits until the library's bounds, its last report to the host and the X
// server agree on the window's size (the compositor's window manager frames
// and sizes the window in a few steps).
bool SizeSettles(HostWindow &w, const XServer &x) {
  return PumpUntil([&] {
    const TRectF server = RectOf(x.Of(XidOf(w)));
    return !w.BoundsReports.empty() && RectText(WindowRect(w)) == RectText(w.BoundsReports.back()) &&
           SizeText(WindowRect(w)) == SizeText(server);
  }, 5000);
}

class XWayland : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(getenv("WAYLAND_DISPLAY"), nullptr) << "run this inside tests/wayland/with-weston.sh";
    ASSERT_NE(getenv("DISPLAY"), nullptr);
    ASSERT_EQ(getenv("GDK_BACKEND"), nullptr) << "the session leaves the choice of back end to the library";
    EnsureVornInit();
    ASSERT_NE(x_.Get(), nullptr);
  }
  XServer x_;
};

TEST_F(XWayland, ToolkitRunsOnTheSessionsXWaylandServer) {
  GdkDisplay *display = gdk_display_get_default();
  ASSERT_TRUE(GDK_IS_X11_DISPLAY(display)) << G_OBJECT_TYPE_NAME(display);
  EXPECT_STREQ(gdk_display_get_name(display), getenv("DISPLAY"));
  // XWayland names its outputs after itself: this X server is weston's
  // XWayland, not some other X server.
  ASSERT_GE(gdk_display_get_n_monitors(display), 1);
  const char *model = gdk_monitor_get_model(gdk_display_get_monitor(display, 0));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(std::string(model).rfind("XWAYLAND", 0), 0u) << model;
}

struct Requested {
  TVornBorderStyle Style;
  float Left, Top, Width, Height;
};

class XWaylandGeometry : public XWayland, public testing::WithParamInterface<Requested> {};

// Weston's window manager chooses the place of a managed window, frames it
// and moves the frame later without telling the client (no ConfigureNotify
// reaches it), so only the size can be held against the X server here; the
// place is checked on a popup window, which no window manager touches.
TEST_P(XWaylandGeometry, WindowGetsTheRequestedSizeAndReportsWhatTheXServerReports) {
  const Requested &p = GetParam();
  HostWindow w;
  w.Create(p.Left, p.Top, p.Width, p.Height, p.Style);
  ASSERT_TRUE(w.ShowAndSettle());
  ASSERT_TRUE(SizeSettles(w, x_)) << "library " << RectText(WindowRect(w)) << ", X server "
                                  << RectText(RectOf(x_.Of(XidOf(w))));
  const ServerGeometry g = x_.Of(XidOf(w));
  EXPECT_EQ(g.W, static_cast<unsigned>(p.Width));
  EXPECT_EQ(g.H, static_cast<unsigned>(p.Height));
  const TRectF r = WindowRect(w);
  EXPECT_EQ(r.Right - r.Left, p.Width);
  EXPECT_EQ(r.Bottom - r.Top, p.Height);
  EXPECT_EQ(RectText(w.BoundsReports.back()), RectText(r)) << "the host is told the bounds it reads";
  TPointF size{};
  VornGetClientSize(w.Handle, &size);
  EXPECT_EQ(size.X, p.Width);
  EXPECT_EQ(size.Y, p.Height);
}

INSTANTIATE_TEST_SUITE_P(Styles, XWaylandGeometry,
                         testing::Values(Requested{TVornBorderStyle_Sizeable, 100, 80, 640, 400},
                                         Requested{TVornBorderStyle_Single, 200, 150, 320, 240},
                                         Requested{TVornBorderStyle_None, 50, 40, 250, 150}));

TEST_F(XWayland, PopupIsWhereTheHostPutItAndReportsIt) {
  HostWindow main;
  main.Create(100, 80, 320, 240);
  ASSERT_TRUE(main.ShowAndSettle());
  HostWindow popup;
  TVornCreateStruct cs = popup.Record(230, 170, 300, 200, TVornBorderStyle_None);
  cs.Popup = 1;
  popup.Create(cs);
  ASSERT_TRUE(popup.ShowAndSettle());
  ASSERT_TRUE(SizeSettles(popup, x_));
  const ServerGeometry g = x_.Of(XidOf(popup));
  EXPECT_EQ(RectText(RectOf(g)), RectText({230, 170, 530, 370})) << "the X server";
  EXPECT_EQ(RectText(WindowRect(popup)), RectText(RectOf(g)));
  EXPECT_EQ(RectText(popup.BoundsReports.back()), RectText(RectOf(g)));
}

TEST_F(XWayland, ClientSizeSetByTheHostIsWhatTheXServerReports) {
  HostWindow w;
  w.Create(100, 80, 640, 400);
  ASSERT_TRUE(w.ShowAndSettle());
  ASSERT_TRUE(SizeSettles(w, x_));
  VornSetClientSize(w.Handle, TPointF{500, 300});
  ASSERT_TRUE(PumpUntil([&] {
    const ServerGeometry g = x_.Of(XidOf(w));
    return g.W == 500 && g.H == 300;
  })) << "the X server has " << RectText(RectOf(x_.Of(XidOf(w))));
  ASSERT_TRUE(SizeSettles(w, x_)) << "library " << RectText(WindowRect(w)) << ", X server "
                                  << RectText(RectOf(x_.Of(XidOf(w))));
  TPointF size{};
  VornGetClientSize(w.Handle, &size);
  EXPECT_EQ(size.X, 500);
  EXPECT_EQ(size.Y, 300);
}

TEST_F(XWayland, PaintReachesTheHostAndTheWindow) {
  HostWindow w;
  w.OnPaint = [](TVornContext ctx, const TRectF *, int32_t) { VornCanvasClear(ctx, 0xFF3366CC); };
  w.Create(100, 80, 320, 240);
  ASSERT_TRUE(w.ShowAndSettle());
  ASSERT_FALSE(w.Paints.empty());
  EXPECT_NE(w.Paints.front().Ctx, nullptr);
  ASSERT_FALSE(w.Paints.front().Rects.empty());
  // What the host drew is what the X server holds for the window.
  ASSERT_TRUE(PumpUntil([&] { return x_.Pixel(XidOf(w), 20, 20) == 0x3366CCu; }))
      << std::hex << x_.Pixel(XidOf(w), 20, 20);
  EXPECT_EQ(x_.Pixel(XidOf(w), 300, 220), 0x3366CCu);
}

TEST_F(XWayland, PointerPositionIsWhatTheXServerReports) {
  HostWindow w;
  w.Create(100, 80, 320, 240);
  ASSERT_TRUE(w.ShowAndSettle());
  const int points[][2] = {{10, 20}, {333, 444}, {1000, 700}, {0, 0}};
  for (const auto &p : points) {
    XTestFakeMotionEvent(x_.Get(), DefaultScreen(x_.Get()), p[0], p[1], CurrentTime);
    XSync(x_.Get(), False);
    int sx = -1, sy = -1;
    ASSERT_TRUE(PumpUntil([&] { return x_.Pointer(&sx, &sy) && sx == p[0] && sy == p[1]; }, 3000))
        << "the X server has the pointer at " << sx << "," << sy;
    TPointF pos{};
    EXPECT_TRUE(PumpUntil([&] {
      pos = VornGetMousePos();
      return pos.X == sx && pos.Y == sy;
    }, 3000)) << "at " << pos.X << "," << pos.Y << ", the X server says " << sx << "," << sy;
  }
}

class WaylandToolkit : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(getenv("WAYLAND_DISPLAY"), nullptr) << "run this inside tests/wayland/with-weston.sh";
    EnsureVornInit();
  }
};

TEST_F(WaylandToolkit, ToolkitRunsOnWayland) {
  if (getenv("DISPLAY")) {
    // An X display was there to be had: the user's GDK_BACKEND chose.
    ASSERT_STREQ(getenv("GDK_BACKEND"), "wayland");
    Display *x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr) << "the session's XWayland server";
    XCloseDisplay(x);
  }
  GdkDisplay *display = gdk_display_get_default();
  EXPECT_TRUE(GDK_IS_WAYLAND_DISPLAY(display)) << G_OBJECT_TYPE_NAME(display);
  // The run says whether the compositor has a seat; make sure it is so.
  EXPECT_EQ(gdk_display_get_default_seat(display) == nullptr, Seatless());
}

TEST_F(WaylandToolkit, PointerPositionWithoutAWindow) {
  const TPointF pos = VornGetMousePos();
  if (Seatless()) {
    EXPECT_EQ(pos.X, 0);
    EXPECT_EQ(pos.Y, 0);
  } else {
    EXPECT_EQ(pos.X, std::floor(pos.X));
    EXPECT_EQ(pos.Y, std::floor(pos.Y));
  }
}

TEST_F(WaylandToolkit, WindowIsCreatedPaintedAndDestroyed) {
  HostWindow w;
  w.OnPaint = [](TVornContext ctx, const TRectF *, int32_t) { VornCanvasClear(ctx, 0xFF3366CC); };
  ASSERT_NE(w.Create(100, 80, 320, 240), nullptr);
  ASSERT_NE(w.Native(), nullptr);
  ASSERT_TRUE(w.ShowAndSettle()) << w.BoundsReports.size() << " bounds reports, " << w.Paints.size()
                                 << " paints";
  EXPECT_NE(w.Paints.front().Ctx, nullptr);
  EXPECT_FALSE(w.Paints.front().Rects.empty());

  const size_t before = w.Paints.size();
  VornInvalidateRect(w.Handle, TRectF{0, 0, 50, 50});
  EXPECT_TRUE(PumpUntil([&] { return w.Paints.size() > before; })) << "no paint after an invalidation";

  const TPointF pos = VornGetMousePos();
  if (Seatless()) {
    EXPECT_EQ(pos.X, 0);
    EXPECT_EQ(pos.Y, 0);
  }

  w.Destroy();
  EXPECT_EQ(w.Native(), nullptr);
  PumpFor(100);
}

TEST(NoXDisplay, PartsThatNeedAnXDisplayAnswerEmpty) {
  ASSERT_EQ(getenv("DISPLAY"), nullptr) << "run this without an X display";
  ASSERT_NE(getenv("WAYLAND_DISPLAY"), nullptr);
  EnsureVornInit();
  ASSERT_TRUE(GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()));
  LogCollector log;
  EXPECT_EQ(VornCreateSharedContext(), 0u);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back(), "Could not connect to X server");
  EXPECT_EQ(VornTakeScreenshot(), nullptr);
}

TEST(NoXDisplay, ScreensAreTheCompositorsOutputs) {
  EnsureVornInit();
  // with-weston.sh gives the compositor one 1024 x 768 output.
  TVornDisplayInfo info{};
  ASSERT_EQ(VornGetDisplayInfo(&info, 0), 1);
  EXPECT_EQ(info.Bounds.Right - info.Bounds.Left, 1024);
  EXPECT_EQ(info.Bounds.Bottom - info.Bounds.Top, 768);
  const TPointF size = VornGetScreenSize();
  EXPECT_EQ(size.X, 1024);
  EXPECT_EQ(size.Y, 768);
}

} // namespace
