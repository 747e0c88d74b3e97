// Contexts and brushes: solid colours, gradients and bitmap brushes.
#include <cmath>
#include <gtest/gtest.h>

#include "draw/canvas-fixture.h"

using namespace vorn_test;

namespace {

// One colour as the pattern reports it, in straight components from 0 to 1, and as memory stores
// it, with the colour multiplied by alpha.
struct ColorCase {
  TAlphaColor color;
  double r, g, b, a;
  uint32_t stored; // the pixel after an OVER fill on transparent memory
};

TEST(Brush, SolidColourIsStraightAlphaDividedBy255) {
  // For 0x80FF0000 the pattern keeps red at 1.0 with alpha 128 / 255, and the stored red becomes
  // 255 * 128 / 255 = 128, or 0x80.
  const ColorCase cases[] = {
      {0x80FF0000u, 1.0, 0.0, 0.0, 128 / 255.0, 0x80800000u},
      {0x00000000u, 0.0, 0.0, 0.0, 0.0, 0x00000000u},
      {0xFF0000FFu, 0.0, 0.0, 1.0, 1.0, 0xFF0000FFu},
      {0xFF123456u, 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1.0, 0xFF123456u},
  };
  for (const ColorCase &c : cases) {
    Canvas cv(4, 4);
    VornCanvasSetFillColor(cv.Ctx, c.color);
    double r, g, b, a;
    ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cv.Ctx), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
    EXPECT_DOUBLE_EQ(r, c.r) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(g, c.g) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(b, c.b) << std::hex << c.color;
    EXPECT_DOUBLE_EQ(a, c.a) << std::hex << c.color;
    VornCanvasRect(cv.Ctx, R(0, 0, 4, 4));
    VornCanvasFill(cv.Ctx, 1.0f);
    EXPECT_EQ(cv.At(2, 2), c.stored) << std::hex << c.color;
  }
}

TEST(Brush, FreshContextPaintsOpaqueBlack) {
  Canvas cv(4, 4);
  VornCanvasRect(cv.Ctx, R(0, 0, 4, 4));
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_EQ(cv.At(1, 1), 0xFF000000u);
}

