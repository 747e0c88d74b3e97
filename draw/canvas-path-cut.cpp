// Cutting a recorded path for a fill or clip to a box around the surface.
// Every subpath that reaches out of the box is flattened to a polygon in
// device space and clipped against the box one side at a time; clipping
// against a convex box leaves the winding number of every point inside the
// box as it was, so the fill and clip areas there do not change under either
// fill rule. The box reaches well past the surface, so the new edges along
// its sides never show.
#include <algorithm>
#include <cmath>

#include "draw/canvas-path-record-private.h"

namespace vorn {

namespace {

using Polygon = std::vector<DevicePoint>;

// One step of polygon clipping against the half plane sign * coord <= limit.
// A crossing lies exactly on the limit, its other coordinate taken from the
// vertex inside: from the far one, a vertex at 1e38 would swamp it.
Polygon ClipEdge(const Polygon &in, bool onX, double sign, double limit) {
  Polygon out;
  const auto value = [&](const DevicePoint &p) { return sign * (onX ? p.x : p.y); };
  const auto inside = [&](const DevicePoint &p) { return value(p) <= limit; };
  for (size_t i = 0; i < in.size(); ++i) {
    const DevicePoint &a = in[i];
    const DevicePoint &b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    if (inside(a) != inside(b)) {
      const DevicePoint &near = inside(a) ? a : b, &far = inside(a) ? b : a;
      const double t = (limit - value(near)) / (value(far) - value(near));
      if (onX)
        out.push_back(DevicePoint{sign * limit, near.y + t * (far.y - near.y)});
      else
        out.push_back(DevicePoint{near.x + t * (far.x - near.x), sign * limit});
    }
  }
  return out;
}

Polygon CutToBox(const Polygon &poly, const DeviceBox &box) {
  Polygon cut = ClipEdge(poly, true, 1.0, box.x1);
  cut = ClipEdge(cut, true, -1.0, -box.x0);
  cut = ClipEdge(cut, false, 1.0, box.y1);
  return ClipEdge(cut, false, -1.0, -box.y0);
}

// Flattens cubics into a polygon. Only what can reach the box is refined: a
// piece whose control points all lie on one side outside the box becomes its
// chord, which winds around no point of the box any differently (the curve
// and the chord both stay within the control points' bounding box).
class Flattener {
public:
  Flattener(const DeviceBox &box, double tolerance, Polygon &out) : box_(box), tolerance_(tolerance), out_(out) {}

  void Curve(DevicePoint p0, DevicePoint p1, DevicePoint p2, DevicePoint p3) {
    // Doubles locate a curve only to a small fraction of its size; finer
    // steps than that would split rounding noise without end.
    double size = 0;
    for (const DevicePoint &p : {p0, p1, p2, p3}) size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
    Split(p0, p1, p2, p3, std::max(tolerance_, size * 0x1p-44), kMaxDepth);
  }

private:
  // The deviation of a cubic from its chord shrinks fourfold with each halving,
  // so this depth reaches the precision bound above from any size.
  static constexpr int kMaxDepth = 32;

  void Split(DevicePoint p0, DevicePoint p1, DevicePoint p2, DevicePoint p3, double tolerance, int depth) {
    const double minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const double minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    const bool outside = maxX < box_.x0 || minX > box_.x1 || maxY < box_.y0 || minY > box_.y1;
    // The curve strays from its chord by at most 3/4 of the control points'
    // distance from the chord's thirds.
    const auto off = [](DevicePoint c, DevicePoint a, DevicePoint b, double t) {
      const double dx = c.x - (a.x + t * (b.x - a.x)), dy = c.y - (a.y + t * (b.y - a.y));
      return std::sqrt(dx * dx + dy * dy);
    };
    const double deviation = 0.75 * std::max(off(p1, p0, p3, 1.0 / 3), off(p2, p0, p3, 2.0 / 3));
    if (outside || deviation <= tolerance || depth == 0) {
      out_.push_back(p3);
      return;
    }
    DeviceCubic left, right;
    HalveCubic(DeviceCubic{p0, p1, p2, p3}, &left, &right);
    Split(left.p0, left.p1, left.p2, left.p3, tolerance, depth - 1);
    Split(right.p0, right.p1, right.p2, right.p3, tolerance, depth - 1);
  }

