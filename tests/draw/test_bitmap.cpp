// Bitmaps over host memory and drawing a bitmap from Src to Dst.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "draw/canvas-fixture.h"

using namespace vorn_test;

namespace {

// An opaque source bitmap whose pixel (x, y) is 0xFF | x | y | 0x40.
struct Source {
  int w, h;
  std::vector<uint32_t> px;
  TVornBitmap bmp;
  Source(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[size_t(y) * w + x] = Value(x, y);
    bmp = VornBitmapCreate(w, h, px.data());
  }
  ~Source() { VornBitmapDestroy(bmp); }
  // Steps of 12 keep neighbours apart and still fit a byte up to x or y 21; the largest source
  // here is 20 x 20, so the top value is 19 * 12 = 228. With alpha 0xFF the premultiplied and
  // straight colours are equal.
  static uint32_t Value(int x, int y) { return 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 12) << 8 | 0x40; }
};

TEST(Bitmap, WrapsHostMemoryWithAStrideOfFourBytesAPixel) {
  std::vector<uint32_t> mem(6, 0);
  TVornBitmap bmp = VornBitmapCreate(3, 2, mem.data());
  int32_t w = 0, h = 0;
  void *bits = nullptr;
  VornGetBitmapInfo(bmp, &w, &h, &bits);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(bits, mem.data());
  EXPECT_EQ(cairo_image_surface_get_stride(bmp), 12);
  TVornContext ctx = VornCreateContext(bmp);
  VornCanvasClearRect(ctx, R(0, 1, 1, 2), 0xFF112233u);
  EXPECT_EQ(mem[3], 0xFF112233u) << "the second row starts 12 bytes in";
  EXPECT_EQ(mem[0], 0u);
  VornDestroyContext(ctx);
  VornBitmapDestroy(bmp);
}

TEST(Bitmap, ContextKeepsTheSurfaceAfterTheHandleIsDestroyed) {
  std::vector<uint32_t> mem(4, 0);
  TVornBitmap bmp = VornBitmapCreate(2, 2, mem.data());
  TVornContext ctx = VornCreateContext(bmp);
  // The context holds its own reference to the surface, so the host may destroy the two handles in
  // either order. The memory itself has to outlast both.
  VornBitmapDestroy(bmp);
  VornCanvasClear(ctx, 0xFF0000FFu);
  EXPECT_EQ(mem[3], 0xFF0000FFu);
  VornDestroyContext(ctx);
  EXPECT_EQ(mem[0], 0xFF0000FFu) << "host memory is never freed by the library";
}

TEST(Bitmap, RejectedSizeGivesAnErrorSurfaceThatDrawsNothing) {
  uint32_t one = 0;
  TVornBitmap bmp = VornBitmapCreate(-5, 3, &one);
  // A refused size does not give null: the host gets a surface in an error state, has to ask its
  // status, and still destroys it.
  ASSERT_NE(bmp, nullptr);
  EXPECT_NE(cairo_surface_status(bmp), CAIRO_STATUS_SUCCESS);
  VornBitmapDestroy(bmp);
}

