// The pending path of a context in device space, kept from the moment a
// coordinate lands far from the target surface until the path is consumed.
// The record hangs on the cairo context as user data, so it lives and dies
// with it; a path that stays near the surface never makes one and costs one
// look-up an operation.
#include <cmath>

#include "core/owned.h"
#include "draw/canvas-path-record-private.h"

namespace vorn {

namespace {

const cairo_user_data_key_t kRecordKey{};

void DestroyRecord(void *p) { delete static_cast<PathRecord *>(p); }

PathRecord *Lookup(cairo_t *cr) { return static_cast<PathRecord *>(cairo_get_user_data(cr, &kRecordKey)); }

// cairo's current point in device space, exactly as cairo holds it.
DevicePoint CairoCurrentPoint(cairo_t *cr, bool *has) {
  DevicePoint p{0, 0};
  cairo_save(cr);
  cairo_identity_matrix(cr);
  *has = cairo_has_current_point(cr);
  cairo_get_current_point(cr, &p.x, &p.y);
  cairo_restore(cr);
  return p;
}

void Note(cairo_t *cr, PathRecord &rec) { rec.seen = CairoCurrentPoint(cr, &rec.seenHas); }

// Drawing text moves the current point, and an underline fills (and so
// consumes) the pending path, both without the record; such a change shows
// in cairo's current point.
bool Stale(cairo_t *cr, const PathRecord &rec) {
  bool has = false;
  const DevicePoint p = CairoCurrentPoint(cr, &has);
  return has != rec.seenHas || (has && (p.x != rec.seen.x || p.y != rec.seen.y));
}

// Starts the record over from cairo's own path, exact as long as it stayed in
// range (and bounded by cairo's range where it did not).
void Seed(cairo_t *cr, PathRecord &rec) {
  rec.Clear();
  rec.active = true;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  CairoPathPtr path(cairo_copy_path(cr));
  cairo_restore(cr);
  if (!path || path->status != CAIRO_STATUS_SUCCESS) return;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t *d = &path->data[i];
    const auto at = [d](int k) { return DevicePoint{d[k].point.x, d[k].point.y}; };
    switch (d->header.type) {
    case CAIRO_PATH_MOVE_TO:
      rec.AddMove(at(1));
      break;
    case CAIRO_PATH_LINE_TO:
      rec.AddLine(at(1));
      break;
    case CAIRO_PATH_CURVE_TO:
      rec.AddCurve(at(1), at(2), at(3));
      break;
    case CAIRO_PATH_CLOSE_PATH:
      rec.AddClose();
      break;
    }
  }
  Note(cr, rec);
}

PathRecord *StartRecord(cairo_t *cr) {
  PathRecord *rec = Lookup(cr);
  if (!rec) {
    rec = new PathRecord;
    if (cairo_set_user_data(cr, &kRecordKey, rec, DestroyRecord) != CAIRO_STATUS_SUCCESS) {
      delete rec;
      return nullptr;
    }
  }
  Seed(cr, *rec);
  return rec;
}

DevicePoint Device(const cairo_matrix_t &m, double x, double y) {
  cairo_matrix_transform_point(&m, &x, &y); // as cairo maps user points
  return DevicePoint{x, y};
}

} // namespace

PathRecord *PendingRecord(cairo_t *cr) {
  PathRecord *rec = Lookup(cr);
  if (!rec || !rec->active) return nullptr;
  if (Stale(cr, *rec)) Seed(cr, *rec);
  return rec;
}

void PathRecord::Clear() {
  active = false;
  ops.clear();
  points.clear();
  hasCurrent = needsMove = seenHas = false;
}

void PathRecord::Push(PathOp op, const DevicePoint *p, uint32_t n) {
  RecordedOp r{};
  r.op = op;
  r.first = uint32_t(points.size());
  r.count = n;
  ops.push_back(r);
  points.insert(points.end(), p, p + n);
}

void PathRecord::AddMove(DevicePoint p) {
  Push(PathOp::Move, &p, 1);
  hasCurrent = true;
  needsMove = false;
  start = current = p;
}

void PathRecord::AddLine(DevicePoint p) {
  if (!hasCurrent) return AddMove(p); // cairo's line without a current point
  if (needsMove) AddMove(start);
  Push(PathOp::Line, &p, 1);
  current = p;
}

void PathRecord::AddCurve(DevicePoint c1, DevicePoint c2, DevicePoint end) {
  if (!hasCurrent)
    AddMove(c1);
  else if (needsMove)
    AddMove(start);
  const DevicePoint p[3] = {c1, c2, end};
  Push(PathOp::Curve, p, 3);
  current = end;
}

