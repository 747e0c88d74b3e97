// A fixed canvas workload run twice in one process: through the library's
// exports, and as the same cairo calls made directly. Prints both times and
// the ratio exports / direct (the target is at most 1.03).
//
//   build/bench/bench_canvas [rounds]
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "vorn.h"

namespace {

constexpr int kSize = 256;
constexpr int kRects = 3000, kEllipses = 1500, kCurves = 300, kGradients = 200, kBitmapBrushes = 200,
              kClips = 300, kDrawBitmaps = 300;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Gives a whole number from 0 to 235 that depends only on the arguments, so both sides draw at the
// same places: i = 10 and salt = 1 give 381 % 236 = 145.
float Coord(int i, int salt) { return float((i * 37 + salt * 11) % (kSize - 20)); }
// The unsigned product wraps, and its low 24 bits become the colour: i = 1 gives 0x803779B1. Alpha
// stays 0x80, about half, so a result depends on what lies beneath and a changed drawing order can
// show in the pixel comparison.
TAlphaColor Colour(int i) { return 0x80000000u | uint32_t(i * 2654435761u & 0xFFFFFFu); }

// Leaves the colour straight, because cairo takes unmultiplied components and multiplies them
// itself: 0x80 becomes 0.502.
void Rgba(TAlphaColor c, double *r, double *g, double *b, double *a) {
  *r = ((c >> 16) & 0xFF) / 255.0, *g = ((c >> 8) & 0xFF) / 255.0, *b = (c & 0xFF) / 255.0;
  *a = ((c >> 24) & 0xFF) / 255.0;
}

const TVornGradient kStops[] = {{0.0f, 0xFFFF0000u}, {0.5f, 0x8000FF00u}, {1.0f, 0xFF0000FFu}};
const float kDash[] = {3, 1, 1, 1};

// Direct repeats these steps in the same order with the same numbers. A change to a shape, count
// or salt here has to be made there too, or the final pixel comparison can fail.
void ThroughExports(TVornContext ctx, TVornBitmap tile) {
  for (int i = 0; i < kRects; ++i) {
    VornCanvasSetFillColor(ctx, Colour(i));
    const float x = Coord(i, 1), y = Coord(i, 2);
    VornCanvasRect(ctx, TRectF{x, y, x + 17, y + 9});
    VornCanvasFill(ctx, (i & 7) ? 1.0f : 0.5f);
  }
  for (int i = 0; i < kEllipses; ++i) {
    VornCanvasSetFillColor(ctx, Colour(i + 7));
    const float x = Coord(i, 3), y = Coord(i, 4);
    VornCanvasEllipse(ctx, TRectF{x, y, x + 15, y + 11});
    VornCanvasFill(ctx, 1.0f);
  }
  VornCanvasSetStrokeWidth(ctx, 2);
  VornCanvasSetStrokeCap(ctx, TVornStrokeCap_Round);
  VornCanvasSetStrokeJoin(ctx, TVornStrokeJoin_Round);
  VornCanvasSetStrokeDash(ctx, 0, kDash, 4);
  for (int i = 0; i < kCurves; ++i) {
    VornCanvasSetFillColor(ctx, Colour(i + 3));
    const float x = Coord(i, 5), y = Coord(i, 6);
    const TVornPathPoint pts[] = {{TVornPathPointKind_MoveTo, {x, y}},
                                  {TVornPathPointKind_CurveTo, {x + 10, y + 30}},
                                  {TVornPathPointKind_CurveTo, {x + 30, y - 10}},
                                  {TVornPathPointKind_CurveTo, {x + 40, y + 20}},
                                  {TVornPathPointKind_LineTo, {x, y + 20}},
                                  {TVornPathPointKind_Close, {0, 0}}};
    VornCanvasPath(ctx, pts, 6);
    VornCanvasStroke(ctx, 1.0f);
  }
  VornCanvasSetStrokeDash(ctx, 0, nullptr, 0);
  for (int i = 0; i < kGradients; ++i) {
    const float x = Coord(i, 7), y = Coord(i, 8);
    if (i & 1)
      VornCanvasSetFillGradient(ctx, TPointF{x, y}, TPointF{x + 20, y + 20}, kStops, 3);
    else
      VornCanvasSetFillRadialGradient(ctx, TPointF{0, 0}, TPointF{0, 0}, TPointF{x + 20, y + 20}, kStops, 3);
    VornCanvasRect(ctx, TRectF{x, y, x + 20, y + 20});
    VornCanvasFill(ctx, 1.0f);
  }
  for (int i = 0; i < kBitmapBrushes; ++i) {
    const float x = Coord(i, 9), y = Coord(i, 10);
    VornCanvasSetFillBitmap(ctx, tile, TRectF{0, 0, 24, 24}, (i & 1) ? TVornWrapMode_Tile : TVornWrapMode_TileStretch);
    VornCanvasRect(ctx, TRectF{x, y, x + 16, y + 16});
    VornCanvasFill(ctx, 1.0f);
  }
  for (int i = 0; i < kClips; ++i) {
    const float x = Coord(i, 11), y = Coord(i, 12);
    VornSave(ctx);
    const TRectF rects[] = {{x, y, x + 20, y + 20}, {x + 10, y + 5, x + 30, y + 15}};
    VornSetClipRects(ctx, rects, 2);
    VornIntersectClipRect(ctx, TRectF{x + 2, y + 2, x + 28, y + 18});
    VornExcludeClipRect(ctx, TRectF{x + 8, y + 8, x + 12, y + 12});
    VornCanvasClear(ctx, Colour(i));
    VornRestore(ctx);
  }
  for (int i = 0; i < kDrawBitmaps; ++i) {
    const float x = Coord(i, 13), y = Coord(i, 14);
    VornCanvasDrawBitmap(ctx, tile, TRectF{2, 2, 14, 14}, TRectF{x, y, x + 19, y + 25}, (i & 3) ? 1.0f : 0.7f);
  }
}

void Rect(cairo_t *cr, float l, float t, float r, float b) { cairo_rectangle(cr, l, t, r - l, b - t); }

void SetColour(cairo_t *cr, TAlphaColor c) {
  double r, g, b, a;
  Rgba(c, &r, &g, &b, &a);
  cairo_set_source_rgba(cr, r, g, b, a);
}

void Stops(cairo_pattern_t *p) {
  for (const TVornGradient &s : kStops) {
    double r, g, b, a;
    Rgba(s.Color, &r, &g, &b, &a);
    cairo_pattern_add_color_stop_rgba(p, s.Offset, r, g, b, a);
  }
}

// cairo_fill has no opacity, so a partial one clips to the path and paints through that clip, and
// the restore brings the former clip back. Both branches use up the path. The even-odd rule stays
// set afterwards.
void Fill(cairo_t *cr, float opacity) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  if (opacity < 1.0f) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, opacity);
    cairo_restore(cr);
  } else {
    cairo_fill(cr);
  }
}

