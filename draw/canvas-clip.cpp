// Clip operations: narrow to a rectangle, replace by a set of rectangles, and
// punch a rectangular hole.
#include "draw/canvas-private.h"

namespace {

// Reach of an excluded rectangle's surroundings, in user units.
constexpr float kExcludeBound = 65535.0f;

} // namespace

extern "C" {

void VornIntersectClipRect(TVornContext Ctx, TRectF Rect) {
  vorn::AppendClipRect(Ctx, Rect);
  cairo_clip(Ctx);
}

void VornSetClipRects(TVornContext Ctx, const TRectF *Rects, int32_t Count) {
  cairo_reset_clip(Ctx);
  for (int32_t i = 0; i < Count; ++i) vorn::AppendClipRect(Ctx, Rects[i]);
  cairo_clip(Ctx);
}

void VornExcludeClipRect(TVornContext Ctx, TRectF Rect) {
  const float b = kExcludeBound;
  cairo_new_path(Ctx);
  vorn::ExcludeBand(Ctx, -b, -b, Rect.Left, b);           // left of Rect
  vorn::ExcludeBand(Ctx, Rect.Right, -b, b, b);           // right of it
  vorn::ExcludeBand(Ctx, Rect.Left, -b, Rect.Right, Rect.Top);    // above it
  vorn::ExcludeBand(Ctx, Rect.Left, Rect.Bottom, Rect.Right, b);  // below it
  cairo_clip(Ctx);
}

} // extern "C"
