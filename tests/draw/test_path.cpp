// Paths, filling, the point-in-path test and clearing.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "draw/canvas-fixture.h"

using namespace vorn_test;

namespace {

using Pts = std::vector<TVornPathPoint>;
// Short names let the point tables below read like the text that PathText produces.
constexpr TVornPathPointKind M = TVornPathPointKind_MoveTo, L = TVornPathPointKind_LineTo,
                             C = TVornPathPointKind_CurveTo, Z = TVornPathPointKind_Close;

// The context's path as text: "M x y", "L x y", "C x y x y x y", "Z".
std::string PathText(cairo_t *cr) {
  // The copy comes back in user space under the current matrix and has to be released with
  // cairo_path_destroy.
  cairo_path_t *p = cairo_copy_path(cr);
  std::string s;
  char buf[128];
  // An element is a header followed by its points, and header.length counts both. A curve
  // therefore advances i by 4, and d[1] is the first point.
  for (int i = 0; i < p->num_data; i += p->data[i].header.length) {
    const cairo_path_data_t *d = &p->data[i];
    switch (d->header.type) {
    case CAIRO_PATH_MOVE_TO:
      snprintf(buf, sizeof buf, "M %g %g;", d[1].point.x, d[1].point.y);
      break;
    case CAIRO_PATH_LINE_TO:
      snprintf(buf, sizeof buf, "L %g %g;", d[1].point.x, d[1].point.y);
      break;
    case CAIRO_PATH_CURVE_TO:
      snprintf(buf, sizeof buf, "C %g %g %g %g %g %g;", d[1].point.x, d[1].point.y, d[2].point.x, d[2].point.y,
               d[3].point.x, d[3].point.y);
      break;
    case CAIRO_PATH_CLOSE_PATH:
      // cairo follows a close with a move to the start of the closed subpath, which is why
      // expected strings carry an extra "M 0 0;" after "Z;".
      snprintf(buf, sizeof buf, "Z;");
      break;
    }
    s += buf;
  }
  cairo_path_destroy(p);
  return s;
}

struct PathCase {
  const char *name;
  Pts points;
  std::string expected;
};

// A CurveTo entry uses its own point and the two after it as first control, second control and end
// point, whatever kinds those two carry. If fewer than two entries follow, nothing is added for
// the curve and the path before it stays. Kind 7 stands for a value outside the enum.
TEST(Path, PathPointArrays) {
  const PathCase cases[] = {
      {"cubic then close", {{M, P(0, 0)}, {C, P(0, 10)}, {C, P(10, 10)}, {C, P(10, 0)}, {Z, P(0, 0)}},
       "M 0 0;C 0 10 10 10 10 0;Z;M 0 0;"},
      {"kinds after CurveTo are not looked at",
       {{M, P(0, 0)}, {C, P(0, 10)}, {L, P(10, 10)}, {L, P(10, 0)}, {Z, P(0, 0)}},
       "M 0 0;C 0 10 10 10 10 0;Z;M 0 0;"},
      {"unknown kind skipped, Close point unread",
       {{M, P(1, 2)}, {7, P(50, 50)}, {L, P(3, 4)}, {Z, P(99, 99)}, {L, P(5, 6)}},
       "M 1 2;L 3 4;Z;M 1 2;L 5 6;"},
      {"curve cut short by the end is dropped", {{M, P(0, 0)}, {L, P(5, 5)}, {C, P(1, 1)}, {C, P(2, 2)}},
       "M 0 0;L 5 5;"},
      {"curve as the last entry is dropped", {{M, P(0, 0)}, {L, P(5, 5)}, {C, P(1, 1)}}, "M 0 0;L 5 5;"},
  };
  for (const PathCase &c : cases) {
    Canvas cv(4, 4);
    // An exact-size heap copy, so a read past Count shows under the sanitizer.
    std::vector<TVornPathPoint> heap(c.points);
    VornCanvasPath(cv.Ctx, heap.data(), int32_t(heap.size()));
    // Comparing the whole text catches extra elements as well as wrong ones. The status check
    // matters because a cairo error sticks to the context.
    EXPECT_EQ(PathText(cv.Ctx), c.expected) << c.name;
    EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS) << c.name;
  }
}

