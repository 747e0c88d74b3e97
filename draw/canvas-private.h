// Internal operations shared by the canvas exports and bitmap drawing.
#pragma once

#include <cairo.h>
#include <cmath>

#include "api/vorn.h"

namespace vorn {

// Installs a straight-alpha 0xAARRGGBB colour as the context's source.
void SetSourceAlphaColor(cairo_t *cr, TAlphaColor color);

// Adds Count stops in array order; nothing (and Stops unread) when Count <= 0.
void AddColorStops(cairo_pattern_t *pattern, const TVornGradient *stops, int32_t count);

// The range rule for every coordinate the library adds to a path. cairo keeps
// a path in 24.8 fixed point, about +-8388608 units on the target surface;
// beyond that it wraps coordinates around, and clipping to such a path can
// crash it. A coordinate is in range when its place on the target (after the
// matrix and the surface's own device offset and scale) lies within half that
// reach.
constexpr double kTargetLimit = 4194304.0; // 2^22

// The part of device space (after the matrix only) that is in range: the
// target's device scale and offset, and the bounds they give.
struct DeviceBox {
  double sx, sy, ox, oy;
  double x0, y0, x1, y1;
  bool Holds(double x, double y) const { // false for NaN
    return std::fabs(x * sx + ox) <= kTargetLimit && std::fabs(y * sy + oy) <= kTargetLimit;
  }
};

// The box for the surface the context draws on now.
DeviceBox TargetBox(cairo_t *cr);

struct PathRecord;

// Adds to a context's current path. While every coordinate is in range the
// calls go to cairo exactly as given and nothing else happens. From the first
// coordinate that is not, the pending path is also recorded in device space at
// full precision (seeded from cairo's exact path so far) until it is filled,
// clipped or dropped; CutPendingPath then hands cairo that record cut to the
// box. One builder serves one operation: it reads the matrix once.
class PathBuilder {
public:
  explicit PathBuilder(cairo_t *cr);
  ~PathBuilder();
  PathBuilder(const PathBuilder &) = delete;
  PathBuilder &operator=(const PathBuilder &) = delete;

  void MoveTo(double x, double y) {
    if (Plain(x, y))
      cairo_move_to(cr_, x, y);
    else
      RecordMoveTo(x, y);
  }
  void LineTo(double x, double y) {
    if (Plain(x, y))
      cairo_line_to(cr_, x, y);
    else
      RecordLineTo(x, y);
  }
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (Plain(x1, y1) && Plain(x2, y2) && Plain(x3, y3))
      cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
    else
      RecordCurveTo(x1, y1, x2, y2, x3, y3);
  }
  void ClosePath();
  // cairo_rectangle (Left, Top, Right - Left, Bottom - Top), the sizes taken
  // in single precision. Out of range, the area is that of the four edges
  // themselves: infinite edges reach as far as the box, a NaN edge adds none.
  void Rectangle(const TRectF &r);
  // The open band (x1, y1)-(x2, y2) that returns to its start, drawn with
  // relative lines of single-precision sizes; out of range, as Rectangle.
  void Band(float x1, float y1, float x2, float y2);
  // The ellipse of centre (cx, cy) and half sizes rx, ry: one subpath from
  // angle 0 to 2 pi. The values must be finite and the half sizes non-zero.
  void Ellipse(float cx, float cy, float rx, float ry);

private:
  // Nothing is being recorded and the user point lands in the box.
  bool Plain(double x, double y) const {
    if (record_) return false;
    const double dx = m_.xx * x + m_.xy * y + m_.x0;
    const double dy = m_.yx * x + m_.yy * y + m_.y0;
    return box_.Holds(dx, dy);
  }
  void RecordMoveTo(double x, double y);
  void RecordLineTo(double x, double y);
  void RecordCurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  PathRecord *Record(); // starts the record on first use; null if it cannot

  cairo_t *cr_;
  PathRecord *record_;
  cairo_matrix_t m_;
  DeviceBox box_;
};

// Before cairo fills or clips the pending path (or tests a point against it).
// A path that never left the range is not touched; a recorded one replaces
// cairo's copy: subpaths that lie wholly in range are given again through
// the calls that made them, every other one is flattened and cut to the box
// (which keeps the winding of every point inside it), and a subpath with a
// coordinate that is not finite adds no area.
void CutPendingPath(cairo_t *cr);

// After cairo drops the pending path without CutPendingPath (a stroke, a new
// path).
void ForgetPendingPath(cairo_t *cr);

// Appends the closed rectangle of r (PathBuilder::Rectangle).
void AppendRect(cairo_t *cr, const TRectF &r);

// Appends a path-point array; never reads an entry at or past count.
void AddPathPoints(cairo_t *cr, const TVornPathPoint *points, int32_t count);

} // namespace vorn
