#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <cairo.h>

#include "support/harness.h"

// A window of a known colour, mapped on the test's own X connection without
// a window manager, must show up at its place in the capture.
TEST(Screenshot, CoversTheWholeScreenAndShowsWhatIsOnIt) {
  vorn_test::EnsureVornInit();
  Display *dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  const int screen = DefaultScreen(dpy);
  ASSERT_EQ(DefaultDepth(dpy, screen), 24);

  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = 0xFF8000; // red 255, green 128, blue 0
  Window w = XCreateWindow(dpy, RootWindow(dpy, screen), 40, 30, 64, 48, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWBackPixel, &attrs);
  XMapRaised(dpy, w);
  XSync(dpy, False);
  vorn_test::PumpFor(100);

  TVornBitmap shot = VornTakeScreenshot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(shot), DisplayWidth(dpy, screen));
  EXPECT_EQ(cairo_image_surface_get_height(shot), DisplayHeight(dpy, screen));
  EXPECT_EQ(cairo_image_surface_get_format(shot), CAIRO_FORMAT_ARGB32);
  const int stride = cairo_image_surface_get_stride(shot);
  EXPECT_EQ(stride, 4 * cairo_image_surface_get_width(shot));
  const uint8_t *data = cairo_image_surface_get_data(shot);
  auto pixel = [&](int x, int y) { return data + y * stride + x * 4; };
  for (auto [x, y] : {std::pair{40, 30}, {103, 77}, {70, 50}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    const uint8_t *p = pixel(x, y);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 255);
  }
  // Just outside the window: the root's own (black) background, opaque.
  const uint8_t *outside = pixel(104, 78);
  EXPECT_FALSE(outside[0] == 0 && outside[1] == 128 && outside[2] == 255);
  EXPECT_EQ(outside[3], 255);
  cairo_surface_destroy(shot);

  XDestroyWindow(dpy, w);
  XCloseDisplay(dpy);
}