TEST(Path, OperationsAppendToThePendingPath) {
  Canvas cv(4, 4);
  VornCanvasRect(cv.Ctx, R(1, 2, 4, 6));
  // The line begins its own subpath at (0, 0), and that move takes the place of the one cairo adds
  // after the rectangle's close, so "M 1 2;" does not appear a second time.
  VornCanvasLine(cv.Ctx, P(0, 0), P(3, 3));
  const TVornPathPoint pts[] = {{M, P(7, 7)}, {L, P(8, 8)}};
  VornCanvasPath(cv.Ctx, pts, 2);
  // A zero count, and a negative count with a null array, must add nothing and leave the pending
  // path alone, so the expected text ends at the second point of the call before.
  VornCanvasPath(cv.Ctx, pts, 0);
  VornCanvasPath(cv.Ctx, nullptr, -1);
  EXPECT_EQ(PathText(cv.Ctx), "M 1 2;L 4 2;L 4 6;L 1 6;Z;M 0 0;L 3 3;M 7 7;L 8 8;");
}

TEST(Path, PathIsFixedInDeviceSpaceAndSurvivesRestore) {
  Canvas cv(20, 20);
  VornSave(cv.Ctx);
  // Points are transformed when they are added, so the rectangle is fixed at device (10, 10)-(15,
  // 15). The restore brings the matrix back, but cairo keeps the path outside the saved state, and
  // the later fill still paints there.
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, 10, 10);
  VornCanvasRect(cv.Ctx, R(0, 0, 5, 5));
  VornRestore(cv.Ctx);
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_TRUE(cv.Inked(12, 12));
  EXPECT_FALSE(cv.Inked(2, 2));
}

TEST(Path, EllipseReplacesThePathWithTheInscribedEllipse) {
  Canvas cv(40, 40);
  VornCanvasRect(cv.Ctx, R(0, 0, 40, 40));
  VornCanvasEllipse(cv.Ctx, R(0, 10, 40, 30));
  const std::string text = PathText(cv.Ctx);
  // Centre (20, 20) with radii 20 and 10 puts the start at the rightmost point (40, 20). rfind
  // with position 0 is a prefix test, so anything left of the rectangle in front of the ellipse
  // would fail it.
  EXPECT_EQ(text.rfind("M 40 20;", 0), 0u) << text;
  EXPECT_EQ(text.find('Z'), std::string::npos) << text;
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_TRUE(cv.Inked(20, 20));
  // Pixel (1, 19) sits just inside the left tip. Pixel (1, 11) is within the bounding box but
  // outside the curve, so ink there would come from the earlier rectangle.
  EXPECT_TRUE(cv.Inked(1, 19));
  EXPECT_FALSE(cv.Inked(1, 11)) << "the rectangle before the ellipse is gone";
  EXPECT_FALSE(cv.Inked(20, 5));
  cairo_matrix_t m;
  // The context's matrix has to come out as it went in, or later drawing would be stretched and
  // shifted by the ellipse's box.
  cairo_get_matrix(cv.Ctx, &m);
  EXPECT_EQ(m.xx, 1.0);
  EXPECT_EQ(m.x0, 0.0);
}

TEST(Path, FlatEllipseDrawsNothingAndKeepsTheContextUsable) {
  // Zero width, zero height, a NaN edge and an infinite edge. Scaling by such sizes would give
  // cairo an invalid matrix, and that error state is permanent for a context, so the status and a
  // further fill are checked below.
  const TRectF flat[] = {R(5, 5, 5, 20), R(5, 5, 20, 5), R(5, 5, NAN, 20), R(0, 0, INFINITY, 10)};
  for (const TRectF &r : flat) {
    Canvas cv(20, 20);
    VornCanvasRect(cv.Ctx, R(0, 0, 20, 20));
    VornCanvasEllipse(cv.Ctx, r);
    // Even a flat ellipse discards the path before it, so the full-canvas rectangle must not be
    // painted by the next fill.
    EXPECT_EQ(cv.PathLength(), 0);
    VornCanvasFill(cv.Ctx, 1.0f);
    EXPECT_EQ(cv.InkedTotal(), 0);
    EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS);
    VornCanvasRect(cv.Ctx, R(0, 0, 2, 2));
    VornCanvasFill(cv.Ctx, 1.0f);
    EXPECT_TRUE(cv.Inked(1, 1)) << "later drawing still works";
  }
}

