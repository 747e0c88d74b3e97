// Window bounds, client size, scales and point conversions at the scale the
// run was started with (GDK_DPI_SCALE, GDK_SCALE), under a window manager.
#include <cmath>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "window/host-window.h"

using namespace vorn_test;

namespace {

// Compares exactly, for bounds that must come back untouched. Measured bounds are compared through
// RectText, which drops digits past the sixth.
bool SameRect(const TRectF &a, const TRectF &b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// The device size the library asks for: logical x scale, rounded up to a
// multiple of the snap factor (3 at 1.5, 1 at 1.0).
int ExpectedDeviceSize(float logical) {
  // At 1.5, 101 gives 151.5, or 50.5 steps of 3, which round up to 51 steps and 153. At 1.0 it
  // stays 101.
  const float rs = EnvResolutionScale();
  const int snap = rs == 1.5f ? 3 : 1;
  return static_cast<int>(std::ceil(logical * rs / snap)) * snap;
}

// GDK sizes do not include the GDK_SCALE factor, so expected values use the resolution scale
// alone.
int NativeWidth(const HostWindow &w) { return gdk_window_get_width(w.NativeGdk()); }
int NativeHeight(const HostWindow &w) { return gdk_window_get_height(w.NativeGdk()); }

// Opens a main window before each test body, so the windows under test are not the main one. It
// outlives them, since they are locals of the test.
class Geometry : public testing::Test {
protected:
  void SetUp() override {
    main_.Create(0, 0, 100, 60);
    ASSERT_TRUE(main_.ShowAndSettle());
  }
  HostWindow main_;
};

TEST_F(Geometry, WindowScaleIsToolkitScaleTimesResolutionScale) {
  // With GDK_SCALE 2 and GDK_DPI_SCALE 1.5, the window scale is 3.
  EXPECT_FLOAT_EQ(VornGetWindowScale(main_.Handle), EnvToolkitScale() * EnvResolutionScale());
}

TEST_F(Geometry, InitialSizeAndMeasuredBounds) {
  HostWindow w;
  w.Create(40, 60, 300, 200);
  ASSERT_TRUE(w.ShowAndSettle());
  const float rs = EnvResolutionScale();
  EXPECT_EQ(NativeWidth(w), static_cast<int>(300 * rs));
  EXPECT_EQ(NativeHeight(w), static_cast<int>(200 * rs));
  int x = 0, y = 0;
  gdk_window_get_position(w.NativeGdk(), &x, &y);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 60);
  TRectF r{};
  VornGetWindowRect(w.Handle, &r);
  // Only the size is divided by the resolution scale; the position is taken as it is. At 1.5 the
  // native width 450 gives 300, so the right edge is 40 + 300 = 340.
  EXPECT_EQ(RectText(r), RectText({40, 60, 340, 260}));
  ASSERT_FALSE(w.BoundsReports.empty());
  EXPECT_EQ(RectText(w.BoundsReports.back()), RectText(r)) << "configure events report the measured bounds";
  TPointF size{};
  VornGetClientSize(w.Handle, &size);
  EXPECT_EQ(size.X, 300);
  EXPECT_EQ(size.Y, 200);
  // The client widget asks for the whole window.
  int cw = 0, ch = 0;
  gtk_widget_get_size_request(w.ClientWidget(), &cw, &ch);
  EXPECT_EQ(cw, NativeWidth(w));
  EXPECT_EQ(ch, NativeHeight(w));
}

TEST_F(Geometry, SetWindowRectReportsTheRequestThenTheMeasurement) {
  // Covers a window the user can resize and one with a fixed size, which must still follow a
  // request from the program.
  for (TVornBorderStyle style : {TVornBorderStyle_Sizeable, TVornBorderStyle_Single}) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    HostWindow w;
    w.Create(30, 30, 200, 150, style);
    ASSERT_TRUE(w.ShowAndSettle());
    // Drops the reports from showing the window, so front() below is the first one caused by the
    // request.
    w.BoundsReports.clear();
    // The fractional corner and odd size make the request differ from the later measurement, so
    // the two kinds of report can be told apart.
    const TRectF request{100.9f, 80.2f, 100.9f + 101, 80.2f + 77};
    VornSetWindowRect(w.Handle, request);
    EXPECT_TRUE(w.BoundsReports.empty()) << "no callback before the configure event";
    TRectF r{};
    VornGetWindowRect(w.Handle, &r);
    EXPECT_TRUE(SameRect(r, request)) << RectText(r);
    TPointF size{};
    VornGetClientSize(w.Handle, &size);
    // The size is a difference of floats such as 201.9 - 100.9, so it may miss 101 by a rounding
    // error.
    EXPECT_FLOAT_EQ(size.X, 101);
    EXPECT_FLOAT_EQ(size.Y, 77);

    ASSERT_TRUE(PumpUntil([&] { return !w.BoundsReports.empty(); }));
    // The first report repeats the request, fractions included, although a configure event
    // triggered it.
    EXPECT_TRUE(SameRect(w.BoundsReports.front(), request)) << RectText(w.BoundsReports.front());

    const int dw = ExpectedDeviceSize(101), dh = ExpectedDeviceSize(77);
    ASSERT_TRUE(PumpUntil([&] { return NativeWidth(w) == dw && NativeHeight(w) == dh; }))
        << NativeWidth(w) << " x " << NativeHeight(w) << ", wanted " << dw << " x " << dh;
    PumpFor(300);
    const float rs = EnvResolutionScale();
    // At 1.5 the device size 153 x 117 converts back to 102 x 78, one more each way than
    // requested; at 1.0 it stays 101 x 77. The corner loses its fraction.
    const TRectF measured{100, 80, 100 + std::ceil(dw / rs), 80 + std::ceil(dh / rs)};
    VornGetWindowRect(w.Handle, &r);
    EXPECT_EQ(RectText(r), RectText(measured));
    ASSERT_GE(w.BoundsReports.size(), 2u);
    EXPECT_EQ(RectText(w.BoundsReports.back()), RectText(measured));
  }
}

