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

// A box given in target pixels, in device units.
DeviceBox ToDevice(const DeviceFrame &f, double x0, double y0, double x1, double y1) {
  return DeviceBox{(x0 - f.ox) / f.sx, (y0 - f.oy) / f.sy, (x1 - f.ox) / f.sx, (y1 - f.oy) / f.sy};
}

} // namespace

DeviceBox DeviceBox::Within(const DeviceBox &b) const {
  return DeviceBox{std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

DeviceFrame FrameOf(cairo_surface_t *target) {
  DeviceFrame f{};
  f.sx = f.sy = 1;
  cairo_surface_get_device_offset(target, &f.ox, &f.oy);
  cairo_surface_get_device_scale(target, &f.sx, &f.sy);
  if (f.ox == 0 && f.oy == 0 && f.sx == 1 && f.sy == 1) { // a plain surface: its pixels are device units
    f.range = DeviceBox{-kTargetLimit, -kTargetLimit, kTargetLimit, kTargetLimit};
    f.sure = DeviceBox{-kNearMargin, -kNearMargin, kNearMargin, kNearMargin};
    return f;
  }
  if (!(f.sx > 0 && f.sy > 0 && std::isfinite(f.sx) && std::isfinite(f.sy) && std::isfinite(f.ox) &&
        std::isfinite(f.oy))) {
    f.sx = f.sy = 1;
    f.ox = f.oy = 0;
  }
  f.range = ToDevice(f, -kTargetLimit, -kTargetLimit, kTargetLimit, kTargetLimit);
  f.sure = ToDevice(f, -kNearMargin, -kNearMargin, kNearMargin, kNearMargin);
  return f;
}

DeviceReach ReachOf(cairo_surface_t *target, const DeviceFrame &frame) {
  DeviceReach r;
  static_cast<DeviceFrame &>(r) = frame;
  int w = 0, h = 0;
  if (!PixelSize(target, &w, &h)) {
    r.surface = r.near = r.range;
    return r;
  }
  r.surface = ToDevice(frame, 0, 0, w, h).Within(r.range);
  r.near = r.surface.Grown(kNearMargin / r.sx, kNearMargin / r.sy).Within(r.range);
  return r;
}

DeviceReach ReachOf(cairo_t *cr) {
  cairo_surface_t *target = cairo_get_group_target(cr);
  return ReachOf(target, FrameOf(target));
}

} // namespace vorn
