/*
 * Builds rectangles and points and combines float rectangles. UnionRectF and IntersectRectF both
 * start from a copy of the first rectangle and adjust it edge by edge, so result may be the same
 * object as a but not as b, which would be overwritten before it is read.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>

namespace vorn {

TRectF RectF(float left, float top, float right, float bottom) {
  return TRectF{left, top, right, bottom};
}

TRectI RectI(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TRectI{left, top, right, bottom};
}

TPointF PointF(float x, float y) { return TPointF{x, y}; }

bool IsRectEmpty(const TRectF &r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

bool UnionRectF(TRectF &result, const TRectF &a, const TRectF &b) {
  result = a;
  if (!IsRectEmpty(b)) {
    if (b.Left < result.Left) result.Left = b.Left;
    if (b.Top < result.Top) result.Top = b.Top;
    if (b.Right > result.Right) result.Right = b.Right;
    if (b.Bottom > result.Bottom) result.Bottom = b.Bottom;
  }
  if (IsRectEmpty(result)) {
    result = TRectF{0, 0, 0, 0};
    return false;
  }
  return true;
}

namespace {

bool SameValue(float a, float b) {
  // The smaller magnitude sets the tolerance: 20000 and 20001 count as equal within 2, while near
  // zero the floor of 0.0001 applies.
  const float eps = std::max(0.0001f, 0.0001f * std::min(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= eps;
}

} // namespace

bool IntersectRectF(TRectF &result, const TRectF &a, const TRectF &b) {
  result = a;
  result.Left = (SameValue(b.Left, a.Left) || b.Left > a.Left) ? b.Left : a.Left;
  result.Top = (SameValue(b.Top, a.Top) || b.Top > a.Top) ? b.Top : a.Top;
  result.Right = (SameValue(b.Right, a.Right) || b.Right < a.Right) ? b.Right : a.Right;
  result.Bottom = (SameValue(b.Bottom, a.Bottom) || b.Bottom < a.Bottom) ? b.Bottom : a.Bottom;
  // One positive extent is enough: (0, 0, 10, 10) and (10, 0, 20, 10) meet in a zero-width strip
  // of height 10 and answer true.
  if (result.Right - result.Left > 0 || result.Bottom - result.Top > 0) return true;
  result = TRectF{0, 0, 0, 0};
  return false;
}

} // namespace vorn