TEST_F(Geometry, SetClientSizeReportsAtOnceAndAgainOnConfigure) {
  HostWindow w;
  w.Create(50, 70, 200, 150);
  ASSERT_TRUE(w.ShowAndSettle());
  int x = 0, y = 0;
  // The expected bounds keep the position the window has now, as only the size is being set.
  gdk_window_get_position(w.NativeGdk(), &x, &y);
  w.BoundsReports.clear();
  VornSetClientSize(w.Handle, {150, 90});
  ASSERT_EQ(w.BoundsReports.size(), 1u) << "reported before the call returns";
  const TRectF expected{float(x), float(y), float(x) + 150, float(y) + 90};
  EXPECT_EQ(RectText(w.BoundsReports[0]), RectText(expected));
  ASSERT_TRUE(PumpUntil([&] { return w.BoundsReports.size() >= 2; }));
  // Here the measurement equals the request even at 1.5: 150 x 90 becomes 225 x 135, both
  // multiples of 3, so nothing is rounded.
  EXPECT_EQ(RectText(w.BoundsReports[1]), RectText(expected));
  EXPECT_TRUE(PumpUntil([&] {
    return NativeWidth(w) == ExpectedDeviceSize(150) && NativeHeight(w) == ExpectedDeviceSize(90);
  }));
  gdk_window_get_position(w.NativeGdk(), &x, &y);
  EXPECT_EQ(x, 50) << "the window is not moved";
  EXPECT_EQ(y, 70);
}

TEST_F(Geometry, ClientAndScreenPointsConvert) {
  HostWindow w;
  w.Create(64, 48, 200, 150);
  ASSERT_TRUE(w.ShowAndSettle());
  ASSERT_FALSE(w.BoundsReports.empty());
  const TRectF b = w.BoundsReports.back();
  const float rs = EnvResolutionScale();
  TPointF s = VornClientToScreen(w.Handle, {0, 0});
  EXPECT_EQ(s.X, b.Left);
  EXPECT_EQ(s.Y, b.Top);
  TPointF c = VornScreenToClient(w.Handle, s);
  EXPECT_EQ(c.X, 0);
  EXPECT_EQ(c.Y, 0);
  s = VornClientToScreen(w.Handle, {10, 20});
  // Client offsets are scaled but the window's corner is not: at 1.5, the point (10, 20) lies 15
  // and 30 beyond it.
  EXPECT_FLOAT_EQ(s.X, b.Left + 10 * rs);
  EXPECT_FLOAT_EQ(s.Y, b.Top + 20 * rs);
  c = VornScreenToClient(w.Handle, s);
  EXPECT_FLOAT_EQ(c.X, 10);
  EXPECT_FLOAT_EQ(c.Y, 20);
  // The conversion uses the stored bounds: a pending request moves it at once.
  VornSetWindowRect(w.Handle, {300, 200, 400, 300});
  s = VornClientToScreen(w.Handle, {0, 0});
  EXPECT_EQ(s.X, 300);
  EXPECT_EQ(s.Y, 200);
  // The converted point is where the client widget's corner really is.
  PumpUntil([&] {
    int x = 0, y = 0;
    gdk_window_get_origin(w.NativeGdk(), &x, &y);
    return x == 300 && y == 200;
  });
  // The position is read again after more events, so a window that reached the spot and then moved
  // away still fails.
  PumpFor(200);
  int ox = 0, oy = 0;
  gdk_window_get_origin(w.NativeGdk(), &ox, &oy);
  EXPECT_EQ(ox, 300);
  EXPECT_EQ(oy, 200);
}

} // namespace