// Adds a rectangle without clearing the path, so that several bands can build up for one clip.
void Band(cairo_t *cr, float x1, float y1, float x2, float y2) {
  const float w = x2 - x1, h = y2 - y1;
  cairo_move_to(cr, x1, y1);
  cairo_rel_line_to(cr, w, 0);
  cairo_rel_line_to(cr, 0, h);
  cairo_rel_line_to(cr, -w, 0);
  cairo_rel_line_to(cr, 0, -h);
}

void Direct(cairo_t *cr, cairo_surface_t *tile) {
  for (int i = 0; i < kRects; ++i) {
    SetColour(cr, Colour(i));
    const float x = Coord(i, 1), y = Coord(i, 2);
    Rect(cr, x, y, x + 17, y + 9);
    Fill(cr, (i & 7) ? 1.0f : 0.5f);
  }
  for (int i = 0; i < kEllipses; ++i) {
    SetColour(cr, Colour(i + 7));
    const float x = Coord(i, 3), y = Coord(i, 4);
    cairo_new_path(cr);
    cairo_save(cr);
    // A unit circle is stretched around the centre: x = 100 gives centre 107.5 and half width 7.5.
    // cairo transforms points as they are added, so the restore below does not move the path.
    cairo_translate(cr, (x + x + 15) * 0.5f, (y + y + 11) * 0.5f);
    cairo_scale(cr, 15 * 0.5f, 11 * 0.5f);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Fill(cr, 1.0f);
  }
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  {
    std::vector<double> d(4);
    for (int i = 0; i < 4; ++i) {
      const double w = cairo_get_line_width(cr);
      // Round caps add half a line width at each end, so dashes are shortened by one width and
      // gaps lengthened by one. At width 2 the pattern 3, 1, 1, 1 becomes 4, 4, 0.1, 4. The line
      // width must already be set.
      d[i] = (i % 2 == 0) ? std::max(0.1, double(kDash[i] - 1.0f) * w) : double(kDash[i] + 1.0f) * w;
    }
    cairo_set_dash(cr, d.data(), 4, 0);
  }
  for (int i = 0; i < kCurves; ++i) {
    SetColour(cr, Colour(i + 3));
    const float x = Coord(i, 5), y = Coord(i, 6);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 10, y + 30, x + 30, y - 10, x + 40, y + 20);
    cairo_line_to(cr, x, y + 20);
    cairo_close_path(cr);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  for (int i = 0; i < kGradients; ++i) {
    const float x = Coord(i, 7), y = Coord(i, 8);
    cairo_pattern_t *p;
    if (i & 1) {
      p = cairo_pattern_create_linear(x, y, x + 20, y + 20);
      Stops(p);
    } else {
      // Offset 0 lies on the circle of radius 0.5 and offset 1 at its centre, within a unit
      // square.
      p = cairo_pattern_create_radial(0.5, 0.5, 0.5, 0.5, 0.5, 0.0);
      Stops(p);
      cairo_matrix_t m;
      // A pattern matrix maps user space to pattern space, so this stretches the unit square over
      // the box from the origin to (x + 20, y + 20). At x = 80, user 50 maps to 0.5.
      cairo_matrix_init_scale(&m, 1.0f / (x + 20), 1.0f / (y + 20));
      cairo_pattern_set_matrix(p, &m);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference, so the pattern lives on as the source.
    cairo_pattern_destroy(p);
    Rect(cr, x, y, x + 20, y + 20);
    Fill(cr, 1.0f);
  }
  for (int i = 0; i < kBitmapBrushes; ++i) {
    const float x = Coord(i, 9), y = Coord(i, 10);
    cairo_set_source_surface(cr, tile, 0, 0);
    cairo_pattern_t *src = cairo_get_source(cr);
    if (i & 1) {
      cairo_pattern_set_extend(src, CAIRO_EXTEND_REPEAT);
    } else {
      cairo_pattern_set_extend(src, CAIRO_EXTEND_NONE);
      cairo_matrix_t m;
      cairo_matrix_init_identity(&m);
      cairo_matrix_scale(&m, 16.0f / 24.0f, 16.0f / 24.0f);
      cairo_pattern_set_matrix(src, &m);
    }
    Rect(cr, x, y, x + 16, y + 16);
    Fill(cr, 1.0f);
  }
  for (int i = 0; i < kClips; ++i) {
    const float x = Coord(i, 11), y = Coord(i, 12);
    cairo_save(cr);
    // Further clips in cairo can only shrink the area, so a fresh one needs a reset; the
    // surrounding save brings the old clip back for the next turn.
    cairo_reset_clip(cr);
    Rect(cr, x, y, x + 20, y + 20);
    Rect(cr, x + 10, y + 5, x + 30, y + 15);
    // Fill left the even-odd rule set, so the 10 by 10 overlap of the two rectangles is counted
    // twice and falls outside the clip.
    cairo_clip(cr);
    Rect(cr, x + 2, y + 2, x + 28, y + 18);
    cairo_clip(cr);
    const float b = 65535;
    cairo_new_path(cr);
    // Cuts out a 4 by 4 hole by clipping to what surrounds it: left, right, then above and below
    // between them. The bands do not overlap, so the fill rule makes no difference.
    Band(cr, -b, -b, x + 8, b);
    Band(cr, x + 12, -b, b, b);
    Band(cr, x + 8, -b, x + 12, y + 8);
    Band(cr, x + 8, y + 12, x + 12, b);
    cairo_clip(cr);
    cairo_save(cr);
    // Replaces the pixels inside the clip, alpha included, instead of blending; the inner restore
    // undoes the operator.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    SetColour(cr, Colour(i));
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_restore(cr);
  }
  for (int i = 0; i < kDrawBitmaps; ++i) {
    const float x = Coord(i, 13), y = Coord(i, 14);
    const float opacity = (i & 3) ? 1.0f : 0.7f;
    cairo_save(cr);
    Rect(cr, x, y, x + 19, y + 25);
    cairo_set_source_surface(cr, tile, 0, 0);
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    // cairo applies the last added step first: move the target corner to the origin, scale 19 by
    // 25 to 12 by 12, then move to (2, 2). So (x + 19, y + 25) reads from (14, 14).
    cairo_matrix_translate(&m, 2, 2);
    cairo_matrix_scale(&m, 12.0f / 19.0f, 12.0f / 25.0f);
    cairo_matrix_translate(&m, -x, -y);
    cairo_pattern_set_matrix(cairo_get_source(cr), &m);
    cairo_clip(cr);
    if (opacity < 1.0f)
      cairo_paint_with_alpha(cr, opacity);
    else
      cairo_paint(cr);
    cairo_restore(cr);
  }
}

} // namespace

