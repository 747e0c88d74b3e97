// Cutting a recorded path for a stroke. A stroke's ink lies within the pen's
// reach of its path, so everything farther than that from the surface can
// go: each subpath is walked in device space, segments are clipped to the
// surface grown by that reach, and what stays is stroked in pieces. Every
// vertex that stays keeps its join and every piece begins where the path
// enters the box, so the pen lays down the same ink on the surface. A dash
// pattern starts again at each subpath, so each piece is stroked with the
// pattern's offset moved on by the length of path before it, as cairo
// measures it in user space.
#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/canvas-path-record-private.h"

namespace vorn {

namespace {

struct CutOp {
  PathOp op; // Move, Line or Curve
  DevicePoint p[3];
};

struct Piece {
  double length;          // of the subpath before the piece begins, in user units
  std::vector<CutOp> ops; // begins with a Move
  bool closed = false;
};

bool Same(DevicePoint a, DevicePoint b) { return a.x == b.x && a.y == b.y; }

// The part of the segment a-b inside the box, as its end points; false when
// none of it is. Each end outside is moved in to a side of the box in turn:
// it lands exactly on that side, its other coordinate worked out from the
// other end, so that one end a million times farther out than the other
// does not swamp where the segment crosses.
bool ClipSegment(DevicePoint a, DevicePoint b, const DeviceBox &box, DevicePoint *from, DevicePoint *to) {
  enum { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };
  const auto outside = [&box](DevicePoint p) {
    return (p.x < box.x0 ? kLeft : p.x > box.x1 ? kRight : 0) | (p.y < box.y0 ? kAbove : p.y > box.y1 ? kBelow : 0);
  };
  int ca = outside(a), cb = outside(b);
  for (int step = 0; step < 4; ++step) {
    if (!(ca | cb)) {
      *from = a, *to = b;
      return true;
    }
    if (ca & cb) return false;
    const bool moveA = ca != 0;
    DevicePoint &p = moveA ? a : b;
    const DevicePoint q = moveA ? b : a;
    const int c = moveA ? ca : cb;
    if (c & (kLeft | kRight)) {
      const double x = c & kLeft ? box.x0 : box.x1;
      p = DevicePoint{x, q.y + (x - q.x) * (p.y - q.y) / (p.x - q.x)};
    } else {
      const double y = c & kAbove ? box.y0 : box.y1;
      p = DevicePoint{q.x + (y - q.y) * (p.x - q.x) / (p.y - q.y), y};
    }
    (moveA ? ca : cb) = outside(p);
  }
  if (ca | cb) return false;
  *from = a, *to = b;
  return true;
}

// Lengths in user space of device-space vectors and cubics.
class UserLength {
public:
  explicit UserLength(const cairo_matrix_t &toUser) : m_(toUser) {}

  double Of(DevicePoint a, DevicePoint b) const {
    double dx = b.x - a.x, dy = b.y - a.y;
    cairo_matrix_transform_distance(&m_, &dx, &dy);
    return std::hypot(dx, dy);
  }

  double Of(DevicePoint p0, DevicePoint p1, DevicePoint p2, DevicePoint p3) const {
    // The speed along the curve is |B'(t)|; B' is a quadratic in t with
    // these coefficients (user space).
    Vec d0 = User(p1, p0), d1 = User(p2, p1), d2 = User(p3, p2);
    Quad q{d0, d1, d2};
    const double whole = Gauss(q, 0, 1);
    return Refine(q, 0, 1, whole, 24);
  }

private:
  struct Vec {
    double x, y;
  };
  struct Quad {
    Vec d0, d1, d2; // the control polygon's legs
  };

  Vec User(DevicePoint b, DevicePoint a) const {
    double dx = b.x - a.x, dy = b.y - a.y;
    cairo_matrix_transform_distance(&m_, &dx, &dy);
    return Vec{dx, dy};
  }

  static double Speed(const Quad &q, double t) {
    const double u = 1 - t;
    const double x = 3 * (u * u * q.d0.x + 2 * u * t * q.d1.x + t * t * q.d2.x);
    const double y = 3 * (u * u * q.d0.y + 2 * u * t * q.d1.y + t * t * q.d2.y);
    return std::hypot(x, y);
  }

