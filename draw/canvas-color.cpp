/*
 * Unpacks 32-bit colours into the four doubles from 0 to 1 that cairo takes, for a context's solid
 * source and for gradient stops alike.
 */
#include "draw/canvas-private.h"

namespace vorn {

namespace {

struct Rgba {
  double r, g, b, a;
};

// 0x80FF0000 gives r 1.0, g and b 0.0, and a 128 / 255, about 0.502.
Rgba ToRgba(TAlphaColor c) {
  return Rgba{((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
              ((c >> 24) & 0xFF) / 255.0};
}

} // namespace

void SetSourceAlphaColor(cairo_t *cr, TAlphaColor color) {
  const Rgba c = ToRgba(color);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void AddColorStops(cairo_pattern_t *pattern, const TVornGradient *stops, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const Rgba c = ToRgba(stops[i].Color);
    cairo_pattern_add_color_stop_rgba(pattern, stops[i].Offset, c.r, c.g, c.b, c.a);
  }
}

} // namespace vorn