int main(int argc, char **argv) {
  // Text that is not a number reads as 0 and is raised to 1.
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
  std::vector<uint32_t> tilePixels(24 * 24);
  for (size_t i = 0; i < tilePixels.size(); ++i) tilePixels[i] = 0xFF000000u | uint32_t(i * 977u & 0xFFFFFFu);
  std::vector<uint32_t> a(kSize * kSize), b(kSize * kSize);
  TVornBitmap tile = VornBitmapCreate(24, 24, tilePixels.data());
  TVornBitmap bmpA = VornBitmapCreate(kSize, kSize, a.data());
  // cairo draws straight into b without copying, so b must keep its storage until bmpB is
  // destroyed.
  cairo_surface_t *bmpB =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char *>(b.data()), CAIRO_FORMAT_ARGB32, kSize, kSize, kSize * 4);
  // The fastest run counts, as the one least disturbed by other load.
  double exportsBest = 1e30, directBest = 1e30;
  for (int r = 0; r < rounds; ++r) {
    // Alternate the order so neither side always runs on a warm cache.
    for (int side = 0; side < 2; ++side) {
      const bool exportsFirst = (r & 1) == 0;
      const bool viaExports = (side == 0) == exportsFirst;
      if (viaExports) {
        // Creating the context stays outside the timed span, and a new one for each run keeps the
        // last run's drawing state out.
        TVornContext ctx = VornCreateContext(bmpA);
        const double t0 = Now();
        ThroughExports(ctx, tile);
        exportsBest = std::min(exportsBest, Now() - t0);
        VornDestroyContext(ctx);
      } else {
        cairo_t *cr = cairo_create(bmpB);
        const double t0 = Now();
        Direct(cr, tile);
        directBest = std::min(directBest, Now() - t0);
        cairo_destroy(cr);
      }
    }
  }
  // The surfaces are not reset between rounds, but each side draws once per round, so the buffers
  // must still match exactly.
  const bool same = a == b;
  printf("canvas workload, best of %d rounds\n", rounds);
  printf("  through the exports: %.3f ms\n", exportsBest * 1e3);
  printf("  direct cairo calls:  %.3f ms\n", directBest * 1e3);
  printf("  ratio exports/direct: %.4f (target <= 1.03)\n", exportsBest / directBest);
  printf("  pixels identical: %s\n", same ? "yes" : "NO");
  cairo_surface_destroy(bmpB);
  VornBitmapDestroy(bmpA);
  VornBitmapDestroy(tile);
  // The exit status reports the pixel comparison only; a ratio above the target still returns 0.
  return same ? 0 : 1;
}
