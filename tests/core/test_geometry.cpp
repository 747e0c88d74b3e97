/*
 * Pins down the edge rules of the rectangle functions: what counts as empty, and how union and
 * intersection treat empty, touching and nearly aligned operands. Tables feed each pair to the
 * function, then both the returned flag and all four edges are compared. Operand order matters in
 * both operations, so a case cannot be mirrored without rethinking its result.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "core/geometry.h"

using namespace vorn;

// Compares with a tolerance of a few float steps, far finer than the tolerances tested here; the
// label tells which table row failed.
static void ExpectRect(const TRectF &r, float l, float t, float rr, float b, const char *what) {
  EXPECT_FLOAT_EQ(r.Left, l) << what;
  EXPECT_FLOAT_EQ(r.Top, t) << what;
  EXPECT_FLOAT_EQ(r.Right, rr) << what;
  EXPECT_FLOAT_EQ(r.Bottom, b) << what;
}

TEST(Geometry, IsRectEmpty) {
  EXPECT_TRUE(IsRectEmpty(RectF(0, 0, 0, 10)));
  EXPECT_TRUE(IsRectEmpty(RectF(0, 0, 10, 0)));
  EXPECT_TRUE(IsRectEmpty(RectF(10, 0, 0, 10))); // inverted stays inverted
  EXPECT_FALSE(IsRectEmpty(RectF(0, 0, 10, 10)));
  EXPECT_FALSE(IsRectEmpty(RectF(0, 0, NAN, 10))); // NaN is not empty on that axis
}

struct SetCase {
  const char *name;
  TRectF a, b;
  bool answer;
  TRectF result;
};

TEST(Geometry, UnionRectF) {
  // The first rectangle counts even when empty: 0,0,0,0 with 10,10,20,20 gives 0,0,20,20. An empty
  // second one is ignored, and two empty ones give false and zeros.
  const SetCase cases[] = {
      {"empty first still contributes", {0, 0, 0, 0}, {10, 10, 20, 20}, true, {0, 0, 20, 20}},
      {"empty second ignored", {10, 10, 20, 20}, {0, 0, 0, 0}, true, {10, 10, 20, 20}},
      {"both empty", {0, 0, 0, 0}, {5, 5, 5, 5}, false, {0, 0, 0, 0}},
      {"disjoint", {0, 0, 10, 10}, {20, 5, 30, 15}, true, {0, 0, 30, 15}},
      {"empty second far away ignored", {0, 0, 10, 10}, {-50, -50, -50, 80}, true, {0, 0, 10, 10}},
  };
  for (const auto &c : cases) {
    // Filled with -1 so that a false answer must still write the zero rectangle.
    TRectF r{-1, -1, -1, -1};
    EXPECT_EQ(UnionRectF(r, c.a, c.b), c.answer) << c.name;
    ExpectRect(r, c.result.Left, c.result.Top, c.result.Right, c.result.Bottom, c.name);
  }
}

TEST(Geometry, IntersectRectF) {
  // One positive dimension is enough for true: the first row yields width 10 - 5 = 5 but height 10
  // - 20 = -10, and the inverted result is kept. A corner touch has neither and gives zeros.
  const SetCase cases[] = {
      {"width positive only", {0, 0, 10, 10}, {5, 20, 15, 30}, true, {5, 20, 10, 10}},
      {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, false, {0, 0, 0, 0}},
      {"near edge goes to second", {100.005f, 0, 200, 10}, {100, 0, 200, 10}, true, {100, 0, 200, 10}},
      {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
      {"shared edge, height positive", {0, 0, 10, 10}, {10, 0, 20, 10}, true, {10, 0, 10, 10}},
      {"corner touch", {0, 0, 10, 10}, {10, 10, 20, 20}, false, {0, 0, 0, 0}},
  };
  for (const auto &c : cases) {
    TRectF r{-1, -1, -1, -1};
    EXPECT_EQ(IntersectRectF(r, c.a, c.b), c.answer) << c.name;
    ExpectRect(r, c.result.Left, c.result.Top, c.result.Right, c.result.Bottom, c.name);
  }
}

TEST(Geometry, IntersectToleranceScalesWithMagnitude) {
  TRectF r;
  // At 10000 the tolerance is 1: an edge 0.5 away still goes to the second.
  ASSERT_TRUE(IntersectRectF(r, RectF(10000.5f, 0, 20000, 10), RectF(10000, 0, 20000, 10)));
  // A plain maximum of the left edges would give 10000.5.
  EXPECT_FLOAT_EQ(r.Left, 10000);
  // Near zero the tolerance is 0.0001: 0.001 away is a real difference.
  ASSERT_TRUE(IntersectRectF(r, RectF(0.001f, 0, 10, 10), RectF(0, 0, 10, 10)));
  // Here the larger left edge wins as usual.
  EXPECT_FLOAT_EQ(r.Left, 0.001f);
}