void PathRecord::AddClose() {
  if (!hasCurrent || needsMove) return; // nothing open: no area to close
  Push(PathOp::Close, nullptr, 0);
  current = start;
  needsMove = true;
}

void PathRecord::AddQuad(PathOp op, const DevicePoint quad[4], DevicePoint startPoint, const float args[4],
                         const cairo_matrix_t &m, bool moved) {
  Push(op, quad, 4);
  RecordedOp &r = ops.back();
  r.x = args[0], r.y = args[1], r.w = args[2], r.h = args[3];
  r.matrix = m;
  r.moved = moved;
  // What follows starts a subpath of its own at the rectangle's first corner.
  hasCurrent = true;
  needsMove = true;
  start = current = startPoint;
}

void PathRecord::AddEllipse(const std::vector<DevicePoint> &curves) {
  Push(PathOp::Ellipse, curves.data(), uint32_t(curves.size()));
  hasCurrent = true;
  needsMove = false;
  start = curves.front();
  current = curves.back();
}

PathBuilder::PathBuilder(cairo_t *cr, ClipShape *shape)
    : cr_(cr), record_(PendingRecord(cr)), target_(cairo_get_group_target(cr)), frame_(FrameOf(target_)),
      shape_(shape) {
  cairo_get_matrix(cr, &m_);
  if (shape_ && cairo_has_current_point(cr)) shape_->known = false; // a path of the host's before
}

const DeviceBox &PathBuilder::Near() const {
  if (!nearKnown_) {
    near_ = ReachOf(target_, frame_).near;
    nearKnown_ = true;
  }
  return near_;
}

bool PathBuilder::QuadPlain(double x, double y, double farX, double farY) {
  const double xs[4] = {x, farX, farX, x}, ys[4] = {y, y, farY, farY};
  DevicePoint corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] = DevicePoint{m_.xx * xs[i] + m_.xy * ys[i] + m_.x0, m_.yx * xs[i] + m_.yy * ys[i] + m_.y0};
  const bool straight = (m_.xy == 0 && m_.yx == 0) || (m_.xx == 0 && m_.yy == 0);
  if (shape_) {
    ++shape_->quads;
    if (!straight) shape_->rectilinear = false;
    for (int i = 0; i < 4 && !shape_->offGrid; i += 2)
      if (!OnWholePixel(FixedOf(corners[i].x * frame_.sx + frame_.ox)) ||
          !OnWholePixel(FixedOf(corners[i].y * frame_.sy + frame_.oy)))
        shape_->offGrid = true;
  }
  if (record_) return false;
  const bool inRange = shape_ && straight;
  for (const DevicePoint &c : corners)
    if (!(inRange ? frame_.range : frame_.sure).Holds(c.x, c.y) && (inRange || !Near().Holds(c.x, c.y)))
      return false;
  return true;
}

PathBuilder::~PathBuilder() {
  if (record_) Note(cr_, *record_);
}

PathRecord *PathBuilder::Record() {
  if (!record_) record_ = StartRecord(cr_);
  return record_;
}

void PathBuilder::RecordMoveTo(double x, double y) {
  if (PathRecord *rec = Record()) rec->AddMove(Device(m_, x, y));
  cairo_move_to(cr_, x, y);
}

void PathBuilder::RecordLineTo(double x, double y) {
  if (PathRecord *rec = Record()) rec->AddLine(Device(m_, x, y));
  cairo_line_to(cr_, x, y);
}

void PathBuilder::RecordCurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (PathRecord *rec = Record()) rec->AddCurve(Device(m_, x1, y1), Device(m_, x2, y2), Device(m_, x3, y3));
  cairo_curve_to(cr_, x1, y1, x2, y2, x3, y3);
}

void PathBuilder::ClosePath() {
  if (record_) record_->AddClose();
  cairo_close_path(cr_);
}

void PathBuilder::Rectangle(const TRectF &r) {
  const float w = r.Right - r.Left;
  const float h = r.Bottom - r.Top;
  const double x = r.Left, y = r.Top;
  if (!QuadPlain(x, y, x + w, y + h)) {
    if (PathRecord *rec = Record()) {
      DevicePoint quad[4];
      const bool moved = DeviceQuad(m_, frame_.range, r.Left, r.Top, r.Right, r.Bottom, quad);
      const float args[4] = {r.Left, r.Top, w, h};
      rec->AddQuad(PathOp::Rect, quad, Device(m_, x, y), args, m_, moved);
    }
  }
  cairo_rectangle(cr_, x, y, w, h);
}

