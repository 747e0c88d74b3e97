// Walking a recorded path subpath by subpath, and handing recorded ops back
// to cairo.
#include <cmath>

#include "draw/canvas-path-record-private.h"

namespace vorn {

size_t SubpathEnd(const PathRecord &rec, size_t i) {
  const PathOp first = rec.ops[i].op;
  if (first == PathOp::Rect || first == PathOp::Band || first == PathOp::Close) return i + 1;
  size_t j = i + 1;
  while (j < rec.ops.size()) {
    const PathOp op = rec.ops[j].op;
    if (op == PathOp::Close) return j + 1;
    if (op != PathOp::Line && op != PathOp::Curve) break;
    ++j;
  }
  return j;
}

bool SubpathFinite(const PathRecord &rec, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const RecordedOp &op = rec.ops[i];
    for (uint32_t k = 0; k < op.count; ++k) {
      const DevicePoint &p = rec.points[op.first + k];
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
  }
  return true;
}

bool SubpathWithin(const PathRecord &rec, size_t begin, size_t end, const DeviceBox &box) {
  for (size_t i = begin; i < end; ++i) {
    const RecordedOp &op = rec.ops[i];
    if ((op.op == PathOp::Rect || op.op == PathOp::Band) && op.moved) return false;
    for (uint32_t k = 0; k < op.count; ++k) {
      const DevicePoint &p = rec.points[op.first + k];
      if (!box.Holds(p.x, p.y)) return false;
    }
  }
  return true;
}

Reissuer::Reissuer(cairo_t *cr) : cr_(cr) { cairo_save(cr); } // the matrix is saved, the path is not

Reissuer::~Reissuer() { cairo_restore(cr_); }

void Reissuer::Identity() {
  if (identity_) return;
  cairo_identity_matrix(cr_);
  identity_ = true;
}

void Reissuer::Matrix(const cairo_matrix_t &m) {
  cairo_set_matrix(cr_, &m);
  identity_ = false;
}

void Reissuer::MoveTo(DevicePoint p) {
  Identity();
  cairo_move_to(cr_, p.x, p.y);
}

void Reissuer::LineTo(DevicePoint p) {
  Identity();
  cairo_line_to(cr_, p.x, p.y);
}

void Reissuer::CurveTo(DevicePoint c1, DevicePoint c2, DevicePoint end) {
  Identity();
  cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

// Points recorded in device space go in under the identity: cairo turns them
// into the same fixed-point values as the user point under the matrix of the
// time. Rectangles and bands go in under the matrix they were made with.
void Reissuer::Op(const PathRecord &rec, const RecordedOp &op) {
  const DevicePoint *p = &rec.points[op.first];
  switch (op.op) {
  case PathOp::Move:
    MoveTo(p[0]);
    break;
  case PathOp::Line:
    LineTo(p[0]);
    break;
  case PathOp::Curve:
    CurveTo(p[0], p[1], p[2]);
    break;
  case PathOp::Close:
    Close();
    break;
  case PathOp::Rect:
    Matrix(op.matrix);
    cairo_rectangle(cr_, op.x, op.y, op.w, op.h);
    break;
  case PathOp::Band:
    Matrix(op.matrix);
    cairo_move_to(cr_, op.x, op.y);
    cairo_rel_line_to(cr_, op.w, 0);
    cairo_rel_line_to(cr_, 0, op.h);
    cairo_rel_line_to(cr_, -op.w, 0);
    cairo_rel_line_to(cr_, 0, -op.h);
    break;
  case PathOp::Ellipse:
    MoveTo(p[0]);
    for (uint32_t k = 1; k + 2 < op.count; k += 3) CurveTo(p[k], p[k + 1], p[k + 2]);
    break;
  }
}

} // namespace vorn