TEST(Bitmap, DrawMapsSrcOntoDstAndTouchesNothingElse) {
  Source src(10, 10);
  Canvas cv(130, 130);
  VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(0, 0, 10, 10), R(100, 100, 110, 110), 1.0f);
  EXPECT_EQ(cv.At(105, 105), Source::Value(5, 5));
  EXPECT_EQ(cv.At(100, 109), Source::Value(0, 9));
  EXPECT_EQ(cv.InkedTotal(), 100);

  Canvas big(130, 130);
  VornCanvasDrawBitmap(big.Ctx, src.bmp, R(0, 0, 10, 10), R(100, 100, 120, 120), 1.0f);
  const TRect box = big.InkBox();
  EXPECT_EQ(box.Left, 100);
  EXPECT_EQ(box.Top, 100);
  EXPECT_EQ(box.Right, 120);
  EXPECT_EQ(box.Bottom, 120);
  // The count is exact because drawing is clipped to Dst: the filter would otherwise blend the
  // last source pixels into one more row and column.
  EXPECT_EQ(big.InkedTotal(), 400);
  // Device pixel (110, 110) samples bitmap point (5.25, 5.25).
  const uint32_t p = big.At(110, 110);
  // A pixel's colour holds at its centre, half a pixel in, so the blend at 5.25 is (5.25 - 0.5) *
  // 12 = 57, which is 5.25 * 12 - 6.
  EXPECT_NEAR(double((p >> 16) & 0xFF), 5.25 * 12 - 6, 1.5);
  EXPECT_NEAR(double((p >> 8) & 0xFF), 5.25 * 12 - 6, 1.5);
}

TEST(Bitmap, SubRectangleAndMirroring) {
  Source src(20, 20);
  struct {
    const char *name;
    TRectF s;
    // These map a device pixel to the source pixel expected there. With Left greater than Right
    // the image is flipped: for 10 to 0, device x 0 shows source x 9.
    int (*fx)(int), (*fy)(int);
  } cases[] = {
      {"offset source", R(5, 7, 15, 17), [](int x) { return x + 5; }, [](int y) { return y + 7; }},
      {"mirrored left to right", R(10, 0, 0, 10), [](int x) { return 9 - x; }, [](int y) { return y; }},
      {"mirrored top to bottom", R(0, 10, 10, 0), [](int x) { return x; }, [](int y) { return 9 - y; }},
  };
  for (const auto &c : cases) {
    Canvas cv(10, 10);
    VornCanvasDrawBitmap(cv.Ctx, src.bmp, c.s, R(0, 0, 10, 10), 1.0f);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) ASSERT_EQ(cv.At(x, y), Source::Value(c.fx(x), c.fy(y))) << c.name << " " << x << "," << y;
  }
}

TEST(Bitmap, SrcPastTheEdgeIsTransparent) {
  Source src(10, 10);
  Canvas cv(10, 10);
  VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(5, 0, 15, 10), R(0, 0, 10, 10), 1.0f);
  EXPECT_EQ(cv.At(4, 3), Source::Value(9, 3));
  EXPECT_EQ(cv.InkedIn(5, 0, 10, 10), 0);
}

TEST(Bitmap, EmptyOrInvertedDstDrawsNothingAndKeepsThePath) {
  Source src(10, 10);
  // No width, then top below bottom, then left beyond right. Unlike an inverted Src, an inverted
  // Dst does not mirror but draws nothing.
  const TRectF dsts[] = {R(5, 5, 5, 20), R(5, 20, 15, 10), R(20, 0, 10, 10)};
  for (const TRectF &d : dsts) {
    Canvas cv(20, 20);
    VornCanvasRect(cv.Ctx, R(0, 0, 2, 2));
    VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(0, 0, 10, 10), d, 1.0f);
    EXPECT_EQ(cv.InkedTotal(), 0);
    EXPECT_GT(cv.PathLength(), 0) << "the path is still there";
  }
}

TEST(Bitmap, Opacity) {
  Source src(4, 4);
  struct {
    float opacity;
    // 2.0 is limited to full opacity, 0.99 * 255 is 252.45 and 0.5 * 255 is 127.5, so the bounds
    // admit rounding either way.
    unsigned lo, hi;
  } cases[] = {{1.0f, 255, 255}, {2.0f, 255, 255}, {0.99f, 252, 253}, {0.5f, 127, 128}, {0.0f, 0, 0}};
  for (const auto &c : cases) {
    Canvas cv(4, 4);
    VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(0, 0, 4, 4), R(0, 0, 4, 4), c.opacity);
    EXPECT_GE(cv.Alpha(2, 2), c.lo) << c.opacity;
    EXPECT_LE(cv.Alpha(2, 2), c.hi) << c.opacity;
  }
}

