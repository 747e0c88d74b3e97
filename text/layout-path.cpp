// The outline of a layout as path entries, with a size query.
#include <cairo.h>

#include "core/owned.h"
#include "text/textlayout-private.h"

using namespace vorn;

namespace {

TVornPathPoint Entry(TVornPathPointKind kind, const cairo_path_data_t &p) {
  return TVornPathPoint{kind, TPointF{static_cast<float>(p.point.x), static_cast<float>(p.point.y)}};
}

// Converts the path into at most capacity entries; an element whose
// entries do not all fit ends the conversion. Answers the entries written.
int32_t WriteEntries(const cairo_path_t &path, TVornPathPoint *points, int32_t capacity) {
  int32_t n = 0;
  for (int i = 0; i < path.num_data; i += path.data[i].header.length) {
    const cairo_path_data_t *d = &path.data[i];
    switch (d->header.type) {
    case CAIRO_PATH_MOVE_TO:
      if (n + 1 > capacity) return n;
      points[n++] = Entry(TVornPathPointKind_MoveTo, d[1]);
      break;
    case CAIRO_PATH_LINE_TO:
      if (n + 1 > capacity) return n;
      points[n++] = Entry(TVornPathPointKind_LineTo, d[1]);
      break;
    case CAIRO_PATH_CURVE_TO:
      if (n + 3 > capacity) return n;
      points[n++] = Entry(TVornPathPointKind_CurveTo, d[1]);
      points[n++] = Entry(TVornPathPointKind_CurveTo, d[2]);
      points[n++] = Entry(TVornPathPointKind_CurveTo, d[3]);
      break;
    case CAIRO_PATH_CLOSE_PATH:
      if (n + 1 > capacity) return n;
      points[n++] = TVornPathPoint{TVornPathPointKind_Close, TPointF{0.0f, 0.0f}};
      break;
    }
  }
  return n;
}

} // namespace

extern "C" int32_t VornLayoutToPath(TVornTextLayout Layout, TVornPathPoint *Points, int32_t Capacity) {
  CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  CairoPtr cr(cairo_create(surface.get()));
  pango_cairo_layout_path(cr.get(), Layout);
  CairoPathPtr path(cairo_copy_path(cr.get()));
  if (!path || path->status != CAIRO_STATUS_SUCCESS) return 0;
  // The size query answers the number of path data elements, an upper
  // bound of the entries: a move or line is two elements and one entry, a
  // curve four and three, a close one and one.
  if (!Points) return path->num_data;
  return WriteEntries(*path, Points, Capacity);
}
