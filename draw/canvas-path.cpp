// Building the current path: rectangles, lines, ellipses and point arrays.
#include <cmath>

#include "core/owned.h"
#include "draw/canvas-private.h"

namespace vorn {

void AppendRect(cairo_t *cr, const TRectF &r, ClipShape *shape) { PathBuilder(cr, shape).Rectangle(r); }

void AddPathPoints(cairo_t *cr, const TVornPathPoint *points, int32_t count) {
  PathBuilder path(cr);
  for (int32_t i = 0; i < count; ++i) {
    const TPointF &p = points[i].Point;
    switch (points[i].Kind) {
    case TVornPathPointKind_MoveTo:
      path.MoveTo(p.X, p.Y);
      break;
    case TVornPathPointKind_LineTo:
      path.LineTo(p.X, p.Y);
      break;
    case TVornPathPointKind_CurveTo: {
      // A cubic takes this entry and the next two; a curve cut short by the
      // end of the array is dropped, and nothing past the end is read.
      if (count - i < 3) return;
      const TPointF &c2 = points[i + 1].Point;
      const TPointF &end = points[i + 2].Point;
      path.CurveTo(p.X, p.Y, c2.X, c2.Y, end.X, end.Y);
      i += 2;
      break;
    }
    case TVornPathPointKind_Close:
      path.ClosePath();
      break;
    default:
      break;
    }
  }
}

} // namespace vorn

extern "C" {

void VornCanvasRect(TVornContext Ctx, TRectF Rect) { vorn::AppendRect(Ctx, Rect); }

void VornCanvasLine(TVornContext Ctx, TPointF A, TPointF B) {
  vorn::PathBuilder path(Ctx);
  path.MoveTo(A.X, A.Y);
  path.LineTo(B.X, B.Y);
}

void VornCanvasEllipse(TVornContext Ctx, TRectF Rect) {
  cairo_new_path(Ctx);
  vorn::ForgetPendingPath(Ctx);
  const float cx = (Rect.Left + Rect.Right) * 0.5f;
  const float cy = (Rect.Top + Rect.Bottom) * 0.5f;
  const float rx = (Rect.Right - Rect.Left) * 0.5f;
  const float ry = (Rect.Bottom - Rect.Top) * 0.5f;
  // A flat (or non-numeric) box has no inside: the path stays empty rather
  // than handing cairo a singular scale, which would disable the context.
  if (rx == 0.0f || ry == 0.0f || !std::isfinite(rx) || !std::isfinite(ry) || !std::isfinite(cx) ||
      !std::isfinite(cy))
    return;
  vorn::PathBuilder(Ctx).Ellipse(cx, cy, rx, ry);
}

void VornCanvasPath(TVornContext Ctx, const TVornPathPoint *Points, int32_t Count) {
  vorn::AddPathPoints(Ctx, Points, Count);
}

TVornBool VornCanvasPtInPath(TPointF Point, const TVornPathPoint *Points, int32_t Count) {
  vorn::CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return 0;
  vorn::CairoPtr cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return 0;
  vorn::AddPathPoints(cr.get(), Points, Count);
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
  vorn::CutPendingPathAround(cr.get(), Point.X, Point.Y);
  const TVornBool inside = cairo_in_fill(cr.get(), Point.X, Point.Y) > 0 ? 1 : 0;
  cr.reset(); // the context goes before its surface
  return inside;
}

} // extern "C"