TEST(Brush, LinearGradientRunsFromStartToStop) {
  // An odd width puts a pixel right in the middle: pixel 20 has its centre at 20.5, half of 41, so
  // red and blue are mixed evenly there.
  Canvas cv(41, 2);
  const TVornGradient stops[] = {{0.0f, 0xFF0000FFu}, {1.0f, 0xFFFF0000u}};
  VornCanvasSetFillGradient(cv.Ctx, P(0, 0), P(41, 0), stops, 2);
  cairo_pattern_t *pat = cairo_get_source(cv.Ctx);
  ASSERT_EQ(cairo_pattern_get_type(pat), CAIRO_PATTERN_TYPE_LINEAR);
  int n = 0;
  ASSERT_EQ(cairo_pattern_get_color_stop_count(pat, &n), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(n, 2);
  double off, r, g, b, a;
  cairo_pattern_get_color_stop_rgba(pat, 0, &off, &r, &g, &b, &a);
  EXPECT_EQ(off, 0.0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(b, 1.0); // 0xFF0000FF is opaque blue
  VornCanvasRect(cv.Ctx, R(0, 0, 41, 2));
  VornCanvasFill(cv.Ctx, 1.0f);
  const uint32_t left = cv.At(0, 0), mid = cv.At(20, 0), right = cv.At(40, 0);
  EXPECT_GT(left & 0xFF, 240u);
  EXPECT_LT((left >> 16) & 0xFF, 15u);
  EXPECT_GT((right >> 16) & 0xFF, 240u);
  EXPECT_LT(right & 0xFF, 15u);
  EXPECT_NEAR(double((mid >> 16) & 0xFF), 127.5, 4.0);
}

TEST(Brush, GradientWithoutStopsReadsNoStops) {
  Canvas cv(4, 4);
  VornCanvasSetFillGradient(cv.Ctx, P(0, 0), P(4, 0), nullptr, 0);
  int n = -1;
  cairo_pattern_get_color_stop_count(cairo_get_source(cv.Ctx), &n);
  EXPECT_EQ(n, 0);
  // A negative count is taken as no stops, so the null pointer is not followed.
  VornCanvasSetFillRadialGradient(cv.Ctx, P(0, 0), P(0, 0), P(4, 4), nullptr, -3);
  cairo_pattern_get_color_stop_count(cairo_get_source(cv.Ctx), &n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS);
}

struct RadialCase {
  const char *name;
  TPointF center, topLeft, bottomRight;
  double xx, yy;
};

TEST(Brush, RadialGradientBoxSizeSetsThePatternScale) {
  // The scale is 1 over the absolute width and height of the box; the centre argument and the
  // box's position have no effect. A width of 0.00005 counts as zero, and if either side is zero
  // both scales fall back to 1, even where the other side is 50 or 100.
  const RadialCase cases[] = {
      {"box 100x50", P(999, -7), P(10, 10), P(110, 60), 1.0 / 100, 1.0 / 50},
      {"corners swapped", P(0, 0), P(0, 0), P(-100, -50), 1.0 / 100, 1.0 / 50},
      {"width within tolerance of zero", P(0, 0), P(10.00005f, 0), P(10, 50), 1.0, 1.0},
      {"equal Y values", P(0, 0), P(0, 5), P(100, 5), 1.0, 1.0},
  };
  for (const RadialCase &c : cases) {
    Canvas cv(4, 4);
    const TVornGradient stops[] = {{0.0f, 0xFFFF0000u}, {1.0f, 0xFF0000FFu}};
    VornCanvasSetFillRadialGradient(cv.Ctx, c.center, c.topLeft, c.bottomRight, stops, 2);
    cairo_pattern_t *pat = cairo_get_source(cv.Ctx);
    ASSERT_EQ(cairo_pattern_get_type(pat), CAIRO_PATTERN_TYPE_RADIAL) << c.name;
    double x0, y0, r0, x1, y1, r1;
    cairo_pattern_get_radial_circles(pat, &x0, &y0, &r0, &x1, &y1, &r1);
    // The first circle is the rim and the second the centre, so offset 0 lies outside and offset 1
    // in the middle. Radius 0.5 gives a circle one unit across, which the matrix stretches to the
    // box.
    EXPECT_EQ(r0, 0.5) << c.name;
    EXPECT_EQ(r1, 0.0) << c.name;
    cairo_matrix_t m;
    cairo_pattern_get_matrix(pat, &m);
    EXPECT_FLOAT_EQ(m.xx, c.xx) << c.name;
    EXPECT_FLOAT_EQ(m.yy, c.yy) << c.name;
    EXPECT_EQ(m.x0, 0.0) << c.name;
    EXPECT_EQ(m.y0, 0.0) << c.name;
  }
}

TEST(Brush, RadialGradientIsAnEllipseInTheBoxAtTheOrigin) {
  Canvas cv(120, 60);
  const TVornGradient stops[] = {{0.0f, 0xFFFF0000u}, {1.0f, 0xFF0000FFu}};
  // The box is 100 x 50, so the ellipse fills (0, 0) to (100, 50), although the box was given at
  // (10, 10) and the centre at (80, 40).
  VornCanvasSetFillRadialGradient(cv.Ctx, P(80, 40), P(10, 10), P(110, 60), stops, 2);
  VornCanvasRect(cv.Ctx, R(0, 0, 120, 60));
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_GT(cv.At(50, 25) & 0xFF, 240u) << "centre (50, 25) takes offset 1";
  EXPECT_EQ(cv.At(110, 30), 0xFFFF0000u) << "outside the rim offset 0 continues";
  EXPECT_EQ(cv.At(50, 55), 0xFFFF0000u);
  // The pixel centre is 98.5 - 50 = 48.5 from the middle, 0.97 of the way to the rim, so it is
  // still almost pure red.
  EXPECT_GT((cv.At(98, 25) >> 16) & 0xFF, 200u) << "near the right rim at x 100";
}

// A 20 x 10 opaque bitmap whose pixels are all distinct.
struct Pattern {
  std::vector<uint32_t> px;
  TVornBitmap bmp;
  // Red steps by 10 and green by 20, which for 20 x 10 stays below 256 at 190 and 180. The width
  // is not stored, so At needs the same w again.
  Pattern(int w, int h) : px(size_t(w) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = 0xFF000000u | (uint32_t(x * 10) << 16) | (y * 20) << 8 | 0x40;
    bmp = VornBitmapCreate(w, h, px.data());
  }
  ~Pattern() { VornBitmapDestroy(bmp); }
  uint32_t At(int x, int y, int w) const { return px[size_t(y) * w + x]; }
};

struct BitmapBrushCase {
  const char *name;
  TRectF rect;
  TVornWrapMode mode;
  cairo_extend_t extend;
  double xx, yy;
  TRect inked; // bounding box of what a whole-canvas fill paints
};

TEST(Brush, BitmapBrushModes) {
  // The rectangle gives a size but no position: ink starts at (0, 0), not (5, 5). Stretching 20 x
  // 10 over 40 x 20 needs a pattern scale of 0.5, since the matrix maps canvas units back to the
  // bitmap. A zero width or an unknown mode leaves the bitmap at its own size.
  const BitmapBrushCase cases[] = {
      // Stretched, the filter blends the last source pixel into one more
      // device pixel at the right and bottom edges.
      {"stretch over 40 x 20", R(5, 5, 45, 25), TVornWrapMode_TileStretch, CAIRO_EXTEND_NONE, 0.5, 0.5, {0, 0, 41, 21}},
      {"stretch with zero width", R(5, 5, 5, 25), TVornWrapMode_TileStretch, CAIRO_EXTEND_NONE, 1, 1, {0, 0, 20, 10}},
      {"original", R(5, 5, 45, 25), TVornWrapMode_TileOriginal, CAIRO_EXTEND_NONE, 1, 1, {0, 0, 20, 10}},
      {"unknown mode 7", R(5, 5, 45, 25), 7, CAIRO_EXTEND_NONE, 1, 1, {0, 0, 20, 10}},
      {"tile", R(5, 5, 45, 25), TVornWrapMode_Tile, CAIRO_EXTEND_REPEAT, 1, 1, {0, 0, 60, 40}},
  };
  Pattern pat(20, 10);
  for (const BitmapBrushCase &c : cases) {
    Canvas cv(60, 40);
    VornCanvasSetFillBitmap(cv.Ctx, pat.bmp, c.rect, c.mode);
    cairo_pattern_t *src = cairo_get_source(cv.Ctx);
    ASSERT_EQ(cairo_pattern_get_type(src), CAIRO_PATTERN_TYPE_SURFACE) << c.name;
    EXPECT_EQ(cairo_pattern_get_extend(src), c.extend) << c.name;
    cairo_matrix_t m;
    cairo_pattern_get_matrix(src, &m);
    EXPECT_FLOAT_EQ(m.xx, c.xx) << c.name;
    EXPECT_FLOAT_EQ(m.yy, c.yy) << c.name;
    VornCanvasRect(cv.Ctx, R(0, 0, 60, 40));
    VornCanvasFill(cv.Ctx, 1.0f);
    const TRect box = cv.InkBox();
    EXPECT_EQ(box.Left, c.inked.Left) << c.name;
    EXPECT_EQ(box.Top, c.inked.Top) << c.name;
    EXPECT_EQ(box.Right, c.inked.Right) << c.name;
    EXPECT_EQ(box.Bottom, c.inked.Bottom) << c.name;
    if (c.xx == 1) EXPECT_EQ(cv.At(7, 3), pat.At(7, 3, 20)) << c.name << ": one bitmap pixel per unit";
  }
}

TEST(Brush, TiledBitmapRepeatsFromTheOrigin) {
  Pattern pat(20, 10);
  Canvas cv(60, 40);
  VornCanvasSetFillBitmap(cv.Ctx, pat.bmp, R(0, 0, 0, 0), TVornWrapMode_Tile);
  VornCanvasRect(cv.Ctx, R(0, 0, 60, 40));
  VornCanvasFill(cv.Ctx, 1.0f);
  // 25 and 15 wrap to 5 and 5 in a 20 x 10 tile; 59 and 39 wrap to its last pixel.
  EXPECT_EQ(cv.At(25, 15), pat.At(5, 5, 20));
  EXPECT_EQ(cv.At(59, 39), pat.At(19, 9, 20));
}

TEST(Brush, RestoreBringsBackTheBrushButKeepsThePath) {
  Canvas cv(10, 10);
  VornCanvasSetFillColor(cv.Ctx, 0xFFFF0000u);
  VornSave(cv.Ctx);
  VornCanvasSetFillColor(cv.Ctx, 0xFF0000FFu);
  VornCanvasRect(cv.Ctx, R(0, 0, 5, 5));
  VornRestore(cv.Ctx);
  // The path is not part of what a save keeps, so the rectangle added before the restore is still
  // there to fill, now in red.
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_EQ(cv.At(2, 2), 0xFFFF0000u);
  EXPECT_EQ(cv.At(7, 7), 0u);
}

TEST(Brush, BrushIsFixedToTheMatrixInForceWhenSet) {
  Pattern pat(20, 10);
  Canvas cv(40, 20);
  VornCanvasSetFillBitmap(cv.Ctx, pat.bmp, R(0, 0, 0, 0), TVornWrapMode_TileOriginal);
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, 20, 0);
  // In the moved units -20 to 20 covers the whole canvas width. Had the brush moved too, device x
  // 23 would show the bitmap's column 3 instead of staying empty.
  VornCanvasRect(cv.Ctx, R(-20, 0, 20, 10));
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_EQ(cv.At(3, 3), pat.At(3, 3, 20)) << "the later matrix does not move the brush";
  EXPECT_EQ(cv.At(23, 3), 0u);
}

} // namespace
