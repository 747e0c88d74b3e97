// A host's side of a window for the window tests: a creation record whose
// callbacks record what the library reports, and read-backs of the native
// window through the public toolkit interface and the X server.
#pragma once

#include <cstdint>
#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "vorn.h"

namespace vorn_test {

// Pixels read from the screen, row by row (0xRRGGBB).
struct ScreenImage {
  int Width = 0, Height = 0;
  std::vector<uint32_t> Pixels;
  uint32_t At(int x, int y) const { return Pixels[size_t(y) * size_t(Width) + size_t(x)]; }
};

struct HostWindow {
  struct Paint {
    TVornContext Ctx;
    std::vector<TRectF> Rects;
  };

  HostWindow() = default;
  HostWindow(const HostWindow &) = delete;
  HostWindow &operator=(const HostWindow &) = delete;
  ~HostWindow(); // destroys the window when the test has not

  // Fills a creation record with this object as Data and its callbacks.
  TVornCreateStruct Record(float left, float top, float width, float height,
                           TVornBorderStyle style = TVornBorderStyle_Sizeable);
  TVornWindow *Create(const TVornCreateStruct &cs);
  TVornWindow *Create(float left, float top, float width, float height,
                      TVornBorderStyle style = TVornBorderStyle_Sizeable);
  void Destroy();

  // Shows the window and waits until it has been configured and painted.
  bool ShowAndSettle();
  // Invalidates the logical rectangle and waits for the paint it causes.
  bool InvalidateAndWait(TRectF r);
  // One pixel of the client widget on the screen, in X pixels from its
  // top-left corner (0xRRGGBB).
  uint32_t ClientPixel(int x, int y) const;
  // The whole client widget as it is on the screen, in X pixels, read from
  // the X server in one request; empty when it cannot be read.
  ScreenImage ClientImage() const;

  GtkWidget *Native() const;      // the GtkWindow carrying the handle
  GtkWidget *ClientWidget() const; // the drawing area carrying the handle
  GdkWindow *NativeGdk() const { return gtk_widget_get_window(Native()); }

  TVornWindow *Handle = nullptr;
  std::vector<Paint> Paints;
  std::vector<TRectF> BoundsReports;
  int Closes = 0;
  // Called inside the paint callback, after the paint is recorded.
  std::function<void(TVornContext, const TRectF *, int32_t)> OnPaint;
};

// The window's X id (Xlib's Window).
unsigned long XidOf(const HostWindow &w);
// VornGetWindowRect.
TRectF WindowRect(const HostWindow &w);

// The scales the test run was started with (GDK_DPI_SCALE, GDK_SCALE).
float EnvResolutionScale();
float EnvToolkitScale();

// One pixel of the screen in X pixels (0xRRGGBB), read from the X server.
uint32_t ScreenPixel(int x, int y);
// The client widget's top-left corner on the screen, in X pixels.
void ClientOriginOnScreen(const HostWindow &w, int *x, int *y);

// Whether the native window's _NET_WM_STATE lists that atom.
bool HasWmState(GtkWidget *native, const char *atom);

// Asks the window manager to close the window, as its close button does.
void RequestCloseThroughWindowManager(GtkWidget *native);

std::string RectText(const TRectF &r);

// A paint callback that fills the whole paint white.
void FillWhite(TVornContext ctx, const TRectF *rects, int32_t count);

} // namespace vorn_test