TEST(Bitmap, PendingPathJoinsTheClipAndIsConsumed) {
  // Src is the top-left quarter; the rest of the bitmap maps beside Dst and
  // shows where the pending path lies.
  Source src(10, 10);
  for (bool pending : {false, true}) {
    Canvas cv(10, 10);
    if (pending) VornCanvasRect(cv.Ctx, R(5, 5, 10, 10));
    // The clip is the pending path together with Dst, while the bitmap keeps the 1:1 mapping from
    // Src to Dst. Source pixel (7, 7), outside Src, therefore appears at device (7, 7) when the
    // path covers it.
    VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(0, 0, 5, 5), R(0, 0, 5, 5), 1.0f);
    EXPECT_EQ(cv.At(2, 2), Source::Value(2, 2));
    EXPECT_EQ(cv.At(7, 7), pending ? Source::Value(7, 7) : 0u) << pending;
    EXPECT_EQ(cv.InkedIn(5, 0, 10, 5), 0) << pending;
    EXPECT_EQ(cv.PathLength(), 0) << pending;
  }
}

TEST(Bitmap, StateIsRestoredAfterDrawing) {
  Source src(4, 4);
  Canvas cv(20, 20);
  VornCanvasSetFillColor(cv.Ctx, 0xFFFF0000u);
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, 3, 3);
  VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(0, 0, 4, 4), R(0, 0, 4, 4), 1.0f);
  EXPECT_EQ(cv.At(4, 4), Source::Value(1, 1)) << "Dst is in user units";
  EXPECT_EQ(cv.InkedTotal(), 16);
  cairo_matrix_t m;
  cairo_get_matrix(cv.Ctx, &m);
  EXPECT_EQ(m.x0, 3.0);
  EXPECT_EQ(m.y0, 3.0);
  double r, g, b, a;
  // This call succeeds on a solid pattern alone, so it also shows that the bitmap is no longer the
  // source.
  ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cv.Ctx), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(r, 1.0);
  cv.FillAll(0xFF00FF00u);
  EXPECT_EQ(cv.At(19, 19), 0xFF00FF00u) << "no clip is left behind";
}

TEST(Bitmap, HugeOrNonNumericDstStaysSafe) {
  Source src(10, 10);
  {
    // One source pixel stretched over 1e7 device pixels from the origin (its
    // centre on the surface's edge): the surface shows that pixel throughout.
    Canvas cv;
    // The 40 visible pixels cover 40 / 1e7 of one source pixel, so the blend towards the next
    // moves by less than one colour step.
    VornCanvasDrawBitmap(cv.Ctx, src.bmp, R(5.5f, 5.5f, 6.5f, 6.5f), R(0, 0, 1e7f, 1e7f), 1.0f);
    EXPECT_EQ(cv.At(0, 0), Source::Value(5, 5));
    EXPECT_EQ(cv.At(39, 39), Source::Value(5, 5));
  }
  // Non-numeric destinations, and a flat source that no matrix can map.
  const struct {
    TRectF s, d;
  } bad[] = {{R(0, 0, 10, 10), R(0, 0, NAN, 10)}, {R(0, 0, 10, 10), R(NAN, NAN, NAN, NAN)},
             {R(3, 3, 3, 10), R(0, 0, 10, 10)}};
  for (const auto &c : bad) {
    Canvas cv;
    VornCanvasDrawBitmap(cv.Ctx, src.bmp, c.s, c.d, 1.0f);
    EXPECT_EQ(cv.InkedTotal(), 0);
    // An error on a cairo context is permanent and silences all later drawing, so a bad rectangle
    // must be turned away before it can cause one.
    EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS);
    cv.FillAll(0xFF00FF00u);
    EXPECT_EQ(cv.At(5, 5), 0xFF00FF00u) << "the context still draws";
  }
}

} // namespace
