// Where a cairo context can draw, in its device space (user space after the
// context's matrix, before the target surface's own device offset and scale).
// Drawing and text both keep what they hand cairo inside these bounds.
#pragma once

#include <cairo.h>
#include <cstdint>

namespace vorn {

// cairo keeps paths in 24.8 fixed point, about +-8388608 units on the target
// surface; beyond that it wraps coordinates around, and clipping to such a
// path can crash it. A place is in range when it lies on the target within
// half that reach.
constexpr double kTargetLimit = 4194304.0; // 2^22

// How far from the target geometry may reach before it is cut, in target
// pixels. cairo's own rasteriser draws an edge wrongly once it spans about
// 1.4e5 units both across and down; edges kept within this margin of a
// surface of cairo's largest image size (32767 pixels) span well under that.
constexpr double kNearMargin = 32768.0;

// The margin, in target pixels, that a cut leaves around the target: wide
// enough that nothing placed on the cut lines can show on the surface. A
// stroke's cut lies that far beyond the reach of its pen; the margin there
// is only what antialiasing needs, as every dash kept costs time.
constexpr double kCutMargin = 64.0;
constexpr double kStrokeCutMargin = 4.0;

// Where cairo puts a place given in target pixels: the nearest 1/256 of a
// pixel, as a count of them (places beyond any surface saturate).
inline int64_t FixedOf(double pixels) {
  const double t = pixels * 256.0;
  if (!(t > -0x1p62 && t < 0x1p62)) return t > 0 ? INT64_MAX : INT64_MIN; // NaN too
  int64_t i = int64_t(t); // toward zero, then to the nearest
  const double rest = t - double(i);
  if (rest >= 0.5) ++i;
  else if (rest <= -0.5) --i;
  return i;
}

// Whether such a place lies on a whole pixel.
inline bool OnWholePixel(int64_t fixed) { return (fixed & 255) == 0 && fixed != INT64_MIN && fixed != INT64_MAX; }

// An axis-aligned box of device space.
struct DeviceBox {
  double x0, y0, x1, y1;

  bool Holds(double x, double y) const { // false for NaN
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
  }
  // Grown by dx across and dy down on every side (both 0 or more).
  DeviceBox Grown(double dx, double dy) const { return DeviceBox{x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
  DeviceBox Within(const DeviceBox &b) const;
  bool Meets(const DeviceBox &b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

// What of a target's reach needs no look at its size: its device transform
// and cairo's range.
struct DeviceFrame {
  double sx, sy;   // the target's device scale: its pixels per device unit
  double ox, oy;   // and its device offset
  DeviceBox range; // what cairo can address on the target
  DeviceBox sure;  // near any target: within kNearMargin pixels of its origin
};

// The reach of the surface a context draws on now (its group target).
struct DeviceReach : DeviceFrame {
  DeviceBox surface; // the target's pixels; the range where they are unknown
  DeviceBox near;    // what geometry may span without being cut

  // Where cut geometry ends: the margin around the surface (in target
  // pixels), and extra device units more.
  DeviceBox Cut(double extra = 0, double margin = kCutMargin) const {
    return surface.Grown(margin / sx + extra, margin / sy + extra).Within(range);
  }
};

DeviceFrame FrameOf(cairo_surface_t *target);
DeviceReach ReachOf(cairo_surface_t *target, const DeviceFrame &frame);
DeviceReach ReachOf(cairo_t *cr);
} // namespace vorn
