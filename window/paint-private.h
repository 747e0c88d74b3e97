// The road of one paint: clip rectangles to logical units, the paint state
// around the host's callback, and the presentation of a handed-over OpenGL
// texture.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include "window/window-private.h"

namespace vorn {

// Logical to device units and back, with the window's resolution scale.
TRectF ScaleRect(const TVornWindow *window, TRectF rect);
TRectF UnscaleRect(const TVornWindow *window, TRectF rect);

// Whether a resolution scale counts as 1 (within 0.0001).
bool IsUnitScale(float resolution_scale);

void InvalidateWindowRect(TVornWindow *window, TRectF rect);
void PaintWindow(TVornWindow *window, cairo_t *ctx, const TRectF *rects, int32_t count);

// "draw" of the client widget.
gboolean WindowDrawEvent(GtkWidget *widget, cairo_t *ctx, TVornWindow *window);

} // namespace vorn
