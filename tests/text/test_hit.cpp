// Hit testing: exact hits on either half of a grapheme, points beside the
// text resolved by line bands stacked by ink heights.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "text/text-fixture.h"

using namespace vorn_test;

namespace {

int32_t Hit(PangoLayout *l, float x, float y) {
  TPointF p{x, y};
  return VornLayoutPositionAtPoint(l, &p);
}

// A point at a fraction of the character's width, at half its height.
int32_t HitIn(PangoLayout *l, int byte_index, float fraction) {
  const TRectF r = CharRect(l, byte_index);
  return Hit(l, r.Left + fraction * (r.Right - r.Left), (r.Top + r.Bottom) / 2);
}

TEST(PositionAtPoint, ExactHitsCountSurrogatePairsAsTwo) {
  Layout l = Plain(u"a\U0001F600b");
  const struct {
    int byte_index;
    float fraction;
    int32_t want;
  } cases[] = {
      {0, 0.25f, 0}, {0, 0.75f, 1}, {1, 0.25f, 1}, {1, 0.75f, 3}, {5, 0.25f, 3}, {5, 0.75f, 4},
  };
  for (const auto &c : cases)
    EXPECT_EQ(HitIn(l.get(), c.byte_index, c.fraction), c.want) << "byte " << c.byte_index << " at " << c.fraction;
}

TEST(PositionAtPoint, NearerEdgeInsideText) {
  Layout l = Plain(u"Hello");
  EXPECT_EQ(HitIn(l.get(), 1, 0.2f), 1);
  EXPECT_EQ(HitIn(l.get(), 1, 0.8f), 2);
  EXPECT_EQ(HitIn(l.get(), 4, 0.9f), 5);
}

class InkBands : public ::testing::Test {
protected:
  void SetUp() override {
    // Lines without ascenders or descenders: their ink is much lower than
    // their logical height. The first line holds a surrogate pair.
    layout_ = Plain(u"ace\U0001F600x\nmno", 16);
    ASSERT_EQ(pango_layout_get_line_count(layout_.get()), 2);
    for (int i = 0; i < 2; ++i) {
      PangoRectangle ink, logical;
      pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(layout_.get(), i), &ink, &logical);
      ink_[i] = ink;
      logical_[i] = logical;
    }
  }
  Layout layout_;
  PangoRectangle ink_[2], logical_[2];
  // UTF-16 ends: "ace" + pair + "x" is 6 units, the newline 1, "mno" 3.
  static constexpr int32_t kEndOfFirst = 6, kStartOfSecond = 7, kEndOfSecond = 10;
};

TEST_F(InkBands, PointRightOfALineGivesItsEnd) {
  // A Y that still lies in the first line's logical extents but past its
  // ink height belongs to the second band.
  const float y_second = static_cast<float>(ink_[0].height) + 1.0f;
  ASSERT_LT(y_second, logical_[0].height);
  ASSERT_LT(y_second, ink_[0].height + ink_[1].height);
  EXPECT_EQ(Hit(layout_.get(), 500, 1), kEndOfFirst);
  EXPECT_EQ(Hit(layout_.get(), 500, y_second), kEndOfSecond);
}

TEST_F(InkBands, PointLeftOfABandGivesTheLineStart) {
  const float y_second = static_cast<float>(ink_[0].height) + 1.0f;
  EXPECT_EQ(Hit(layout_.get(), -20, 1), 0);
  EXPECT_EQ(Hit(layout_.get(), -20, y_second), kStartOfSecond);
}

TEST_F(InkBands, PointsAboveOrBelowGiveTheEndOfTheLastLine) {
  for (float y : {-10.0f, -0.5f, 1000.0f})
    for (float x : {-5.0f, 2.0f, 500.0f}) EXPECT_EQ(Hit(layout_.get(), x, y), kEndOfSecond) << x << "," << y;
}

TEST(PositionAtPoint, EmptyLayoutGivesZero) {
  Layout l = Plain(u"");
  EXPECT_EQ(Hit(l.get(), 0, 0), 0);
  EXPECT_EQ(Hit(l.get(), 100, 100), 0);
}

} // namespace
