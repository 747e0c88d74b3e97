// Clip operations, including host rectangles far outside cairo's range.
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

#include "draw/canvas-fixture.h"

using namespace vorn_test;

namespace {

// Paints the whole surface through the clip in force and answers the inked box.
TRect PaintThroughClip(Canvas &cv) {
  // A clear obeys the clip, and white on zeroed memory makes each pixel it reaches count as ink.
  // Ink from an earlier call is not wiped, so a narrower clip needs a fresh canvas to be measured.
  VornCanvasClear(cv.Ctx, 0xFFFFFFFFu);
  return cv.InkBox();
}

void ExpectBox(const TRect &got, TRect want, const char *what) {
  EXPECT_EQ(got.Left, want.Left) << what;
  EXPECT_EQ(got.Top, want.Top) << what;
  EXPECT_EQ(got.Right, want.Right) << what;
  EXPECT_EQ(got.Bottom, want.Bottom) << what;
}

constexpr TRect kNone{-1, -1, -1, -1};
constexpr TRect kAll{0, 0, 40, 40};

TEST(Clip, IntersectNarrowsCumulativelyAndConsumesThePath) {
  Canvas cv;
  VornIntersectClipRect(cv.Ctx, R(0, 0, 10, 10));
  VornIntersectClipRect(cv.Ctx, R(5, 5, 20, 20));
  EXPECT_EQ(cv.PathLength(), 0);
  ExpectBox(PaintThroughClip(cv), {5, 5, 10, 10}, "two intersections");
  EXPECT_EQ(cv.InkedTotal(), 25);
}

TEST(Clip, PendingPathTakesPartInTheIntersection) {
  Canvas cv;
  VornCanvasRect(cv.Ctx, R(20, 20, 30, 30));
  // The rectangle is added to the pending path before clipping, so two areas that do not meet give
  // both, 100 pixels each, rather than nothing.
  VornIntersectClipRect(cv.Ctx, R(0, 0, 10, 10));
  PaintThroughClip(cv);
  EXPECT_EQ(cv.InkedIn(0, 0, 10, 10), 100);
  EXPECT_EQ(cv.InkedIn(20, 20, 30, 30), 100);
  EXPECT_EQ(cv.InkedTotal(), 200);
}

TEST(Clip, SetClipRectsReplacesTheClipUnderTheFillRuleInForce) {
  const TRectF rects[] = {R(0, 0, 10, 10), R(5, 0, 15, 10)};
  Canvas cv;
  VornIntersectClipRect(cv.Ctx, R(30, 30, 40, 40)); // replaced, not narrowed
  VornSetClipRects(cv.Ctx, rects, 2);
  ExpectBox(PaintThroughClip(cv), {0, 0, 15, 10}, "winding: union");
  EXPECT_EQ(cv.InkedTotal(), 150);

  // The overlap from x 5 to 10 is covered twice: winding counts it in, even-odd counts it out. The
  // rule is whatever the context holds, so an earlier fill changes what the same rectangles mean.
  Canvas eo;
  VornCanvasFill(eo.Ctx, 1.0f); // an empty fill that leaves the even-odd rule on
  VornSetClipRects(eo.Ctx, rects, 2);
  PaintThroughClip(eo);
  EXPECT_EQ(eo.InkedIn(5, 0, 10, 10), 0) << "even-odd: the overlap falls outside";
  EXPECT_EQ(eo.InkedIn(0, 0, 5, 10), 50);
  EXPECT_EQ(eo.InkedIn(10, 0, 15, 10), 50);
}

TEST(Clip, SetClipRectsWithNoRectanglesLeavesNothingDrawableUntilRestore) {
  Canvas cv;
  VornSave(cv.Ctx);
  // Count 0 means that nothing is drawable, not that the clip is lifted; the clip saved before is
  // what brings drawing back.
  VornSetClipRects(cv.Ctx, nullptr, 0);
  ExpectBox(PaintThroughClip(cv), kNone, "count 0");
  VornRestore(cv.Ctx);
  ExpectBox(PaintThroughClip(cv), kAll, "after restore");
}

TEST(Clip, ExcludePunchesAHoleAndDropsThePendingPath) {
  Canvas cv;
  // Were this path joined to the clip as an intersection does, it would cover the hole and (15,
  // 15) would be painted.
  VornCanvasRect(cv.Ctx, R(0, 0, 40, 40));
  VornExcludeClipRect(cv.Ctx, R(10, 10, 20, 20));
  EXPECT_EQ(cv.PathLength(), 0);
  PaintThroughClip(cv);
  EXPECT_FALSE(cv.Inked(15, 15));
  EXPECT_TRUE(cv.Inked(5, 5));
  EXPECT_EQ(cv.InkedTotal(), 1600 - 100);
}

TEST(Clip, ExcludeReachesOnly65535UnitsFromTheOrigin) {
  // User x 65535 lands at device x 15.
  Canvas cv;
  // Device x is user x - 65520. The hole lies far off the surface here, so what shows is the outer
  // end of the bands that the exclusion builds around it.
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, -65520, 0);
  VornExcludeClipRect(cv.Ctx, R(10, 10, 20, 20));
  PaintThroughClip(cv);
  EXPECT_TRUE(cv.Inked(5, 5));
  EXPECT_TRUE(cv.Inked(14, 5));
  EXPECT_FALSE(cv.Inked(15, 5));
  EXPECT_FALSE(cv.Inked(30, 5)) << "user x 65550 is clipped";
}

