// The matrix, with the window paint's offset and display scale folded in.
#include <gtest/gtest.h>

#include "draw/canvas-fixture.h"
#include "window/paint-state-private.h"

using namespace vorn_test;

namespace {

// Tests publish raw cairo contexts in the PaintState global, and those contexts belong to Canvas
// objects local to the test body. Putting the default value back afterwards keeps one test's
// pointers from reaching the next, which StartsWithNothingPublished relies on.
struct PaintStateTest : ::testing::Test {
  void TearDown() override { vorn::PaintState = vorn::PaintStateVars{}; }
};

// Maps a user point through the matrix now set on cr. cairo rewrites x and y in place, so the
// local copies hold the device point on return.
TPointF Device(cairo_t *cr, double x, double y) {
  cairo_user_to_device(cr, &x, &y);
  return P(float(x), float(y));
}

struct MatrixCase {
  const char *name;
  bool offset, scale; // publish PaintContext (24) and ScaleContext (2) for the painted context
  bool onPainted;     // set the matrix on the painted context, else on another one
  float m[6];
  TPointF user, device;
};

TEST_F(PaintStateTest, StartsWithNothingPublished) {
  EXPECT_EQ(vorn::PaintState.PaintContext, nullptr);
  EXPECT_EQ(vorn::PaintState.PaintOffsetY, 0);
  EXPECT_EQ(vorn::PaintState.ScaleContext, nullptr);
  EXPECT_EQ(vorn::PaintState.PaintScale, 1.0f);
}

// A point gets the 24 unit offset, then the host matrix, then the display scale. With host scale
// 2, (0, 0) becomes (0, 24), (0, 48) and finally (0, 96). The coefficients act on row vectors: (4,
// 8) gives x = 2*4 + 0.25*8 + 1 = 11 and y = 0.5*4 + 3*8 + 2 = 28.
TEST_F(PaintStateTest, FoldsOffsetBeforeAndScaleAfterTheHostMatrix) {
  const MatrixCase cases[] = {
      {"outside a paint", false, false, true, {1, 0, 0, 1, 5, 7}, P(0, 0), P(5, 7)},
      {"row-vector coefficients", false, false, true, {2, 0.5f, 0.25f, 3, 1, 2}, P(4, 8), P(11, 28)},
      {"offset and scale, identity", true, true, true, {1, 0, 0, 1, 0, 0}, P(0, 0), P(0, 48)},
      {"offset and scale, host scale 2", true, true, true, {2, 0, 0, 2, 0, 0}, P(0, 0), P(0, 96)},
      {"offset turned by the host matrix", true, false, true, {0, 1, -1, 0, 0, 0}, P(0, 0), P(-24, 0)},
      {"scale applies after the host shift", false, true, true, {1, 0, 0, 1, 5, 7}, P(1, 1), P(12, 16)},
      {"other context during a scaled paint", true, true, false, {1, 0, 0, 1, 0, 0}, P(3, 4), P(6, 8)},
      {"other context during an unscaled paint", true, false, false, {1, 0, 0, 1, 5, 7}, P(0, 0), P(5, 7)},
  };
  for (const MatrixCase &c : cases) {
    Canvas painted(4, 4), other(4, 4);
    // TearDown runs once after the whole loop, so what the previous case published has to be
    // cleared here.
    vorn::PaintState = vorn::PaintStateVars{};
    if (c.offset) {
      vorn::PaintState.PaintContext = painted.Ctx;
      vorn::PaintState.PaintOffsetY = 24;
    }
    if (c.scale) {
      vorn::PaintState.ScaleContext = painted.Ctx;
      vorn::PaintState.PaintScale = 2.0f;
    }
    // The offset belongs to the published context alone, while the scale reaches other contexts
    // too as long as a scale context is published: (3, 4) on the other canvas lands on (6, 8),
    // without the 24.
    cairo_t *target = c.onPainted ? painted.Ctx : other.Ctx;
    cairo_translate(target, 100, 100); // replaced, not combined
    VornCanvasSetMatrix(target, c.m[0], c.m[1], c.m[2], c.m[3], c.m[4], c.m[5]);
    const TPointF d = Device(target, c.user.X, c.user.Y);
    EXPECT_FLOAT_EQ(d.X, c.device.X) << c.name;
    EXPECT_FLOAT_EQ(d.Y, c.device.Y) << c.name;
  }
}

TEST_F(PaintStateTest, ScaleIsNotReadWithoutAScaleContext) {
  Canvas cv(4, 4);
  vorn::PaintState.PaintScale = 3.0f; // stale value with nothing published
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, 0, 0);
  EXPECT_FLOAT_EQ(Device(cv.Ctx, 1, 1).X, 1.0f);
}

TEST_F(PaintStateTest, FoldedMatrixScalesStrokesAndDrawing) {
  Canvas cv(40, 40);
  vorn::PaintState.PaintContext = cv.Ctx;
  vorn::PaintState.PaintOffsetY = 10;
  vorn::PaintState.ScaleContext = cv.Ctx;
  vorn::PaintState.PaintScale = 2.0f;
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, 0, 0);
  // The top edge is (0 + 10) * 2 = 20 and the bottom (5 + 10) * 2 = 30. The box's right and bottom
  // are exclusive, so the last inked pixel is (9, 29).
  VornCanvasRect(cv.Ctx, R(0, 0, 5, 5)); // device (0, 20)-(10, 30)
  VornCanvasFill(cv.Ctx, 1.0f);
  const TRect box = cv.InkBox();
  EXPECT_EQ(box.Left, 0);
  EXPECT_EQ(box.Top, 20);
  EXPECT_EQ(box.Right, 10);
  EXPECT_EQ(box.Bottom, 30);
}

} // namespace