  const DeviceBox &box_;
  double tolerance_;
  Polygon &out_;
};

// The subpath's outline as a polygon; false when a coordinate is not finite.
bool Outline(const PathRecord &rec, size_t begin, size_t end, Flattener &flat, Polygon &poly) {
  if (!SubpathFinite(rec, begin, end)) return false;
  for (size_t i = begin; i < end; ++i) {
    const RecordedOp &op = rec.ops[i];
    const DevicePoint *p = &rec.points[op.first];
    switch (op.op) {
    case PathOp::Move:
    case PathOp::Line:
      poly.push_back(p[0]);
      break;
    case PathOp::Curve:
      if (poly.empty()) poly.push_back(p[0]);
      flat.Curve(poly.back(), p[0], p[1], p[2]);
      break;
    case PathOp::Close:
      break;
    case PathOp::Rect:
    case PathOp::Band:
      poly.insert(poly.end(), p, p + 4);
      break;
    case PathOp::Ellipse:
      poly.push_back(p[0]);
      for (uint32_t k = 1; k + 2 < op.count; k += 3) flat.Curve(poly.back(), p[k], p[k + 1], p[k + 2]);
      break;
    }
  }
  return true;
}

} // namespace

bool DeviceQuad(const cairo_matrix_t &m, const DeviceBox &box, double x1, double y1, double x2, double y2,
                DevicePoint quad[4]) {
  const auto corners = [&](double a1, double b1, double a2, double b2) {
    const double xs[4] = {a1, a2, a2, a1}, ys[4] = {b1, b1, b2, b2};
    bool finite = true;
    for (int i = 0; i < 4; ++i) {
      double x = xs[i], y = ys[i];
      cairo_matrix_transform_point(&m, &x, &y);
      quad[i] = DevicePoint{x, y};
      finite = finite && std::isfinite(x) && std::isfinite(y);
    }
    return finite;
  };
  // Finite corners stay where they are: the cut takes them as they come.
  if (corners(x1, y1, x2, y2)) return false;
  cairo_matrix_t toUser = m;
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2) ||
      cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS)
    return false; // a NaN edge: the quad adds no area
  // The user-space bounds of the box; an edge beyond them (an infinite one,
  // or one whose corners leave double range) moves to outside them, which
  // keeps the area inside the box. Outside by more than the bounds' own
  // rounding: under a matrix that moves the box far from the origin they
  // are known only to a few units in 2^40 of their size.
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const DevicePoint corner : {DevicePoint{box.x0, box.y0}, DevicePoint{box.x1, box.y0},
                                   DevicePoint{box.x1, box.y1}, DevicePoint{box.x0, box.y1}}) {
    double x = corner.x, y = corner.y;
    cairo_matrix_transform_point(&toUser, &x, &y);
    minX = std::fmin(minX, x), maxX = std::fmax(maxX, x);
    minY = std::fmin(minY, y), maxY = std::fmax(maxY, y);
  }
  const double ex = std::fmax(1.0, std::fmax(std::fabs(minX), std::fabs(maxX)) * 0x1p-40);
  const double ey = std::fmax(1.0, std::fmax(std::fabs(minY), std::fabs(maxY)) * 0x1p-40);
  const auto clampX = [&](double v) { return std::fmin(std::fmax(v, minX - ex), maxX + ex); };
  const auto clampY = [&](double v) { return std::fmin(std::fmax(v, minY - ey), maxY + ey); };
  corners(clampX(x1), clampY(y1), clampX(x2), clampY(y2));
  return true;
}

std::vector<DevicePoint> EllipseCurves(const cairo_matrix_t &m, float cx, float cy, float rx, float ry,
                                       double tolerance) {
  // A bound of the ellipse's radius in device space.
  const double radius = std::hypot(m.xx * rx, m.yx * rx) + std::hypot(m.xy * ry, m.yy * ry);
  // A cubic arc of angle a strays from its circle by about 2/27 (a/4)^6 of
  // the radius; aim for the tolerance, or the precision of doubles at that
  // radius when it is coarser.
  const double error = std::max(tolerance, radius * 0x1p-44);
  double n = std::ceil(2 * M_PI / (4 * std::pow(13.5 * error / radius, 1.0 / 6)));
  if (!(n >= 4)) n = 4; // also when the size is not a number
  if (n > 1024) n = 1024;
  const int segments = int(n);
  const double step = 2 * M_PI / segments;
  const double k = 4.0 / 3.0 * std::tan(step / 4); // control arm of a unit arc
  const auto at = [&](double u, double v) {
    double x = cx + rx * u, y = cy + ry * v;
    cairo_matrix_transform_point(&m, &x, &y);
    return DevicePoint{x, y};
  };
  std::vector<DevicePoint> curves;
  curves.reserve(1 + 3 * size_t(segments));
  curves.push_back(at(1, 0));
  for (int i = 0; i < segments; ++i) {
    const double c0 = std::cos(i * step), s0 = std::sin(i * step);
    const double c1 = std::cos((i + 1) * step), s1 = std::sin((i + 1) * step);
    curves.push_back(at(c0 - k * s0, s0 + k * c0));
    curves.push_back(at(c1 + k * s1, s1 - k * c1));
    curves.push_back(i + 1 == segments ? curves.front() : at(c1, s1));
  }
  return curves;
}

void ReplaceWithCut(cairo_t *cr, const PathRecord &rec, const DeviceBox &keep, const DeviceBox &cut,
                    double tolerance) {
  cairo_new_path(cr);
  Reissuer out(cr);
  Polygon poly;
  Flattener flat(cut, tolerance, poly);
  for (size_t i = 0; i < rec.ops.size();) {
    const size_t end = SubpathEnd(rec, i);
    if (SubpathWithin(rec, i, end, keep)) {
      for (size_t k = i; k < end; ++k) out.Op(rec, rec.ops[k]);
    } else {
      poly.clear();
      if (Outline(rec, i, end, flat, poly)) { // lines alone cut to no area
        poly = CutToBox(poly, cut);
        if (poly.size() >= 3) {
          out.MoveTo(poly[0]);
          for (size_t k = 1; k < poly.size(); ++k) out.LineTo(poly[k]);
          out.Close();
        }
      }
    }
    i = end;
  }
}

} // namespace vorn
