// Stroke settings: widths, the cap and join mapping, dashes in line widths,
// and the opacity of a stroke.
#include <gtest/gtest.h>
#include <vector>

#include "draw/canvas-fixture.h"

using namespace vorn_test;

namespace {

// cairo_get_dash writes as many doubles as the dash has and takes no buffer size, so the vector is
// sized from the count first. The offset goes to the caller's pointer.
std::vector<double> Dashes(cairo_t *cr, double *offset) {
  std::vector<double> d(size_t(cairo_get_dash_count(cr)));
  cairo_get_dash(cr, d.data(), offset);
  return d;
}

struct DashCase {
  const char *name;
  float width;
  std::vector<float> dashes;
  float offset;
  std::vector<double> expected;
  double expectedOffset;
};

// Entries alternate dash and gap. A dash is stored as (n - 1) widths and a gap as (n + 1), which
// makes up for square caps adding half a width at both ends. For 3, 1 at width 2 that is 2 * 2 = 4
// and 2 * 2 = 4; for 2, 0, 5 at width 3 it is 3, 3 and 12. A dash of one width or less would reach
// zero or below, and cairo rejects negative lengths, hence the floor of 0.1.
TEST(Stroke, DashLengthsAreLineWidthsAtTheCall) {
  const DashCase cases[] = {
      {"3, 1 at width 2", 2, {3, 1}, 0, {4, 4}, 0},
      {"short dash floors at 0.1", 2, {1, 1}, 0, {0.1, 4}, 0},
      {"half-width dash and gap", 1, {0.5f, 0.5f}, 0, {0.1, 1.5}, 0},
      {"offset stays in user units", 2, {3, 1}, 3, {4, 4}, 3},
      {"odd count", 3, {2, 0, 5}, 0, {3, 3, 12}, 0},
  };
  for (const DashCase &c : cases) {
    Canvas cv(4, 4);
    // The width must be set first, because the dash call multiplies by the width in force at that
    // moment.
    VornCanvasSetStrokeWidth(cv.Ctx, c.width);
    VornCanvasSetStrokeDash(cv.Ctx, c.offset, c.dashes.data(), int32_t(c.dashes.size()));
    // A start value that no case expects, so an offset that was not written would show.
    double off = -1;
    const std::vector<double> got = Dashes(cv.Ctx, &off);
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << c.name << " entry " << i;
    EXPECT_EQ(off, c.expectedOffset) << c.name;
    EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS) << c.name;
  }
}

// A missing list or a count of zero or less clears an existing dash, and the context must stay
// free of errors. The nonzero offset of 1 passed with it has to do no harm either.
TEST(Stroke, NoDashListOrNoEntriesGiveASolidLine) {
  const float two[] = {3, 1};
  struct {
    const char *name;
    const float *dashes;
    int32_t count;
  } cases[] = {{"null list with count 5", nullptr, 5}, {"count 0", two, 0}, {"negative count", two, -4}};
  for (const auto &c : cases) {
    Canvas cv(4, 4);
    VornCanvasSetStrokeDash(cv.Ctx, 0, two, 2); // a dash to be replaced
    VornCanvasSetStrokeDash(cv.Ctx, 1, c.dashes, c.count);
    EXPECT_EQ(cairo_get_dash_count(cv.Ctx), 0) << c.name;
    EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS) << c.name;
  }
}

TEST(Stroke, LaterWidthDoesNotRescaleTheDash) {
  Canvas cv(4, 4);
  const float d[] = {3, 1};
  VornCanvasSetStrokeWidth(cv.Ctx, 1);
  VornCanvasSetStrokeDash(cv.Ctx, 0, d, 2);
  VornCanvasSetStrokeWidth(cv.Ctx, 4);
  double off;
  // Computed at width 1: (3 - 1) * 1 = 2 and (1 + 1) * 1 = 2. At width 4 the same input would have
  // given 8 and 8.
  EXPECT_EQ(Dashes(cv.Ctx, &off), (std::vector<double>{2, 2}));
  EXPECT_EQ(cairo_get_line_width(cv.Ctx), 4.0);
}

// The mapping does not follow the names: flat caps become square, miter joins become bevels and
// bevel joins become miters. For known values the starting setting differs from the result, so a
// call that did nothing would fail. For unknown values it is the same, chosen away from cairo's
// default so that a reset would show.
TEST(Stroke, CapAndJoinMapping) {
  struct CapCase {
    TVornStrokeCap cap;
    cairo_line_cap_t before, after;
  } caps[] = {{TVornStrokeCap_Flat, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_SQUARE},
              {TVornStrokeCap_Round, CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND},
              {2, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_ROUND},
              {-1, CAIRO_LINE_CAP_SQUARE, CAIRO_LINE_CAP_SQUARE}};
  for (const CapCase &c : caps) {
    Canvas cv(2, 2);
    cairo_set_line_cap(cv.Ctx, c.before);
    VornCanvasSetStrokeCap(cv.Ctx, c.cap);
    EXPECT_EQ(cairo_get_line_cap(cv.Ctx), c.after) << "cap " << c.cap;
  }
  struct JoinCase {
    TVornStrokeJoin join;
    cairo_line_join_t before, after;
  } joins[] = {{TVornStrokeJoin_Miter, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_BEVEL},
               {TVornStrokeJoin_Round, CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND},
               {TVornStrokeJoin_Bevel, CAIRO_LINE_JOIN_BEVEL, CAIRO_LINE_JOIN_MITER},
               {3, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_ROUND}};
  for (const JoinCase &c : joins) {
    Canvas cv(2, 2);
    cairo_set_line_join(cv.Ctx, c.before);
    VornCanvasSetStrokeJoin(cv.Ctx, c.join);
    EXPECT_EQ(cairo_get_line_join(cv.Ctx), c.after) << "join " << c.join;
  }
}

