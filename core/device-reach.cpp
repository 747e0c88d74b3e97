// The reach of a context's target surface in its device space.
#include "core/device-reach.h"

#include <algorithm>
#include <cairo-xlib.h>
#include <cmath>

namespace vorn {

namespace {

// The target's size in pixels, for the surfaces that raster it themselves
// or through the X server; false for the others (PDF, recordings), which
// keep their geometry as it is while it stays in range.
bool PixelSize(cairo_surface_t *s, int *w, int *h) {
  switch (cairo_surface_get_type(s)) {
  case CAIRO_SURFACE_TYPE_IMAGE:
    *w = cairo_image_surface_get_width(s), *h = cairo_image_surface_get_height(s);
    return true;
  case CAIRO_SURFACE_TYPE_XLIB:
    *w = cairo_xlib_surface_get_width(s), *h = cairo_xlib_surface_get_height(s);
    return true;
  default:
    return false;
  }
}

} // namespace

DeviceBox DeviceBox::Within(const DeviceBox &b) const {
  return DeviceBox{std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

DeviceReach ReachOf(cairo_t *cr) {
  cairo_surface_t *target = cairo_get_group_target(cr);
  DeviceReach r{};
  r.sx = r.sy = 1;
  cairo_surface_get_device_offset(target, &r.ox, &r.oy);
  cairo_surface_get_device_scale(target, &r.sx, &r.sy);
  int w = 0, h = 0;
  const bool sized = PixelSize(target, &w, &h);
  if (r.ox == 0 && r.oy == 0 && r.sx == 1 && r.sy == 1) { // a plain surface: its pixels are device units
    r.range = DeviceBox{-kTargetLimit, -kTargetLimit, kTargetLimit, kTargetLimit};
    r.surface = sized ? DeviceBox{0, 0, double(w), double(h)} : r.range;
    r.near = sized ? r.surface.Grown(kNearMargin, kNearMargin).Within(r.range) : r.range;
    return r;
  }
  if (!(r.sx > 0 && r.sy > 0 && std::isfinite(r.sx) && std::isfinite(r.sy) && std::isfinite(r.ox) &&
        std::isfinite(r.oy))) {
    r.sx = r.sy = 1;
    r.ox = r.oy = 0;
  }
  const auto box = [&r](double x0, double y0, double x1, double y1) {
    return DeviceBox{(x0 - r.ox) / r.sx, (y0 - r.oy) / r.sy, (x1 - r.ox) / r.sx, (y1 - r.oy) / r.sy};
  };
  r.range = box(-kTargetLimit, -kTargetLimit, kTargetLimit, kTargetLimit);
  r.surface = sized ? box(0, 0, w, h).Within(r.range) : r.range;
  r.near = r.surface.Grown(kNearMargin / r.sx, kNearMargin / r.sy).Within(r.range);
  return r;
}

} // namespace vorn
