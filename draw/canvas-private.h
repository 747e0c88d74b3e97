// Internal operations shared by the canvas exports and bitmap drawing.
#pragma once

#include <cairo.h>

#include "api/vorn.h"

namespace vorn {

// Installs a straight-alpha 0xAARRGGBB colour as the context's source.
void SetSourceAlphaColor(cairo_t *cr, TAlphaColor color);

// Adds Count stops in array order; nothing (and Stops unread) when Count <= 0.
void AddColorStops(cairo_pattern_t *pattern, const TVornGradient *stops, int32_t count);

// Appends the closed rectangle of r, its sizes taken in single precision.
void AppendRect(cairo_t *cr, const TRectF &r);

// Appends the rectangle of r for a clip. Coordinates that would leave cairo's
// fixed-point range in device space (or are not numbers) never reach cairo:
// the rectangle is cut to a device box far larger than any surface, and a
// rectangle with a NaN edge adds no area.
void AppendClipRect(cairo_t *cr, const TRectF &r);

// Appends a path-point array; never reads an entry at or past count.
void AddPathPoints(cairo_t *cr, const TVornPathPoint *points, int32_t count);

// Appends the open band (x1, y1)-(x2, y2) that returns to its start, kept in
// range as AppendClipRect does.
void ExcludeBand(cairo_t *cr, float x1, float y1, float x2, float y2);

} // namespace vorn
