// Clip operations: narrow to a rectangle, replace by a set of rectangles, and
// punch a rectangular hole. Each cuts a pending path that reaches out of
// cairo's range before clipping to it.
#include "draw/canvas-private.h"

namespace {

// Reach of an excluded rectangle's surroundings, in user units.
constexpr float kExcludeBound = 65535.0f;

} // namespace

extern "C" {

void VornIntersectClipRect(TVornContext Ctx, TRectF Rect) {
  vorn::AppendRect(Ctx, Rect);
  vorn::CutPendingPath(Ctx);
  cairo_clip(Ctx);
}

void VornSetClipRects(TVornContext Ctx, const TRectF *Rects, int32_t Count) {
  cairo_reset_clip(Ctx);
  {
    vorn::PathBuilder path(Ctx);
    for (int32_t i = 0; i < Count; ++i) path.Rectangle(Rects[i]);
  }
  vorn::CutPendingPath(Ctx);
  cairo_clip(Ctx);
}

void VornExcludeClipRect(TVornContext Ctx, TRectF Rect) {
  const float b = kExcludeBound;
  cairo_new_path(Ctx);
  vorn::ForgetPendingPath(Ctx);
  {
    // ExcludeBand four times: the bands touch but do not overlap.
    vorn::PathBuilder path(Ctx);
    path.Band(-b, -b, Rect.Left, b);                // left of Rect
    path.Band(Rect.Right, -b, b, b);                // right of it
    path.Band(Rect.Left, -b, Rect.Right, Rect.Top); // above it
    path.Band(Rect.Left, Rect.Bottom, Rect.Right, b); // below it
  }
  vorn::CutPendingPath(Ctx);
  cairo_clip(Ctx);
}

} // extern "C"
