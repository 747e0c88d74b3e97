// The pending path of a context, kept in device space while part of it lies
// far from the target surface, and the cutting of it to the surface.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

#include "draw/canvas-private.h"

namespace vorn {

struct DevicePoint {
  double x, y;
};

// A cubic in device space, as its start, two control points and its end.
struct DeviceCubic {
  DevicePoint p0, p1, p2, p3;
};

// The two halves of a cubic, split at its middle (de Casteljau).
inline void HalveCubic(const DeviceCubic &c, DeviceCubic *left, DeviceCubic *right) {
  const auto mid = [](DevicePoint a, DevicePoint b) { return DevicePoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const DevicePoint a = mid(c.p0, c.p1), b = mid(c.p1, c.p2), d = mid(c.p2, c.p3);
  const DevicePoint e = mid(a, b), f = mid(b, d), m = mid(e, f);
  *left = DeviceCubic{c.p0, a, e, m};
  *right = DeviceCubic{m, f, d, c.p3};
}

enum class PathOp : uint8_t {
  Move,    // one point
  Line,    // one point
  Curve,   // two control points and the end
  Close,   // none
  Rect,    // the four corners of a closed rectangle, a subpath of its own
  Band,    // the same for the open band that returns to its start
  Ellipse, // the start, then three points a cubic; extended by what follows
};

struct RecordedOp {
  PathOp op;
  uint32_t first, count; // its points in PathRecord::points
  float x, y, w, h;      // Rect and Band: the arguments cairo was given
  cairo_matrix_t matrix; // Rect and Band: the matrix they were given under
  bool moved;            // Rect and Band: edges moved in (not what cairo was given)
};

struct PathRecord {
  bool active = false;
  std::vector<RecordedOp> ops;
  std::vector<DevicePoint> points;
  // cairo's rules for the current point: after a close, the next segment
  // starts a new subpath where the closed one started.
  bool hasCurrent = false, needsMove = false;
  DevicePoint start{}, current{};
  // cairo's own current point when the library last changed the path; any
  // other value means something outside the record changed it.
  bool seenHas = false;
  DevicePoint seen{};

  void Clear();
  void AddMove(DevicePoint p);
  void AddLine(DevicePoint p);
  void AddCurve(DevicePoint c1, DevicePoint c2, DevicePoint end);
  void AddClose();
  void AddQuad(PathOp op, const DevicePoint quad[4], DevicePoint startPoint, const float args[4],
               const cairo_matrix_t &m, bool moved);
  void AddEllipse(const std::vector<DevicePoint> &curves);

private:
  void Push(PathOp op, const DevicePoint *p, uint32_t n);
};

// The record of the context's pending path while one is being kept, brought
// up to date with cairo's path if something else changed it; otherwise null.
PathRecord *PendingRecord(cairo_t *cr);

// The closed quadrilateral (x1, y1) (x2, y1) (x2, y2) (x1, y2) in device
// space, corner order as cairo_rectangle's. Where a corner would not be
// finite there, edges beyond the box (infinite ones too) are first brought
// to outside it in user space, which keeps the area inside the box, and the
// answer is true; a NaN edge is passed through, so it adds no area.
bool DeviceQuad(const cairo_matrix_t &m, const DeviceBox &box, double x1, double y1, double x2, double y2,
                DevicePoint quad[4]);

// The ellipse of centre (cx, cy) and half sizes rx, ry under m as cubic
// arcs in device space: the start point, then three points a cubic. The arcs
// are close enough to the ellipse for the tolerance, or for the precision of
// doubles at its size, whichever is coarser.
std::vector<DevicePoint> EllipseCurves(const cairo_matrix_t &m, float cx, float cy, float rx, float ry,
                                       double tolerance);

// --- Walking a record -------------------------------------------------------

// The ops of the subpath that begins at op i end before the answer.
size_t SubpathEnd(const PathRecord &rec, size_t i);
// Whether every point of the ops [begin, end) is finite / lies in the box
// (and no rectangle or band among them had its edges moved).
bool SubpathFinite(const PathRecord &rec, size_t begin, size_t end);
bool SubpathWithin(const PathRecord &rec, size_t begin, size_t end, const DeviceBox &box);

// Gives cairo recorded ops again through the calls that made them, so a
// subpath that is kept whole comes out exactly as it went in, and device
// points through the identity matrix. The matrix in force is saved first and
// brought back at the end.
class Reissuer {
public:
  explicit Reissuer(cairo_t *cr);
  ~Reissuer();
  Reissuer(const Reissuer &) = delete;
  Reissuer &operator=(const Reissuer &) = delete;

  void Op(const PathRecord &rec, const RecordedOp &op);
  void MoveTo(DevicePoint p);
  void LineTo(DevicePoint p);
  void CurveTo(DevicePoint c1, DevicePoint c2, DevicePoint end);
  void Close() { cairo_close_path(cr_); }

private:
  void Identity();
  void Matrix(const cairo_matrix_t &m);

  cairo_t *cr_;
  bool identity_ = false;
};

// Replaces cairo's path by the record for a fill or clip: subpaths within
// keep go again whole, the others are flattened and cut to the box cut.
void ReplaceWithCut(cairo_t *cr, const PathRecord &rec, const DeviceBox &keep, const DeviceBox &cut,
                    double tolerance);

// Strokes the record with the context's settings: subpaths within keep go
// whole, the others in the pieces that lie in the box cut.
void StrokeCut(cairo_t *cr, const PathRecord &rec, const DeviceBox &keep, const DeviceBox &cut);

} // namespace vorn