void PathBuilder::Band(float x1, float y1, float x2, float y2) {
  const float w = x2 - x1;
  const float h = y2 - y1;
  const double x = x1, y = y1;
  if (!QuadPlain(x, y, x + w, y + h)) {
    if (PathRecord *rec = Record()) {
      DevicePoint quad[4];
      const bool moved = DeviceQuad(m_, frame_.range, x1, y1, x2, y2, quad);
      const float args[4] = {x1, y1, w, h};
      rec->AddQuad(PathOp::Band, quad, Device(m_, x1, y1), args, m_, moved);
    }
  }
  cairo_move_to(cr_, x1, y1);
  cairo_rel_line_to(cr_, w, 0);
  cairo_rel_line_to(cr_, 0, h);
  cairo_rel_line_to(cr_, -w, 0);
  cairo_rel_line_to(cr_, 0, -h);
}

void PathBuilder::Ellipse(float cx, float cy, float rx, float ry) {
  // The control points of cairo's arcs stay within 4/3 of the half sizes.
  const double ex = 1.5 * std::fabs(double(rx)), ey = 1.5 * std::fabs(double(ry));
  if (Plain(cx - ex, cy - ey) && Plain(cx + ex, cy - ey) && Plain(cx + ex, cy + ey) && Plain(cx - ex, cy + ey)) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    return;
  }
  // For an ellipse this large cairo_arc would make as many segments as its
  // tolerance asks at that size, millions of them, and take seconds to fill;
  // cairo gets the record's arcs instead.
  const std::vector<DevicePoint> curves = EllipseCurves(m_, cx, cy, rx, ry, cairo_get_tolerance(cr_));
  if (PathRecord *rec = Record()) rec->AddEllipse(curves);
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_move_to(cr_, curves[0].x, curves[0].y);
  for (size_t i = 1; i + 2 < curves.size(); i += 3)
    cairo_curve_to(cr_, curves[i].x, curves[i].y, curves[i + 1].x, curves[i + 1].y, curves[i + 2].x,
                   curves[i + 2].y);
  cairo_restore(cr_);
}

bool CutPendingPath(cairo_t *cr) {
  PathRecord *rec = PendingRecord(cr);
  if (!rec) return false;
  const DeviceReach reach = ReachOf(cr);
  ReplaceWithCut(cr, *rec, reach.near, reach.Cut(), cairo_get_tolerance(cr));
  rec->Clear(); // cairo's path now stays near the surface
  return true;
}

void CutPendingPathAround(cairo_t *cr, double x, double y) {
  PathRecord *rec = PendingRecord(cr);
  if (!rec) return;
  const DeviceReach reach = ReachOf(cr);
  const DeviceBox around = DeviceBox{x, y, x, y}.Grown(kCutMargin, kCutMargin).Within(reach.range);
  ReplaceWithCut(cr, *rec, reach.near, around, cairo_get_tolerance(cr));
  rec->Clear();
}

namespace {

// How far from its path a stroke's ink can reach, in device units: half the
// line width under the matrix's largest stretch, times what the corners of
// square caps and the tips of mitred joins add.
double PenReach(cairo_t *cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const double sum = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy;
  const double det = m.xx * m.yy - m.xy * m.yx;
  const double stretch = std::sqrt((sum + std::sqrt(std::fmax(0.0, sum * sum - 4 * det * det))) / 2);
  double factor = 1;
  if (cairo_get_line_cap(cr) == CAIRO_LINE_CAP_SQUARE) factor = M_SQRT2;
  if (cairo_get_line_join(cr) == CAIRO_LINE_JOIN_MITER) factor = std::fmax(factor, cairo_get_miter_limit(cr));
  const double reach = stretch * std::fabs(cairo_get_line_width(cr)) / 2 * factor;
  return reach >= 0 ? reach : INFINITY; // NaN: keep all that is in range
}

} // namespace

void StrokePendingPath(cairo_t *cr) {
  PathRecord *rec = PendingRecord(cr);
  if (!rec) {
    cairo_stroke(cr);
    return;
  }
  const DeviceReach reach = ReachOf(cr);
  StrokeCut(cr, *rec, reach.near, reach.Cut(PenReach(cr), kStrokeCutMargin));
  rec->Clear();
}

void ForgetPendingPath(cairo_t *cr) {
  if (PathRecord *rec = Lookup(cr)) rec->Clear();
}

} // namespace vorn
