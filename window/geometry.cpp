// Window scales, bounds, client size, menu-bar height and the client/screen
// conversions. All arithmetic on host values is single precision.
#include "window/geometry-private.h"

#include <climits>
#include <cmath>

#include "core/geometry.h"
#include "window/placement-private.h"
#include "window/window-ops-private.h"

namespace vorn {

namespace {

// Float to int32 toward zero; values beyond the range saturate instead of
// being undefined.
int32_t TruncToInt(float v) {
  // NaN fails both comparisons that follow and would reach the cast, which is undefined for it, so
  // it is caught first.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// The smallest integer not below v.
int32_t CeilToInt(float v) { return TruncToInt(std::ceil(v)); }

// Infinity and NaN are not whole, because the difference is then NaN and the comparison fails.
bool IsWhole(float v) {
  long double x = v;
  return std::fabs(x - std::trunc(x)) <= 1e-16L;
}

// The native window's position and size: its toolkit window's once it has
// one, the window widget's until then. An undecorated window's position is
// the one the X server last gave in its events, where there is one: the
// toolkit's own can be a measurement taken while a window manager was
// framing the window.
void NativePosition(TVornWindow *window, int *x, int *y) {
  *x = 0;
  *y = 0;
  if (ServerPlace(window, x, y)) return;
  if (GdkWindow *gw = gtk_widget_get_window(window->GtkWindow))
    gdk_window_get_position(gw, x, y);
  else
    gtk_window_get_position(GTK_WINDOW(window->GtkWindow), x, y);
}

void NativeSize(TVornWindow *window, int *w, int *h) {
  *w = 0;
  *h = 0;
  if (GdkWindow *gw = gtk_widget_get_window(window->GtkWindow)) {
    *w = gdk_window_get_width(gw);
    *h = gdk_window_get_height(gw);
  } else {
    gtk_window_get_size(GTK_WINDOW(window->GtkWindow), w, h);
  }
}

// A fixed-size window follows its size request, a resizable one a resize.
void RequestDeviceSize(TVornWindow *window, int32_t w, int32_t h) {
  if (IsSizeableStyle(WindowBorderStyle(window)))
    gtk_window_resize(GTK_WINDOW(window->GtkWindow), w, h);
  else
    gtk_widget_set_size_request(window->GtkWindow, w, h);
}

} // namespace

// The pointer is tested only after LoadToolkitExtras has run, and a null one gives the neutral
// factor 1.
float WidgetScaleFactor(GtkWidget *widget) {
  LoadToolkitExtras();
  if (!GetScaleFactorProc) return 1.0f;
  return static_cast<float>(GetScaleFactorProc(widget));
}

// 96 dots per inch give 1, 120 give 1.25.
float ResolutionScale(GtkWidget *native_window) {
  GdkScreen *screen = gtk_window_get_screen(GTK_WINDOW(native_window));
  return static_cast<float>(gdk_screen_get_resolution(screen) / 96.0);
}

// Plain truncation, unlike DeviceBounds: a width of 101 at scale 1.25 is 126.25 and gives 126
// here, where snapping gives 130.
int32_t DeviceWidth(const TVornWindow *window) {
  return TruncToInt(window->CreateStruct.Width * window->ResolutionScale);
}

int32_t DeviceHeight(const TVornWindow *window) {
  return TruncToInt(window->CreateStruct.Height * window->ResolutionScale);
}

// The first hit wins, so the factor is the fewest device pixels that make a whole number of
// logical units: 1.5 gives 3 (two units), 1.25 gives 5 (four units). 1.1 has no whole multiple up
// to 9 and falls back to 1.
int32_t ComputeSnapFactor(float scale) {
  if (IsWhole(scale)) return TruncToInt(scale);
  int32_t snap = static_cast<int32_t>(std::nearbyint(scale)); // ties to even
  for (int i = 2; i <= 9; i++) {
    // The product is rounded to single precision, and the search relies on that: 4/3 is not exact
    // as a float, yet three times it rounds to exactly 4.
    float p = static_cast<float>(i) * scale;
    if (IsWhole(p)) return TruncToInt(p);
  }
  return snap;
}

int32_t SnapFactor(TVornWindow *window) {
  // Zero doubles as the mark for "not computed yet", so a factor that really comes out as 0 is
  // worked out again on each call.
  if (window->SnapFactor == 0) window->SnapFactor = ComputeSnapFactor(window->ResolutionScale);
  return window->SnapFactor;
}

int32_t SnapDeviceSize(float logical, float scale, int32_t snap) {
  // Without a usable divisor (a scale below one half with no whole
  // multiple), sizes round up to whole device pixels as with 1.
  if (snap < 1) snap = 1;
  float s = static_cast<float>(snap);
  // Width 101 at scale 1.25 with snap 5: 126.25 / 5 is 25.25, rounded up to 26, times 5 is 130
  // device pixels, or 104 logical units. The product is 64-bit because the rounded quotient may
  // already be INT32_MAX.
  int64_t w = static_cast<int64_t>(CeilToInt((logical * scale) / s)) * snap;
  if (w > INT32_MAX) return INT32_MAX;
  if (w < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(w);
}

// Works from the remembered Bounds, so callers store a new request there before calling.
TRect DeviceBounds(TVornWindow *window) {
  const TRectF &b = window->Bounds;
  int32_t snap = SnapFactor(window);
  int32_t l = TruncToInt(b.Left);
  int32_t t = TruncToInt(b.Top);
  int32_t w = SnapDeviceSize(b.Right - b.Left, window->ResolutionScale, snap);
  int32_t h = SnapDeviceSize(b.Bottom - b.Top, window->ResolutionScale, snap);
  return TRect{l, t, l + w, t + h};
}

// The result mixes units: Left and Top are device pixels, while Right and Bottom add a logical
// size to them. A window at x 200, 130 pixels wide at scale 1.25, gives Left 200 and Right 304;
// only the differences are sizes.
TRectF WindowBounds(TVornWindow *window) {
  if (window->BoundsPending) return window->Bounds;
  int x, y, w, h;
  NativePosition(window, &x, &y);
  NativeSize(window, &w, &h);
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  float rs = window->ResolutionScale;
  return RectF(fx, fy, fx + static_cast<float>(CeilToInt(static_cast<float>(w) / rs)),
               fy + static_cast<float>(CeilToInt(static_cast<float>(h) / rs)));
}

TPointF ClientSize(TVornWindow *window) {
  TRectF r = window->BoundsPending ? window->Bounds : WindowBounds(window);
  return PointF(r.Right - r.Left, r.Bottom - r.Top - static_cast<float>(MenuBarHeight(window)));
}

int32_t MenuBarHeight(TVornWindow *window) {
  if (!window->MenuBar) {
    window->MenuBarHeight = 0;
  } else {
    int h = gtk_widget_get_allocated_height(window->MenuBar);
    // GTK reports a height of 1 for a widget it has not laid out yet, so such a bar takes no
    // space.
    window->MenuBarHeight = h < 2 ? 0 : h;
  }
  return window->MenuBarHeight;
}

void SetMenuBar(TVornWindow *window, GtkWidget *bar) {
  if (window->MenuBar != bar) window->MenuBar = bar;
}

// Bounds keeps the rectangle as asked for, and only the native request is snapped. The host is not
// told here; the next configure event clears BoundsPending and reports it.
void SetWindowBounds(TVornWindow *window, TRectF bounds) {
  window->Bounds = bounds;
  window->BoundsPending = true;
  TRect d = DeviceBounds(window);
  int32_t w = d.Right - d.Left, h = d.Bottom - d.Top;
  RequestDeviceSize(window, w, h);
  gtk_window_move(GTK_WINDOW(window->GtkWindow), d.Left, d.Top);
  // GTK applies its resize at a later layout, while this asks the window system directly. Before
  // the window is realized there is no GdkWindow, and the GTK requests alone carry the bounds.
  if (GdkWindow *gw = gtk_widget_get_window(window->GtkWindow)) gdk_window_move_resize(gw, d.Left, d.Top, w, h);
}

void SetClientSizeImpl(TVornWindow *window, TPointF size) {
  int x, y;
  NativePosition(window, &x, &y);
  float fx = static_cast<float>(x), fy = static_cast<float>(y);
  window->Bounds = RectF(fx, fy, fx + size.X, fy + size.Y);
  window->BoundsPending = true;
  TRect d = DeviceBounds(window);
  int32_t w = d.Right - d.Left, h = d.Bottom - d.Top;
  RequestDeviceSize(window, w, h);
  if (GdkWindow *gw = gtk_widget_get_window(window->GtkWindow)) gdk_window_resize(gw, w, h);
  // The host hears the unsnapped size at once, and the pending configure event reports Bounds
  // again. The window is not touched after this call, as the host may destroy it there.
  window->CreateStruct.BoundsChanged(window->CreateStruct.Data, window->Bounds);
}

TPointF ClientToScreenImpl(TVornWindow *window, TPointF p) {
  float rs = window->ResolutionScale;
  // Only the point is scaled; the offset and the window position are already device pixels. With
  // Left 200, no offset and scale 1.25, client x 40 becomes 250.
  float x = static_cast<float>(window->ClientOffsetX) + (p.X * rs + window->Bounds.Left);
  float y = static_cast<float>(MenuBarHeight(window)) +
            (static_cast<float>(window->ClientOffsetY) + (p.Y * rs + window->Bounds.Top));
  return PointF(x, y);
}

TPointF ScreenToClientImpl(TVornWindow *window, TPointF p) {
  float rs = window->ResolutionScale;
  // The inverse of ClientToScreenImpl: the device-pixel terms come off before the division, so 250
  // goes back to 40.
  float x = (p.X - window->Bounds.Left - static_cast<float>(window->ClientOffsetX)) / rs;
  float y = (p.Y - window->Bounds.Top - static_cast<float>(window->ClientOffsetY) -
             static_cast<float>(MenuBarHeight(window))) /
            rs;
  return PointF(x, y);
}

void NotifyBoundsChanged(TVornWindow *window, TRectF bounds) {
  HostCallbackScope scope(window);
  window->CreateStruct.BoundsChanged(window->CreateStruct.Data, bounds);
  // The callback may have destroyed the window, so the scope is asked before any field is read.
  if (scope.WindowGone() || !window->DrawingArea) return;
  int w, h;
  NativeSize(window, &w, &h);
  gtk_widget_set_size_request(window->DrawingArea, w, h - MenuBarHeight(window));
}

gboolean WindowConfigureEvent(GtkWidget *, GdkEvent *, TVornWindow *window) {
  // Both scales are refreshed first, because WindowBounds divides by ResolutionScale.
  window->ScaleFactor = WidgetScaleFactor(window->GtkWindow);
  window->ResolutionScale = ResolutionScale(window->GtkWindow);
  TRectF r;
  if (window->BoundsPending) {
    // The first event after a request answers with the requested rectangle, so a host that asked
    // for width 101 hears 101 and not the snapped 104.
    r = window->Bounds;
    // Cleared before the host is notified: a request it makes inside the callback sets the flag
    // again, and that must survive.
    window->BoundsPending = false;
  } else {
    r = WindowBounds(window);
  }
  window->Bounds = r;
  NotifyBoundsChanged(window, r);
  // FALSE lets GTK's own handling of the event go on.
  return FALSE;
}

} // namespace vorn

using namespace vorn;

extern "C" {

void VornGetWindowRect(TVornWindow *Window, TRectF *Bounds) { *Bounds = WindowBounds(Window); }

void VornSetWindowRect(TVornWindow *Window, TRectF Bounds) { SetWindowBounds(Window, Bounds); }

void VornGetClientSize(TVornWindow *Window, TPointF *Size) { *Size = ClientSize(Window); }

void VornSetClientSize(TVornWindow *Window, TPointF Size) { SetClientSizeImpl(Window, Size); }

float VornGetWindowScale(TVornWindow *Window) { return Window->ScaleFactor * Window->ResolutionScale; }

TPointF VornClientToScreen(TVornWindow *Window, TPointF Point) { return ClientToScreenImpl(Window, Point); }

TPointF VornScreenToClient(TVornWindow *Window, TPointF Point) { return ScreenToClientImpl(Window, Point); }

} // extern "C"
