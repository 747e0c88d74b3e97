// A window's two scales, its units, its remembered bounds and the
// conversions between client and screen points.
//
// Positions are device pixels; sizes, client points and paint rectangles
// are logical units, device pixels divided by the resolution scale.
#pragma once

#include <gtk/gtk.h>

#include "window/window-private.h"

namespace vorn {

// The toolkit's integer scale factor of the widget, 1 when the toolkit
// does not offer it.
float WidgetScaleFactor(GtkWidget *widget);
// The screen's dots per inch divided by 96, as the toolkit reports them.
float ResolutionScale(GtkWidget *native_window);

// The creation record's size in device pixels, truncated, not snapped.
int32_t DeviceWidth(const TVornWindow *window);
int32_t DeviceHeight(const TVornWindow *window);

// The smallest whole number among 1 to 9 times the scale, or the scale
// rounded to the nearest integer when there is none (0 for scales below
// one half without a whole multiple).
int32_t ComputeSnapFactor(float resolution_scale);
// The window's snap factor, computed on first use and then kept.
int32_t SnapFactor(TVornWindow *window);
// A logical size in device pixels, rounded up to a multiple of the snap
// factor (a snap factor below 1 sizes as 1 does).
int32_t SnapDeviceSize(float logical, float resolution_scale, int32_t snap);

// Bounds in device pixels: the position truncated, the size snapped.
TRect DeviceBounds(TVornWindow *window);
// The requested bounds while a request is pending, else the measured ones.
TRectF WindowBounds(TVornWindow *window);
TPointF ClientSize(TVornWindow *window);

// The menu bar's allocated height, 0 without a bar or below 2 pixels.
int32_t MenuBarHeight(TVornWindow *window);
void SetMenuBar(TVornWindow *window, GtkWidget *bar);

void SetWindowBounds(TVornWindow *window, TRectF bounds);
void SetClientSizeImpl(TVornWindow *window, TPointF size);
TPointF ClientToScreenImpl(TVornWindow *window, TPointF point);
TPointF ScreenToClientImpl(TVornWindow *window, TPointF point);

void NotifyBoundsChanged(TVornWindow *window, TRectF bounds);

// "configure-event" of the native window.
gboolean WindowConfigureEvent(GtkWidget *native_window, GdkEvent *event, TVornWindow *window);

} // namespace vorn
