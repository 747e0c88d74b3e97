// Filling, stroking and clearing with the current brush or a given colour.
#include "draw/canvas-private.h"

extern "C" {

void VornCanvasFill(TVornContext Ctx, float Opacity) {
  // The even-odd rule stays on the context for the fills and clips after it.
  cairo_set_fill_rule(Ctx, CAIRO_FILL_RULE_EVEN_ODD);
  vorn::CutPendingPath(Ctx);
  if (Opacity < 1.0f) {
    // A clip that only this one paint goes through.
    cairo_save(Ctx);
    cairo_clip(Ctx);
    cairo_paint_with_alpha(Ctx, Opacity);
    cairo_restore(Ctx);
  } else {
    cairo_fill(Ctx);
  }
}

void VornCanvasStroke(TVornContext Ctx, float Opacity) {
  if (Opacity < 1.0f) {
    // The stroke is drawn whole into a group, then laid down at Opacity, so
    // places where the line crosses itself are not darker than the rest.
    cairo_save(Ctx);
    cairo_push_group(Ctx);
    vorn::StrokePendingPath(Ctx);
    cairo_pop_group_to_source(Ctx);
    cairo_paint_with_alpha(Ctx, Opacity);
    cairo_restore(Ctx);
  } else {
    vorn::StrokePendingPath(Ctx);
  }
}

void VornCanvasClear(TVornContext Ctx, TAlphaColor Color) {
  cairo_save(Ctx);
  cairo_set_operator(Ctx, CAIRO_OPERATOR_SOURCE);
  vorn::SetSourceAlphaColor(Ctx, Color);
  cairo_paint(Ctx);
  cairo_restore(Ctx);
}

void VornCanvasClearRect(TVornContext Ctx, TRectF Rect, TAlphaColor Color) {
  cairo_save(Ctx);
  cairo_set_operator(Ctx, CAIRO_OPERATOR_SOURCE);
  vorn::SetSourceAlphaColor(Ctx, Color);
  vorn::AppendRect(Ctx, Rect);
  vorn::CutPendingPath(Ctx);
  cairo_fill(Ctx);
  cairo_restore(Ctx);
}

} // extern "C"