TEST(Stroke, FlatCapReachesHalfAWidthPastTheEnds) {
  Canvas cv(30, 20);
  VornCanvasSetStrokeWidth(cv.Ctx, 2);
  VornCanvasSetStrokeCap(cv.Ctx, TVornStrokeCap_Flat);
  VornCanvasLine(cv.Ctx, P(10, 10), P(20, 10));
  VornCanvasStroke(cv.Ctx, 1.0f);
  const TRect box = cv.InkBox();
  // The line runs from 10 to 20, and the square caps add half of width 2 at both ends, giving 9 to
  // 21. Vertically the stroke covers one unit on either side of y = 10.
  EXPECT_EQ(box.Left, 9);
  EXPECT_EQ(box.Right, 21);
  EXPECT_EQ(box.Top, 9);
  EXPECT_EQ(box.Bottom, 11);
  // The outermost corner pixel is fully opaque, which a round cap would not give.
  EXPECT_EQ(cv.At(9, 9), 0xFF000000u);
  EXPECT_EQ(cv.PathLength(), 0) << "stroking consumes the path";
}

TEST(Stroke, MiterJoinBevelsAndBevelJoinMiters) {
  // A right-angle corner at (30, 30) of width 10: the outer square corner
  // (30..35, 30..35) is filled by a mitre and cut diagonally by a bevel.
  struct {
    TVornStrokeJoin join;
    bool outerCornerInked;
  } cases[] = {{TVornStrokeJoin_Miter, false}, {TVornStrokeJoin_Bevel, true}, {TVornStrokeJoin_Round, false}};
  for (const auto &c : cases) {
    Canvas cv(40, 40);
    VornCanvasSetStrokeWidth(cv.Ctx, 10);
    VornCanvasSetStrokeJoin(cv.Ctx, c.join);
    const TVornPathPoint pts[] = {{TVornPathPointKind_MoveTo, P(10, 30)},
                                  {TVornPathPointKind_LineTo, P(30, 30)},
                                  {TVornPathPointKind_LineTo, P(30, 10)}};
    VornCanvasPath(cv.Ctx, pts, 3);
    VornCanvasStroke(cv.Ctx, 1.0f);
    // The bevel cuts along x + y = 65, and pixel (34, 34) has its centre at 69, beyond the cut. It
    // is also about 6.4 from the corner point, outside a round join of radius 5. Pixel (31, 31) is
    // inside all three shapes.
    EXPECT_EQ(cv.Inked(34, 34), c.outerCornerInked) << "join " << c.join;
    EXPECT_TRUE(cv.Inked(31, 31)) << "join " << c.join;
  }
}

TEST(Stroke, DashedStrokeShowsDashesOfTheAskedLength) {
  // Width 2, dash 3 and gap 1 line widths, square caps: 6 units of ink, 2 of
  // space, starting half a width before the line.
  Canvas cv(40, 10);
  VornCanvasSetStrokeWidth(cv.Ctx, 2);
  VornCanvasSetStrokeCap(cv.Ctx, TVornStrokeCap_Flat);
  const float d[] = {3, 1};
  VornCanvasSetStrokeDash(cv.Ctx, 0, d, 2);
  VornCanvasLine(cv.Ctx, P(5, 5), P(35, 5));
  VornCanvasStroke(cv.Ctx, 1.0f);
  std::string row;
  for (int x = 0; x < 40; ++x) row += cv.Inked(x, 5) ? '#' : '.';
  // The stored pattern is 4 on and 4 off from x = 5, so dashes start at 5, 13, 21 and 29, and the
  // caps widen them to 4-10, 12-18, 20-26 and 28-34. The line's last two units fall into a gap, so
  // no ink appears at its end.
  EXPECT_EQ(row, "....######..######..######..######......");
}

// If the lines were blended one after the other at 0.5, the crossing would reach about three
// quarters alpha. An equal alpha at (20, 20) and (5, 20) shows that the stroke is composited as
// one shape.
TEST(Stroke, OpacityBelowOneLaysTheWholeStrokeDownOnce) {
  struct {
    float opacity;
    unsigned alpha;
  } cases[] = {{0.5f, 128}, {1.0f, 255}, {1.5f, 255}, {0.0f, 0}};
  for (const auto &c : cases) {
    Canvas cv(40, 40);
    VornCanvasSetFillColor(cv.Ctx, 0xFFFF0000u);
    VornCanvasSetStrokeWidth(cv.Ctx, 4);
    VornCanvasLine(cv.Ctx, P(0, 20), P(40, 20));
    VornCanvasLine(cv.Ctx, P(20, 0), P(20, 40)); // crosses the first line
    VornCanvasStroke(cv.Ctx, c.opacity);
    EXPECT_NEAR(double(cv.Alpha(5, 20)), double(c.alpha), 1.0) << c.opacity;
    EXPECT_EQ(cv.Alpha(20, 20), cv.Alpha(5, 20)) << c.opacity << ": the crossing is not darker";
    EXPECT_EQ(cv.Alpha(5, 5), 0u);
    EXPECT_EQ(cv.PathLength(), 0);
    double r, g, b, a;
    // cairo reports a type mismatch here when the source is not a solid colour, so an intermediate
    // surface left as the source would be caught before the components are read.
    ASSERT_EQ(cairo_pattern_get_rgba(cairo_get_source(cv.Ctx), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS)
        << "the brush is still the solid colour";
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(a, 1.0);
  }
}

} // namespace
