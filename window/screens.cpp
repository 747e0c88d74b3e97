// Screens and monitors: the screen's scale, the primary monitor's usable
// size, and the description and lookup of monitors. Every answer is read
// from the toolkit's default screen at the moment of the call.
#include <gtk/gtk.h>

#include "api/vorn.h"
#include "window/window-private.h"

// The screen-level monitor calls answer in the toolkit's own numbering of
// monitors, which is the numbering the host works with.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace {

TRect ToRect(const GdkRectangle &r) {
  return TRect{r.x, r.y, r.x + r.width, r.y + r.height};
}

} // namespace

extern "C" float VornGetScreenScale(void) {
  GdkScreen *screen = gdk_screen_get_default();
  if (!screen) return static_cast<float>(-1.0 / 96.0);
  return static_cast<float>(gdk_screen_get_resolution(screen) / 96.0);
}

extern "C" TPointF VornGetScreenSize(void) {
  GdkScreen *screen = gdk_screen_get_default();
  if (!screen) return TPointF{0.0f, 0.0f};
  GdkRectangle area{};
  gdk_screen_get_monitor_workarea(screen, gdk_screen_get_primary_monitor(screen), &area);
  return TPointF{static_cast<float>(area.width), static_cast<float>(area.height)};
}

extern "C" int32_t VornGetDisplayInfo(TVornDisplayInfo *Info, int32_t Index) {
  GdkScreen *screen = gdk_screen_get_default();
  if (!screen) return 0;
  const int32_t count = gdk_screen_get_n_monitors(screen);
  if (Info) {
    Info->Primary = gdk_screen_get_primary_monitor(screen) == Index ? 1 : 0;
    GdkRectangle area{};
    gdk_screen_get_monitor_workarea(screen, Index, &area);
    Info->WorkArea = ToRect(area);
    // Bounds is the monitor's whole area, panels and docks included.
    GdkRectangle geometry{};
    gdk_screen_get_monitor_geometry(screen, Index, &geometry);
    Info->Bounds = ToRect(geometry);
  }
  return count;
}

extern "C" int32_t VornGetDisplayFromWindow(TVornWindow *Window) {
  GdkScreen *screen = gdk_screen_get_default();
  if (!screen || !Window || !Window->GtkWindow) return 0;
  GdkWindow *native = gtk_widget_get_window(Window->GtkWindow);
  if (!native) return 0;
  return gdk_screen_get_monitor_at_window(screen, native);
}

extern "C" int32_t VornGetDisplayFromPoint(TPoint Point) {
  GdkScreen *screen = gdk_screen_get_default();
  if (!screen) return 0;
  return gdk_screen_get_monitor_at_point(screen, Point.X, Point.Y);
}

G_GNUC_END_IGNORE_DEPRECATIONS