  // Eight-point Gauss-Legendre rule over [a, b].
  static double Gauss(const Quad &q, double a, double b) {
    static const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};
    const double half = (b - a) / 2, mid = (a + b) / 2;
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += w[i] * (Speed(q, mid - half * x[i]) + Speed(q, mid + half * x[i]));
    return sum * half;
  }

  static double Refine(const Quad &q, double a, double b, double whole, int depth) {
    const double mid = (a + b) / 2;
    const double left = Gauss(q, a, mid), right = Gauss(q, mid, b);
    if (depth == 0 || !(std::fabs(left + right - whole) > 1e-12 * (left + right))) return left + right;
    return Refine(q, a, mid, left, depth - 1) + Refine(q, mid, b, right, depth - 1);
  }

  cairo_matrix_t m_;
};

class StrokeCutter {
public:
  StrokeCutter(const DeviceBox &box, const UserLength *lengths) : box_(box), lengths_(lengths) {}

  // Cuts the ops [begin, end) of one subpath; its pieces are added to out.
  void Subpath(const PathRecord &rec, size_t begin, size_t end, std::vector<Piece> &out) {
    pieces_.clear();
    open_ = false;
    length_ = 0;
    firstAtStart_ = false;
    bool closed = false;
    for (size_t i = begin; i < end; ++i) {
      const RecordedOp &op = rec.ops[i];
      const DevicePoint *p = &rec.points[op.first];
      switch (op.op) {
      case PathOp::Move:
        Begin(p[0]);
        break;
      case PathOp::Line:
        Line(current_, p[0]);
        break;
      case PathOp::Curve:
        Curve(current_, p[0], p[1], p[2], kMaxDepth);
        break;
      case PathOp::Close:
        Line(current_, start_);
        closed = true;
        break;
      case PathOp::Rect:
      case PathOp::Band:
        Begin(p[0]);
        for (int k = 1; k < 4; ++k) Line(current_, p[k]);
        Line(current_, p[0]);
        closed = op.op == PathOp::Rect;
        break;
      case PathOp::Ellipse:
        Begin(p[0]);
        for (uint32_t k = 1; k + 2 < op.count; k += 3) Curve(current_, p[k], p[k + 1], p[k + 2], kMaxDepth);
        break;
      }
    }
    if (closed && open_ && firstAtStart_) Join();
    for (Piece &piece : pieces_) out.push_back(std::move(piece));
  }

private:
  // Deep enough to bring a curve from cairo's float range down to a unit.
  static constexpr int kMaxDepth = 160;

  void Begin(DevicePoint p) {
    start_ = current_ = p;
    open_ = false;
  }

  void Start(DevicePoint p, double length) {
    if (pieces_.empty() && length == 0 && Same(p, start_)) firstAtStart_ = true;
    pieces_.push_back(Piece{length, {CutOp{PathOp::Move, {p}}}});
    open_ = true;
  }

  void Emit(const CutOp &op) { pieces_.back().ops.push_back(op); }

  double Length(DevicePoint a, DevicePoint b) const { return lengths_ ? lengths_->Of(a, b) : 0; }

  void Line(DevicePoint a, DevicePoint b) {
    DevicePoint from, to;
    if (!ClipSegment(a, b, box_, &from, &to)) {
      open_ = false;
    } else {
      const bool enters = !Same(from, a);
      if (!open_ || enters) Start(from, length_ + (enters ? Length(a, from) : 0));
      Emit(CutOp{PathOp::Line, {to}});
      if (!Same(to, b)) open_ = false;
    }
    length_ += Length(a, b);
    current_ = b;
  }

