// The context transformation, with a window paint's menu-bar offset and
// display scale folded in while that paint is in progress.
#include <cairo.h>

#include "api/vorn.h"
#include "window/paint-state-private.h"

extern "C" {

void VornCanvasSetMatrix(TVornContext Ctx, float M11, float M12, float M21, float M22, float Dx, float Dy) {
  const vorn::PaintStateVars &state = vorn::PaintState;
  cairo_matrix_t m;
  cairo_matrix_init(&m, M11, M12, M21, M22, Dx, Dy);
  if (Ctx == state.PaintContext) {
    // The offset moves user y below the menu bar before the host matrix.
    cairo_matrix_t offset;
    cairo_matrix_init_translate(&offset, 0, state.PaintOffsetY);
    cairo_matrix_t host = m;
    cairo_matrix_multiply(&m, &offset, &host);
  }
  if (state.ScaleContext) {
    // The display scale applies last, to every context set during the paint.
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, state.PaintScale, state.PaintScale);
    cairo_matrix_t folded = m;
    cairo_matrix_multiply(&m, &folded, &scale);
  }
  cairo_set_matrix(Ctx, &m);
}

} // extern "C"
