// Internal operations shared by the canvas exports and bitmap drawing.
#pragma once

#include <cairo.h>
#include <cmath>

#include "api/vorn.h"
#include "core/device-reach.h"

namespace vorn {

// Installs a straight-alpha 0xAARRGGBB colour as the context's source.
void SetSourceAlphaColor(cairo_t *cr, TAlphaColor color);

// Adds Count stops in array order; nothing (and Stops unread) when Count <= 0.
void AddColorStops(cairo_pattern_t *pattern, const TVornGradient *stops, int32_t count);

struct PathRecord;

// What a path handed to a clip is made of, as far as the library built it
// from rectangles and bands alone (known): whether every edge runs along an
// axis of the target, whether a corner lies off its pixel grid, and how many
// rectangles and bands there are.
struct ClipShape {
  bool known = true;
  bool rectilinear = true;
  bool offGrid = false;
  int quads = 0;
};

// Adds to a context's current path. While every coordinate lands near the
// target surface (DeviceReach::near) the calls go to cairo exactly as given
// and nothing else happens. From the first coordinate that does not, the
// pending path is also recorded in device space at full precision (seeded
// from cairo's exact path so far) until it is filled, stroked, clipped or
// dropped; those operations then hand cairo the record cut to the surface.
// One builder serves one operation: it reads the matrix once.
class PathBuilder {
public:
  // For a clip (shape given, and filled in), rectangles and bands whose
  // edges stay horizontal and vertical on the surface count as near wherever
  // they lie in range: cairo clips to them as boxes and rasterises no edge of
  // theirs.
  explicit PathBuilder(cairo_t *cr, ClipShape *shape = nullptr);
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
  // in single precision. Far off, the area is that of the four edges
  // themselves: infinite edges reach as far as cairo's range, a NaN edge adds
  // none.
  void Rectangle(const TRectF &r);
  // The open band (x1, y1)-(x2, y2) that returns to its start, drawn with
  // relative lines of single-precision sizes; out of range, as Rectangle.
  void Band(float x1, float y1, float x2, float y2);
  // The ellipse of centre (cx, cy) and half sizes rx, ry: one subpath from
  // angle 0 to 2 pi. The values must be finite and the half sizes non-zero.
  void Ellipse(float cx, float cy, float rx, float ry);

private:
  // Nothing is being recorded and the user point lands near the surface.
  bool Plain(double x, double y) const {
    if (record_) return false;
    const double dx = m_.xx * x + m_.xy * y + m_.x0;
    const double dy = m_.yx * x + m_.yy * y + m_.y0;
    return frame_.sure.Holds(dx, dy) || Near().Holds(dx, dy);
  }
  // The target's near box, looked up on first use.
  const DeviceBox &Near() const;
  // The same for the corners of a rectangle or band from (x, y) to (farX,
  // farY), which are noted in the clip shape.
  bool QuadPlain(double x, double y, double farX, double farY);
  void RecordMoveTo(double x, double y);
  void RecordLineTo(double x, double y);
  void RecordCurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  PathRecord *Record(); // starts the record on first use; null if it cannot

  cairo_t *cr_;
  PathRecord *record_;
  cairo_matrix_t m_;
  cairo_surface_t *target_;
  DeviceFrame frame_;
  mutable DeviceBox near_{};
  mutable bool nearKnown_ = false;
  ClipShape *shape_;
};

// Before cairo fills the pending path. A path that stayed near the surface is
// not touched; a recorded one replaces cairo's copy: subpaths that stay near
// the surface are given again through the calls that made them, every other
// one is flattened and cut to a margin around the surface (which keeps the
// winding of every point on it), and a subpath with a coordinate that is not
// finite adds no area. True when the path was replaced.
bool CutPendingPath(cairo_t *cr);

// The same for a point test at (x, y) of device space: far subpaths are cut
// to a margin around that point instead.
void CutPendingPathAround(cairo_t *cr, double x, double y);

// Clips to the pending path, cut as for a fill, and consumes it. The clip is
// left in a form that cairo can composite every later drawing through. The
// shape, where given, is what PathBuilder noted of the path.
void ClipToPendingPath(cairo_t *cr, const ClipShape *shape = nullptr);

// Strokes the pending path with the context's source and stroke settings
// and consumes it. A recorded path is cut first: what lies so far off that
// the pen cannot reach the surface is left out, and the dash pattern of
// every piece kept starts where the whole stroke would have it.
void StrokePendingPath(cairo_t *cr);

// After cairo drops the pending path without one of the above (a new path).
void ForgetPendingPath(cairo_t *cr);

// Appends the closed rectangle of r (PathBuilder::Rectangle), for a clip
// when the shape is given.
void AppendRect(cairo_t *cr, const TRectF &r, ClipShape *shape = nullptr);

// Appends a path-point array; never reads an entry at or past count.
void AddPathPoints(cairo_t *cr, const TVornPathPoint *points, int32_t count);

} // namespace vorn
