// Stroke settings: width, cap, join and a dash pattern given in line widths.
#include <cairo.h>
#include <vector>

#include "api/vorn.h"

extern "C" {

void VornCanvasSetStrokeWidth(TVornContext Ctx, float Width) { cairo_set_line_width(Ctx, Width); }

void VornCanvasSetStrokeCap(TVornContext Ctx, TVornStrokeCap Cap) {
  // A flat end reaches half a line width past the end point, as a square cap.
  switch (Cap) {
  case TVornStrokeCap_Flat:
    cairo_set_line_cap(Ctx, CAIRO_LINE_CAP_SQUARE);
    break;
  case TVornStrokeCap_Round:
    cairo_set_line_cap(Ctx, CAIRO_LINE_CAP_ROUND);
    break;
  default:
    break;
  }
}

void VornCanvasSetStrokeJoin(TVornContext Ctx, TVornStrokeJoin Join) {
  // The interface's Miter corner is cairo's bevel and its Bevel cairo's miter.
  switch (Join) {
  case TVornStrokeJoin_Miter:
    cairo_set_line_join(Ctx, CAIRO_LINE_JOIN_BEVEL);
    break;
  case TVornStrokeJoin_Round:
    cairo_set_line_join(Ctx, CAIRO_LINE_JOIN_ROUND);
    break;
  case TVornStrokeJoin_Bevel:
    cairo_set_line_join(Ctx, CAIRO_LINE_JOIN_MITER);
    break;
  default:
    break;
  }
}

void VornCanvasSetStrokeDash(TVornContext Ctx, float Offset, const float *Dashes, int32_t Count) {
  if (!Dashes || Count <= 0) {
    // No list, or no entries (a negative count included): a solid line.
    cairo_set_dash(Ctx, nullptr, 0, Dashes ? Offset : 0.0);
    return;
  }
  // Caps reach half a width past both ends of every dash, so dashes are
  // drawn one width shorter and gaps one width longer than asked.
  std::vector<double> lengths(static_cast<size_t>(Count));
  for (int32_t i = 0; i < Count; ++i) {
    const double w = cairo_get_line_width(Ctx);
    if (i % 2 == 0) {
      const double dash = static_cast<double>(Dashes[i] - 1.0f) * w;
      lengths[i] = dash < 0.1 ? 0.1 : dash;
    } else {
      lengths[i] = static_cast<double>(Dashes[i] + 1.0f) * w;
    }
  }
  cairo_set_dash(Ctx, lengths.data(), Count, Offset);
}

} // extern "C"