// The rectangles share x 5 to 10. A point there is enclosed twice, which even-odd counts as
// outside, while the winding rule would paint it. The rule is read before the fill too, because
// the fill changes it on the context and does not put the old one back.
TEST(Path, FillUsesAndLeavesTheEvenOddRule) {
  Canvas cv(20, 10);
  EXPECT_EQ(cairo_get_fill_rule(cv.Ctx), CAIRO_FILL_RULE_WINDING);
  VornCanvasRect(cv.Ctx, R(0, 0, 10, 10));
  VornCanvasRect(cv.Ctx, R(5, 0, 15, 10));
  VornCanvasFill(cv.Ctx, 1.0f);
  EXPECT_EQ(cairo_get_fill_rule(cv.Ctx), CAIRO_FILL_RULE_EVEN_ODD);
  EXPECT_TRUE(cv.Inked(2, 5));
  EXPECT_FALSE(cv.Inked(7, 5)) << "the overlap stays unpainted";
  EXPECT_TRUE(cv.Inked(12, 5));
}

TEST(Path, FillOpacity) {
  struct {
    // Half of 255 is 127.5 and 0.99 of it is 252.45, so either rounding is accepted. Values above
    // 1 act as 1, and a negative one paints nothing.
    float opacity;
    unsigned lo, hi;
  } cases[] = {{0.5f, 127, 128}, {0.99f, 252, 253}, {1.0f, 255, 255}, {1.5f, 255, 255}, {-1.0f, 0, 0}};
  for (const auto &c : cases) {
    Canvas cv(10, 10);
    VornCanvasSetFillColor(cv.Ctx, 0xFFFF0000u);
    VornCanvasRect(cv.Ctx, R(2, 2, 8, 8));
    VornCanvasFill(cv.Ctx, c.opacity);
    EXPECT_GE(cv.Alpha(5, 5), c.lo) << c.opacity;
    EXPECT_LE(cv.Alpha(5, 5), c.hi) << c.opacity;
    EXPECT_EQ(cv.At(1, 1), 0u) << c.opacity;
    // The path is used up at every listed opacity, including the one that leaves no ink.
    EXPECT_EQ(cv.PathLength(), 0) << c.opacity;
    // This pixel lies outside the first rectangle, so a clip to that shape surviving the
    // translucent fill would hide it.
    VornCanvasRect(cv.Ctx, R(0, 0, 1, 1));
    VornCanvasFill(cv.Ctx, 1.0f);
    EXPECT_EQ(cv.At(0, 0), 0xFFFF0000u) << c.opacity << ": no clip is left behind";
  }
}

TEST(Path, PointInPath) {
  const Pts square = {{M, P(0, 0)}, {L, P(10, 0)}, {L, P(10, 10)}, {L, P(0, 10)}, {Z, P(0, 0)}};
  // The inner square runs in the same direction as the outer one. Under the winding rule its
  // inside would still count as filled, so the "inside the hole" case holds only with even-odd.
  Pts withHole = square;
  for (const TVornPathPoint &p : Pts{{M, P(2, 2)}, {L, P(8, 2)}, {L, P(8, 8)}, {L, P(2, 8)}, {Z, P(0, 0)}})
    withHole.push_back(p);
  // Halfway along, the cubic reaches (10, 15): 0.375 * 20 + 0.375 * 20 = 15 for y. The point (10,
  // 10) is therefore enclosed between the curve and its closing edge at y = 0.
  Pts curve = {{M, P(0, 0)}, {C, P(0, 20)}, {C, P(20, 20)}, {C, P(20, 0)}, {Z, P(0, 0)}};
  struct {
    const char *name;
    const Pts *pts;
    int32_t count;
    TPointF at;
    bool inside;
  } cases[] = {
      {"inside the square", &square, 5, P(5, 5), true},
      {"outside the square", &square, 5, P(15, 5), false},
      {"inside the hole", &withHole, 10, P(5, 5), false},
      {"between the squares", &withHole, 10, P(1, 1), true},
      {"count 0", &square, 0, P(5, 5), false},
      {"negative count", &square, -2, P(5, 5), false},
      {"inside a cubic", &curve, 5, P(10, 10), true},
      {"beyond the matrix-free coordinates", &square, 5, P(-5, 5), false},
  };
  for (const auto &c : cases) {
    // The copy holds the full list even when the case passes a smaller count, so the count-0 and
    // negative rows show that count decides and not the data behind the pointer.
    std::vector<TVornPathPoint> heap(c.pts->begin(), c.pts->end());
    EXPECT_EQ(VornCanvasPtInPath(c.at, heap.data(), c.count), c.inside ? 1 : 0) << c.name;
  }
  EXPECT_EQ(VornCanvasPtInPath(P(5, 5), nullptr, 0), 0);
}

