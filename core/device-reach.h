// Where a cairo context can draw, in its device space (user space after the
// context's matrix, before the target surface's own device offset and scale).
// Drawing and text both keep what they hand cairo inside these bounds.
#pragma once

#include <cairo.h>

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

// An axis-aligned box of device space.
struct DeviceBox {
  double x0, y0, x1, y1;

  bool Holds(double x, double y) const { // false for NaN
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
  }
  // Grown by d on every side (d >= 0).
  DeviceBox Grown(double dx, double dy) const { return DeviceBox{x0 - dx, y0 - dy, x1 + dx, y1 + dy}; }
  DeviceBox Within(const DeviceBox &b) const;
  bool Meets(const DeviceBox &b) const { return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1; }
};

// The reach of the surface a context draws on now (its group target).
struct DeviceReach {
  DeviceBox range;   // what cairo can address on the target
  DeviceBox surface; // the target's pixels; the range where they are unknown
  DeviceBox near;    // what geometry may span without being cut
  double sx, sy;     // the target's device scale: its pixels per device unit
  double ox, oy;     // and its device offset

  // Where cut geometry ends: the margin around the surface (in target
  // pixels), and extra device units more.
  DeviceBox Cut(double extra = 0, double margin = kCutMargin) const {
    return surface.Grown(margin / sx + extra, margin / sy + extra).Within(range);
  }
};

DeviceReach ReachOf(cairo_t *cr);

} // namespace vorn