struct RangeCase {
  const char *name;
  float scale;              // uniform matrix scale set first
  std::vector<TRectF> rects; // for SetClipRects; the first one for the others
  TRect intersect;           // inked box after IntersectClipRect(rects[0])
  TRect setRects;            // inked box after SetClipRects(rects)
};

TEST(Clip, RectanglesBeyondCairosRangeClipToTheirVisibleArea) {
  // cairo keeps device coordinates in fixed point with 24 bits for the whole part, so they end
  // near 8.4 million; 1e7 is just past that.
  const float big = 1e7f, inf = INFINITY;
  // A scale of 1e7 turns an edge at 1 into the same overflow, so the range has to be judged after
  // the matrix is applied. A NaN rectangle adds nothing but leaves its neighbours in the list
  // working.
  const RangeCase cases[] = {
      {"right edge past the fixed-point limit", 1, {R(0, 0, big, 40)}, kAll, kAll},
      {"rectangle around the whole plane", 1, {R(-1e9f, -1e9f, 1e9f, 1e9f)}, kAll, kAll},
      {"infinite edges", 1, {R(-inf, -inf, inf, inf)}, kAll, kAll},
      {"far from the surface", 1, {R(big, big, 2 * big, 2 * big)}, kNone, kNone},
      {"in range in user space, not in device space", 1e7f, {R(0, 0, 1, 1)}, kAll, kAll},
      {"a NaN edge adds no area", 1, {R(0, 0, NAN, 10)}, kNone, kNone},
      {"with a second, ordinary rectangle", 1, {R(0, 0, big, 20), R(0, 20, 20, 40)}, {0, 0, 40, 20}, kAll},
      {"NaN next to an ordinary rectangle", 1, {R(NAN, 0, 10, 10), R(0, 20, 20, 40)}, kNone, {0, 20, 20, 40}},
  };
  for (const RangeCase &c : cases) {
    {
      Canvas cv;
      VornCanvasSetMatrix(cv.Ctx, c.scale, 0, 0, c.scale, 0, 0);
      VornIntersectClipRect(cv.Ctx, c.rects[0]);
      ExpectBox(PaintThroughClip(cv), c.intersect, c.name);
      EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS) << c.name;
    }
    {
      Canvas cv;
      VornCanvasSetMatrix(cv.Ctx, c.scale, 0, 0, c.scale, 0, 0);
      VornSetClipRects(cv.Ctx, c.rects.data(), int32_t(c.rects.size()));
      const TRect box = PaintThroughClip(cv);
      ExpectBox(box, c.setRects, c.name);
      // The box alone is the whole surface here, although the union of the top strip and the lower
      // left quarter leaves the lower right empty. The condition picks that one case out of the
      // table.
      if (c.rects.size() == 2 && c.setRects.Right == 40 && c.setRects.Top == 0)
        EXPECT_EQ(cv.InkedIn(20, 20, 40, 40), 0) << c.name << ": only the union is drawable";
    }
  }
}

TEST(Clip, ExcludeUnderALargeScaleKeepsItsBands) {
  // The bands reach 65535 x 200 device units, past cairo's range.
  Canvas cv;
  VornCanvasSetMatrix(cv.Ctx, 200, 0, 0, 200, 0, 0);
  // Scaled by 200 the hole is device 10 to 20 on both axes, and the bands' 65535 units become
  // about 13.1 million.
  VornExcludeClipRect(cv.Ctx, R(0.05f, 0.05f, 0.1f, 0.1f));
  PaintThroughClip(cv);
  EXPECT_TRUE(cv.Inked(5, 5));
  EXPECT_TRUE(cv.Inked(35, 35));
  EXPECT_FALSE(cv.Inked(15, 15));
  EXPECT_EQ(cv.InkedTotal(), 1600 - 100);
}

TEST(Clip, ExcludeOfAHugeRectangleLeavesNothingVisible) {
  const TRectF rects[] = {R(-1e9f, -1e9f, 1e9f, 1e9f), R(-INFINITY, -INFINITY, INFINITY, INFINITY)};
  for (const TRectF &r : rects) {
    Canvas cv;
    VornExcludeClipRect(cv.Ctx, r);
    ExpectBox(PaintThroughClip(cv), kNone, "huge exclusion");
    EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS);
  }
  Canvas cv;
  VornExcludeClipRect(cv.Ctx, R(NAN, 10, 20, 20));
  PaintThroughClip(cv);
  EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(cv.Inked(30, 30)) << "the band right of a NaN-edged rectangle stays";
}

TEST(Clip, RotatedMatrixWithAHugeRectangle) {
  // A quarter turn about the origin then a shift into view: the whole
  // surface lies inside the huge rectangle.
  Canvas cv;
  // Device x is 40 - user y and device y is user x, so the positive quarter of user space covers
  // device x up to 40 and y from 0: the whole surface.
  VornCanvasSetMatrix(cv.Ctx, 0, 1, -1, 0, 40, 0);
  VornIntersectClipRect(cv.Ctx, R(0, 0, 1e9f, 1e9f));
  ExpectBox(PaintThroughClip(cv), kAll, "rotated");
}

} // namespace
