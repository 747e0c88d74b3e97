// Internal interface of the text layout module: the shared measuring
// context, the library's own font map and the pixel-to-Pango-unit rule.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <pango/pangocairo.h>

#include "api/vorn.h"

namespace vorn {

// The off-screen context every layout is created on. Made on first call,
// together with FontMap, and kept for the life of the process.
cairo_t *GetMeasureContext();

// The library's own PangoCairo font map, installed as the thread's default
// font map by GetMeasureContext; null until then.
extern PangoFontMap *FontMap;

// Pixels to Pango units: the single-precision product v * 1024 rounded to
// the nearest integer, halves to even. Values beyond the 32-bit range
// saturate at its ends; NaN gives 0.
int32_t PangoUnits(float v);

// The logical extents of the layout in whole pixels, layout space.
TRectF TextLayoutRect(PangoLayout *layout);

} // namespace vorn
