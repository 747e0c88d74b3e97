// Bitmaps: cairo ARGB32 image surfaces, and drawing one scaled into a context.
#include <cairo.h>
#include <cstdint>

#include "draw/bitmap-private.h"
#include "draw/canvas-private.h"

namespace vorn {

void DrawBitmap(cairo_t *ctx, cairo_surface_t *bitmap, TRectF src, TRectF dst, float opacity) {
  const float dw = dst.Right - dst.Left;
  const float dh = dst.Bottom - dst.Top;
  if (dw <= 0 || dh <= 0) return;
  cairo_save(ctx);
  AppendRect(ctx, dst);
  cairo_set_source_surface(ctx, bitmap, 0, 0);
  // User point p maps to (p - Dst.TopLeft) * scale + Src.TopLeft.
  const float sx = (src.Right - src.Left) / dw;
  const float sy = (src.Bottom - src.Top) / dh;
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  cairo_matrix_translate(&m, src.Left, src.Top);
  cairo_matrix_scale(&m, sx, sy);
  cairo_matrix_translate(&m, -dst.Left, -dst.Top);
  // A matrix cairo cannot invert (a flat Src, or a non-numeric edge) would
  // put the pattern, and with it the whole context, into an error state for
  // good; such a mapping paints nothing instead.
  cairo_matrix_t inverse = m;
  const bool paintable = cairo_matrix_invert(&inverse) == CAIRO_STATUS_SUCCESS;
  if (paintable) cairo_pattern_set_matrix(cairo_get_source(ctx), &m);
  CutPendingPath(ctx);
  cairo_clip(ctx); // only this one paint goes through it
  if (paintable) {
    if (opacity < 1.0f)
      cairo_paint_with_alpha(ctx, opacity);
    else
      cairo_paint(ctx);
  }
  cairo_restore(ctx);
}

} // namespace vorn

extern "C" {

TVornBitmap VornBitmapCreate(int32_t Width, int32_t Height, void *Bits) {
  // The stride is four bytes a pixel with no gap, computed in 32 bits.
  const int32_t stride = static_cast<int32_t>(static_cast<uint32_t>(Width) * 4u);
  return cairo_image_surface_create_for_data(static_cast<unsigned char *>(Bits), CAIRO_FORMAT_ARGB32, Width,
                                             Height, stride);
}

void VornGetBitmapInfo(TVornBitmap Bitmap, int32_t *Width, int32_t *Height, void **Bits) {
  *Width = cairo_image_surface_get_width(Bitmap);
  *Height = cairo_image_surface_get_height(Bitmap);
  *Bits = cairo_image_surface_get_data(Bitmap);
}

void VornBitmapDestroy(TVornBitmap Bitmap) { cairo_surface_destroy(Bitmap); }

void VornCanvasDrawBitmap(TVornContext Ctx, TVornBitmap Bitmap, TRectF Src, TRectF Dst, float Opacity) {
  vorn::DrawBitmap(Ctx, Bitmap, Src, Dst, Opacity);
}

} // extern "C"
