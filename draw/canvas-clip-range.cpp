// Keeps clip coordinates inside cairo's 24.8 fixed-point range. Beyond about
// ±8388608 device units cairo wraps them around and clips to the wrong area;
// a NaN edge gives arbitrary boxes. Such rectangles are cut, in device space,
// to a box many times larger than any surface, which changes nothing visible.
#include <cmath>
#include <vector>

#include "draw/canvas-private.h"

namespace vorn {

namespace {

constexpr double kDeviceLimit = 4194304.0; // 2^22, half of the fixed range

struct Pt {
  double x, y;
};

bool InRange(cairo_t *cr, double x, double y) {
  cairo_user_to_device(cr, &x, &y);
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kDeviceLimit && std::fabs(y) <= kDeviceLimit;
}

// One step of polygon clipping against the half plane sign * coord <= limit.
std::vector<Pt> ClipEdge(const std::vector<Pt> &in, bool onX, double sign) {
  std::vector<Pt> out;
  const auto value = [&](const Pt &p) { return sign * (onX ? p.x : p.y); };
  const auto inside = [&](const Pt &p) { return value(p) <= kDeviceLimit; };
  for (size_t i = 0; i < in.size(); ++i) {
    const Pt &a = in[i];
    const Pt &b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const double t = (kDeviceLimit - value(a)) / (value(b) - value(a));
      out.push_back(Pt{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
  }
  return out;
}

// Appends the quadrilateral x1y1 -> x2y1 -> x2y2 -> x1y2 (the order of
// cairo_rectangle, so the winding direction is kept) cut to the device box.
void AppendCutQuad(cairo_t *cr, double x1, double y1, double x2, double y2) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  cairo_matrix_t toUser;
  cairo_get_matrix(cr, &toUser);
  if (cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS) return;
  // First bring infinite and huge edges down to the user-space bounds of the
  // device box, so every corner maps to a finite device point.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const Pt corner : {Pt{-kDeviceLimit, -kDeviceLimit}, Pt{kDeviceLimit, -kDeviceLimit},
                          Pt{kDeviceLimit, kDeviceLimit}, Pt{-kDeviceLimit, kDeviceLimit}}) {
    double x = corner.x, y = corner.y;
    cairo_matrix_transform_point(&toUser, &x, &y);
    minX = std::fmin(minX, x), maxX = std::fmax(maxX, x);
    minY = std::fmin(minY, y), maxY = std::fmax(maxY, y);
  }
  const auto clampX = [&](double v) { return std::fmin(std::fmax(v, minX - 1), maxX + 1); };
  const auto clampY = [&](double v) { return std::fmin(std::fmax(v, minY - 1), maxY + 1); };
  x1 = clampX(x1), x2 = clampX(x2), y1 = clampY(y1), y2 = clampY(y2);
  std::vector<Pt> poly = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  for (Pt &p : poly) cairo_user_to_device(cr, &p.x, &p.y);
  poly = ClipEdge(poly, true, 1.0);
  poly = ClipEdge(poly, true, -1.0);
  poly = ClipEdge(poly, false, 1.0);
  poly = ClipEdge(poly, false, -1.0);
  if (poly.size() < 3) return;
  cairo_save(cr); // the path is not part of the saved state, the matrix is
  cairo_identity_matrix(cr);
  cairo_move_to(cr, poly[0].x, poly[0].y);
  for (size_t i = 1; i < poly.size(); ++i) cairo_line_to(cr, poly[i].x, poly[i].y);
  cairo_close_path(cr);
  cairo_restore(cr);
}

bool QuadInRange(cairo_t *cr, double x, double y, double w, double h) {
  return InRange(cr, x, y) && InRange(cr, x + w, y) && InRange(cr, x + w, y + h) && InRange(cr, x, y + h);
}

} // namespace

void AppendClipRect(cairo_t *cr, const TRectF &r) {
  const float w = r.Right - r.Left;
  const float h = r.Bottom - r.Top;
  if (QuadInRange(cr, r.Left, r.Top, w, h))
    cairo_rectangle(cr, r.Left, r.Top, w, h);
  else
    AppendCutQuad(cr, r.Left, r.Top, r.Right, r.Bottom);
}

void ExcludeBand(cairo_t *cr, float x1, float y1, float x2, float y2) {
  const float w = x2 - x1;
  const float h = y2 - y1;
  if (!QuadInRange(cr, x1, y1, w, h)) {
    AppendCutQuad(cr, x1, y1, x2, y2);
    return;
  }
  cairo_move_to(cr, x1, y1);
  cairo_rel_line_to(cr, w, 0);
  cairo_rel_line_to(cr, 0, h);
  cairo_rel_line_to(cr, -w, 0);
  cairo_rel_line_to(cr, 0, -h);
}

} // namespace vorn
