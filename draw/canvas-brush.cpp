// Brushes: each call builds a new pattern and makes it the context's source.
#include <cmath>

#include "core/geometry.h"
#include "core/owned.h"
#include "draw/canvas-private.h"

extern "C" {

void VornCanvasSetFillColor(TVornContext Ctx, TAlphaColor Color) { vorn::SetSourceAlphaColor(Ctx, Color); }

void VornCanvasSetFillGradient(TVornContext Ctx, TPointF Start, TPointF Stop, const TVornGradient *Stops,
                               int32_t Count) {
  vorn::CairoPatternPtr pattern(cairo_pattern_create_linear(Start.X, Start.Y, Stop.X, Stop.Y));
  vorn::AddColorStops(pattern.get(), Stops, Count);
  cairo_set_source(Ctx, pattern.get());
}

void VornCanvasSetFillRadialGradient(TVornContext Ctx, TPointF Center, TPointF TopLeft, TPointF BottomRight,
                                     const TVornGradient *Stops, int32_t Count) {
  // Offset 0 on the rim of the unit-box circle, offset 1 at its centre; the
  // pattern matrix stretches that box over (0, 0)-(W, H).
  vorn::CairoPatternPtr pattern(cairo_pattern_create_radial(0.5, 0.5, 0.5, 0.5, 0.5, 0.0));
  vorn::AddColorStops(pattern.get(), Stops, Count);
  const float dx = TopLeft.X - BottomRight.X;
  const float dy = TopLeft.Y - BottomRight.Y;
  if (std::fabs(dx) > 0.0001f && std::fabs(dy) > 0.0001f) {
    const float sx = 1.0f / std::fabs(BottomRight.X - TopLeft.X);
    const float sy = 1.0f / std::fabs(BottomRight.Y - TopLeft.Y);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, sx, sy);
    cairo_pattern_set_matrix(pattern.get(), &m);
  }
  cairo_set_source(Ctx, pattern.get());
}

void VornCanvasSetFillBitmap(TVornContext Ctx, TVornBitmap Bitmap, TRectF Rect, TVornWrapMode Mode) {
  cairo_set_source_surface(Ctx, Bitmap, 0, 0);
  cairo_pattern_t *source = cairo_get_source(Ctx);
  switch (Mode) {
  case TVornWrapMode_Tile:
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    break;
  case TVornWrapMode_TileStretch: {
    cairo_pattern_set_extend(source, CAIRO_EXTEND_NONE);
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    if (!vorn::IsRectEmpty(Rect)) {
      const float sx = static_cast<float>(cairo_image_surface_get_width(Bitmap)) / (Rect.Right - Rect.Left);
      const float sy = static_cast<float>(cairo_image_surface_get_height(Bitmap)) / (Rect.Bottom - Rect.Top);
      cairo_matrix_scale(&m, sx, sy);
    }
    cairo_pattern_set_matrix(source, &m);
    break;
  }
  default: // TileOriginal and unknown modes: one unscaled copy at the origin
    cairo_pattern_set_extend(source, CAIRO_EXTEND_NONE);
    break;
  }
}

} // extern "C"