  // A piece whose control points all lie in the box goes whole; one that
  // keeps wholly outside goes; the others are halved until they do, or
  // until they are too small to be more than their chord.
  void Curve(DevicePoint p0, DevicePoint p1, DevicePoint p2, DevicePoint p3, int depth) {
    const double minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const double minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    const DeviceBox bounds{minX, minY, maxX, maxY};
    const bool inside = box_.Holds(minX, minY) && box_.Holds(maxX, maxY);
    if (inside || !bounds.Meets(box_)) {
      if (inside) {
        if (!open_) Start(p0, length_);
        Emit(CutOp{PathOp::Curve, {p1, p2, p3}});
      } else {
        open_ = false;
      }
      if (lengths_) length_ += lengths_->Of(p0, p1, p2, p3);
      current_ = p3;
      return;
    }
    if (depth == 0 || std::max(maxX - minX, maxY - minY) < 1) {
      Line(p0, p3);
      return;
    }
    DeviceCubic left, right;
    HalveCubic(DeviceCubic{p0, p1, p2, p3}, &left, &right);
    Curve(left.p0, left.p1, left.p2, left.p3, depth - 1);
    Curve(right.p0, right.p1, right.p2, right.p3, depth - 1);
  }

  // A closed subpath that is cut: the piece that comes back to its start
  // goes on into the piece that left it, so the corner there keeps its join.
  // With a dash pattern the pattern starts again at that corner, which one
  // piece cannot do; there the two stay apart.
  void Join() {
    Piece &last = pieces_.back();
    if (pieces_.size() == 1) {
      last.closed = true; // the whole loop stayed in the box
      return;
    }
    if (lengths_) return;
    Piece &first = pieces_.front();
    last.ops.insert(last.ops.end(), first.ops.begin() + 1, first.ops.end());
    pieces_.erase(pieces_.begin());
  }

  const DeviceBox &box_;
  const UserLength *lengths_; // null for a solid line
  std::vector<Piece> pieces_;
  bool open_ = false, firstAtStart_ = false;
  double length_ = 0;
  DevicePoint start_{}, current_{};
};

void Issue(Reissuer &out, const Piece &piece) {
  for (const CutOp &op : piece.ops) {
    switch (op.op) {
    case PathOp::Move:
      out.MoveTo(op.p[0]);
      break;
    case PathOp::Line:
      out.LineTo(op.p[0]);
      break;
    default:
      out.CurveTo(op.p[0], op.p[1], op.p[2]);
      break;
    }
  }
  if (piece.closed) out.Close();
}

} // namespace

void StrokeCut(cairo_t *cr, const PathRecord &rec, const DeviceBox &keep, const DeviceBox &cut) {
  const int dashCount = cairo_get_dash_count(cr);
  std::vector<double> dashes(size_t(std::max(dashCount, 0)));
  double offset = 0;
  if (dashCount > 0) cairo_get_dash(cr, dashes.data(), &offset);
  cairo_matrix_t toUser;
  cairo_get_matrix(cr, &toUser);
  const bool invertible = cairo_matrix_invert(&toUser) == CAIRO_STATUS_SUCCESS;
  const UserLength lengths(toUser);
  StrokeCutter cutter(cut, dashCount > 0 && invertible ? &lengths : nullptr);

  std::vector<Piece> pieces;
  cairo_new_path(cr);
  {
    // Subpaths that stay near the surface go whole, with the pieces whose
    // pattern starts at the subpath's own start.
    Reissuer out(cr);
    for (size_t i = 0; i < rec.ops.size();) {
      const size_t end = SubpathEnd(rec, i);
      if (SubpathFinite(rec, i, end)) {
        if (SubpathWithin(rec, i, end, keep)) {
          for (size_t k = i; k < end; ++k) out.Op(rec, rec.ops[k]);
        } else {
          cutter.Subpath(rec, i, end, pieces);
        }
      }
      i = end;
    }
    for (const Piece &piece : pieces)
      if (dashCount == 0 || piece.length == 0) Issue(out, piece);
  }
  cairo_stroke(cr);
  if (dashCount == 0) return;
  for (const Piece &piece : pieces) {
    if (piece.length == 0) continue;
    // Out past the range of doubles the phase is no number; any will do there.
    const double phase = offset + piece.length;
    cairo_set_dash(cr, dashes.data(), dashCount, std::isfinite(phase) ? phase : offset);
    {
      Reissuer out(cr);
      Issue(out, piece);
    }
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, dashes.data(), dashCount, offset);
}

} // namespace vorn
