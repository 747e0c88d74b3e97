// Bitmap drawing shared with the window paint's read-back step.
#pragma once

#include <cairo.h>

#include "api/vorn.h"

namespace vorn {

// Maps the Src rectangle of the bitmap (bitmap pixels) onto the Dst
// rectangle of the context (user units) and paints it with Opacity. An empty
// or inverted Dst draws nothing and leaves the context untouched; otherwise
// the context's state is restored and its current path is left empty.
void DrawBitmap(cairo_t *ctx, cairo_surface_t *bitmap, TRectF src, TRectF dst, float opacity);

} // namespace vorn