TEST(Path, ClearTakesTheColourExactlyInsideTheClip) {
  Canvas cv(20, 20);
  cv.FillAll(0xFF00FF00u);
  VornSave(cv.Ctx);
  VornIntersectClipRect(cv.Ctx, R(10, 0, 20, 20));
  VornCanvasSetFillColor(cv.Ctx, 0xFF0000FFu);
  // Left pending on purpose, to show that clearing neither paints nor consumes a path, unlike
  // VornCanvasClearRect in the next test.
  VornCanvasRect(cv.Ctx, R(0, 0, 3, 3));
  const int pending = cv.PathLength();
  // Transparent black drawn over green would leave the green in place, so a zero pixel at (15, 5)
  // proves that the pixels are replaced. The left half is outside the clip and keeps its colour.
  VornCanvasClear(cv.Ctx, 0x00000000u);
  EXPECT_EQ(cv.PathLength(), pending) << "the path is not touched";
  double r, g, b, a;
  cairo_pattern_get_rgba(cairo_get_source(cv.Ctx), &r, &g, &b, &a);
  EXPECT_EQ(b, 1.0) << "the brush is unchanged";
  EXPECT_EQ(cv.At(5, 5), 0xFF00FF00u);
  EXPECT_EQ(cv.At(15, 5), 0u);
  VornRestore(cv.Ctx);
  VornCanvasClear(cv.Ctx, 0x80FF0000u);
  // The argument is straight alpha and the stored pixel premultiplied: red 255 * 128 / 255 = 128,
  // so 0x80FF0000 is kept as 0x80800000.
  EXPECT_EQ(cv.At(5, 5), 0x80800000u) << "replaced, not blended";
  EXPECT_EQ(cv.At(15, 5), 0x80800000u);
}

TEST(Path, ClearRectStoresPremultipliedBytesAndFillsThePendingPath) {
  Canvas cv(20, 20);
  VornCanvasSetFillColor(cv.Ctx, 0xFF0000FFu);
  cv.FillAll(0xFF00FF00u);
  VornCanvasSetFillColor(cv.Ctx, 0xFF0000FFu);
  VornCanvasRect(cv.Ctx, R(15, 15, 20, 20)); // pending: filled with the colour too
  VornCanvasClearRect(cv.Ctx, R(2, 2, 10, 10), 0x80FF0000u);
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(cv.Pixels.data());
  // Pixel (5, 5) in rows of 20 pixels of 4 bytes. In little-endian memory the bytes run blue,
  // green, red, alpha, so the red lands in p[2].
  const unsigned char *p = bytes + (5 * 20 + 5) * 4;
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 128);
  EXPECT_EQ(p[3], 128);
  EXPECT_EQ(cv.At(17, 17), 0x80800000u);
  EXPECT_EQ(cv.At(12, 12), 0xFF00FF00u);
  // The pending path is consumed along with the cleared rectangle, and the operator and brush are
  // back at their earlier values, so a following fill blends in blue as usual.
  EXPECT_EQ(cv.PathLength(), 0);
  EXPECT_EQ(cairo_get_operator(cv.Ctx), CAIRO_OPERATOR_OVER);
  double r, g, b, a;
  cairo_pattern_get_rgba(cairo_get_source(cv.Ctx), &r, &g, &b, &a);
  EXPECT_EQ(b, 1.0) << "the brush is unchanged";
}

} // namespace
