// The shared measuring context and the library's font map. Both are made
// once and deliberately never released: layouts made on the context may be
// held by the host until the process ends.
#include "text/textlayout-private.h"

namespace vorn {

namespace {
cairo_surface_t *MeasureSurface = nullptr; // only marks that the context exists
cairo_t *MeasureContext = nullptr;
} // namespace

PangoFontMap *FontMap = nullptr;

cairo_t *GetMeasureContext() {
  if (MeasureSurface) return MeasureContext;
  MeasureSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  MeasureContext = cairo_create(MeasureSurface);
  // The context keeps the surface alive; the library's own reference goes.
  cairo_surface_destroy(MeasureSurface);
  FontMap = pango_cairo_font_map_new();
  pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(FontMap));
  return MeasureContext;
}

} // namespace vorn
