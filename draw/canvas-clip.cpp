// Clip operations: narrow to a rectangle, replace by a set of rectangles, and
// punch a rectangular hole. Each cuts a pending path that reaches far off
// the surface before clipping to it.
#include "draw/canvas-private.h"

namespace {

// Reach of an excluded rectangle's surroundings, in user units.
constexpr float kExcludeBound = 65535.0f;

} // namespace

extern "C" {

void VornIntersectClipRect(TVornContext Ctx, TRectF Rect) {
  vorn::ClipShape shape;
  vorn::AppendRect(Ctx, Rect, &shape);
  vorn::ClipToPendingPath(Ctx, &shape);
}

void VornSetClipRects(TVornContext Ctx, const TRectF *Rects, int32_t Count) {
  cairo_reset_clip(Ctx);
  vorn::ClipShape shape;
  {
    vorn::PathBuilder path(Ctx, &shape);
    for (int32_t i = 0; i < Count; ++i) path.Rectangle(Rects[i]);
  }
  vorn::ClipToPendingPath(Ctx, &shape);
}

void VornExcludeClipRect(TVornContext Ctx, TRectF Rect) {
  const float b = kExcludeBound;
  cairo_new_path(Ctx);
  vorn::ForgetPendingPath(Ctx);
  vorn::ClipShape shape;
  {
    // ExcludeBand four times: the bands touch but do not overlap.
    vorn::PathBuilder path(Ctx, &shape);
    path.Band(-b, -b, Rect.Left, b);                // left of Rect
    path.Band(Rect.Right, -b, b, b);                // right of it
    path.Band(Rect.Left, -b, Rect.Right, Rect.Top); // above it
    path.Band(Rect.Left, Rect.Bottom, Rect.Right, b); // below it
  }
  vorn::ClipToPendingPath(Ctx, &shape);
}

} // extern "C"
