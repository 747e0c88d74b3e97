// Helpers of the text tests: font records, owned layout handles, image
// surfaces to draw on and a look at the pixels drawn.
#pragma once

#include <cairo.h>
#include <memory>
#include <pango/pangocairo.h>
#include <string>

#include "vorn.h"

namespace vorn_test {

inline TVornFont Font(const char16_t *family, float size, TVornFontWeight weight = TVornFontWeight_Regular,
                      TVornFontSlant slant = TVornFontSlant_Regular, bool underline = false,
                      bool strikeout = false) {
  TVornFont f{};
  f.Family = family;
  f.Size = size;
  f.Weight = weight;
  f.Slant = slant;
  f.Underline = underline ? 1 : 0;
  f.Strikeout = strikeout ? 1 : 0;
  return f;
}

struct LayoutDestroy {
  void operator()(PangoLayout *l) const { VornDestroyTextLayout(l); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDestroy>;

// A left-aligned, unwrapped layout in DejaVu Sans.
inline Layout Plain(const char16_t *text, float size = 16.0f) {
  TVornFont f = Font(u"DejaVu Sans", size);
  return Layout(VornCreateTextLayout(text, &f, 1000.0f, 1000.0f, taLeading, TVornTextTrimming_None, 0));
}

struct SurfaceDestroy {
  void operator()(cairo_surface_t *s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
struct ContextDestroy {
  void operator()(cairo_t *c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextDestroy>;

inline Surface ImageSurface(int w, int h) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
}

// Premultiplied pixel at (x, y), as 0xAARRGGBB.
inline uint32_t Pixel(cairo_surface_t *s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char *row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const uint32_t *>(row)[x];
}

// The bounding box of the pixels with any alpha; empty (w 0) when none.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // x1, y1 exclusive
  int painted = 0;
};
inline Box PaintedBox(cairo_surface_t *s) {
  Box b;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  b.x0 = w;
  b.y0 = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Pixel(s, x, y) >> 24) {
        ++b.painted;
        if (x < b.x0) b.x0 = x;
        if (y < b.y0) b.y0 = y;
        if (x + 1 > b.x1) b.x1 = x + 1;
        if (y + 1 > b.y1) b.y1 = y + 1;
      }
  if (!b.painted) b = Box{};
  return b;
}

// The logical box of the character at a UTF-8 byte index, in pixels.
inline TRectF CharRect(PangoLayout *l, int byte_index) {
  PangoRectangle r;
  pango_layout_index_to_pos(l, byte_index, &r);
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
  }
  return TRectF{r.x / 1024.0f, r.y / 1024.0f, (r.x + r.width) / 1024.0f, (r.y + r.height) / 1024.0f};
}

} // namespace vorn_test
