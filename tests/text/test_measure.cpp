// Range measurement in UTF-16 units: surrogate pairs, merging of boxes on
// one line and across lines, and the ranges that cover nothing.
#include <gtest/gtest.h>
#include <vector>

#include "support/harness.h"
#include "text/text-fixture.h"

using namespace vorn_test;

namespace {

// Fills result buffers before a call. No character in these tests has its left side at -7, so an
// entry that still holds it was not written.
const TRectF kSentinel{-7, -7, -7, -7};

// Calls the export and returns just the boxes it reported. The export is given no capacity, so the
// buffer has two entries more than the caller's room, and each entry from the returned count on
// must still hold the sentinel.
std::vector<TRectF> Measure(PangoLayout *l, int32_t start, int32_t length, int32_t room) {
  std::vector<TRectF> rects(static_cast<size_t>(room) + 2, kSentinel);
  const int32_t n = VornLayoutMeasureRange(l, start, length, rects.data());
  EXPECT_GE(n, 0);
  // The clamp keeps a negative count, already reported above, from turning into a huge size_t here
  // and in the resize.
  for (size_t i = static_cast<size_t>(std::max(n, 0)); i < rects.size(); ++i) {
    EXPECT_EQ(rects[i].Left, kSentinel.Left) << "entry " << i << " written";
  }
  rects.resize(static_cast<size_t>(std::max(n, 0)));
  return rects;
}

// Compares with a tolerance of a few units in the last place, enough for rounding in float sums
// but not for a visible shift.
void ExpectRect(const TRectF &got, const TRectF &want) {
  EXPECT_FLOAT_EQ(got.Left, want.Left);
  EXPECT_FLOAT_EQ(got.Top, want.Top);
  EXPECT_FLOAT_EQ(got.Right, want.Right);
  EXPECT_FLOAT_EQ(got.Bottom, want.Bottom);
}

// Start and length are in UTF-16 units while CharRect takes bytes: a is unit 0, the pair units 1
// and 2, b unit 3 but byte 5.
TEST(MeasureRange, SurrogatePairCountsTwoUnitsWithOneBox) {
  Layout l = Plain(u"a\U0001F600b");
  // Bytes: a at 0, U+1F600 at 1..4, b at 5.
  const TRectF emoji = CharRect(l.get(), 1);
  ASSERT_GT(emoji.Right, emoji.Left);
  {
    auto r = Measure(l.get(), 1, 2, 2);
    ASSERT_EQ(r.size(), 1u);
    ExpectRect(r[0], emoji);
  }
  {
    // Unit 2 is the second half of the pair. Half a character has no box, so the whole one is
    // given.
    auto r = Measure(l.get(), 2, 1, 1);
    ASSERT_EQ(r.size(), 1u);
    ExpectRect(r[0], emoji);
  }
  {
    // The first unit after the pair must land on b.
    auto r = Measure(l.get(), 3, 1, 1);
    ASSERT_EQ(r.size(), 1u);
    ExpectRect(r[0], CharRect(l.get(), 5));
  }
  {
    // The whole text, a Start below 0 counting as 0.
    auto r = Measure(l.get(), -5, 4, 4);
    // Start is raised to 0 but the length stays 4, so units 0 to 3 are covered. Counting the
    // length from -5 would end before the text.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FLOAT_EQ(r[0].Left, CharRect(l.get(), 0).Left);
    EXPECT_FLOAT_EQ(r[0].Right, CharRect(l.get(), 5).Right);
  }
}

TEST(MeasureRange, SingleLineRangeIsOneBox) {
  Layout l = Plain(u"Hello world");
  // Units 2 to 6 are "llo w". The text is ASCII, so units and bytes agree.
  auto r = Measure(l.get(), 2, 5, 5);
  ASSERT_EQ(r.size(), 1u);
  const TRectF first = CharRect(l.get(), 2), last = CharRect(l.get(), 6);
  ExpectRect(r[0], TRectF{first.Left, first.Top, last.Right, last.Bottom});
  // Length 1: one character's box.
  auto one = Measure(l.get(), 4, 1, 1);
  ASSERT_EQ(one.size(), 1u);
  ExpectRect(one[0], CharRect(l.get(), 4));
}

class TwoLines : public ::testing::Test {
protected:
  void SetUp() override {
    TVornFont f = Font(u"DejaVu Sans", 16);
    // Wraps after "abcdef ": the second line is "gh".
    layout_.reset(VornCreateTextLayout(u"abcdef gh", &f, 75, 1000, taLeading, 0, 1));
    ASSERT_EQ(pango_layout_get_line_count(layout_.get()), 2);
    // The tests use fixed byte indexes on each line, so a break elsewhere has to stop them here.
    ASSERT_EQ(pango_layout_get_line_readonly(layout_.get(), 1)->start_index, 7);
  }
  Layout layout_;
};

// The joined box takes its right side from the space ending the first line and its bottom from g
// on the second.
TEST_F(TwoLines, RangeFromLineStartIntoNextLineIsOneBox) {
  auto r = Measure(layout_.get(), 0, 8, 8); // "abcdef " and "g"
  ASSERT_EQ(r.size(), 1u);
  const TRectF a = CharRect(layout_.get(), 0), space = CharRect(layout_.get(), 6), g = CharRect(layout_.get(), 7);
  ExpectRect(r[0], TRectF{a.Left, a.Top, space.Right, g.Bottom});
  EXPECT_GT(g.Top, a.Top);
}

// Here "gh" lies wholly left of "ef ". One box round both would also cover part of "abcd", so each
// line keeps its own.
TEST_F(TwoLines, RangeFromMidLineGivesTwoBoxes) {
  auto r = Measure(layout_.get(), 4, 5, 5); // "ef " and "gh"
  ASSERT_EQ(r.size(), 2u);
  const TRectF e = CharRect(layout_.get(), 4), space = CharRect(layout_.get(), 6);
  const TRectF g = CharRect(layout_.get(), 7), h = CharRect(layout_.get(), 8);
  ASSERT_LT(h.Right, e.Left);
  ExpectRect(r[0], TRectF{e.Left, e.Top, space.Right, space.Bottom});
  ExpectRect(r[1], TRectF{g.Left, g.Top, h.Right, h.Bottom});
}

// Start 3 is just past the last character. With a room of 0, even a single written entry shows up
// in the spare ones.
TEST(MeasureRange, RangesThatCoverNothingWriteNothing) {
  Layout text = Plain(u"abc");
  Layout empty = Plain(u"");
  const struct {
    PangoLayout *layout;
    int32_t start, length;
  } cases[] = {
      {empty.get(), 0, 1},  {empty.get(), 0, 5}, {text.get(), 3, 1},  {text.get(), 50, 2},
      {text.get(), 0, 0},   {text.get(), 1, -4}, {text.get(), 0, INT32_MIN},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + " length " + std::to_string(c.length));
    EXPECT_TRUE(Measure(c.layout, c.start, c.length, 0).empty());
  }
}

TEST(MeasureRange, LengthPastTheEndStopsAtTheText) {
  Layout l = Plain(u"abc");
  // 1 + INT32_MAX does not fit in 32 bits, so the end of the range must not wrap to a negative
  // value.
  auto r = Measure(l.get(), 1, INT32_MAX, 3);
  ASSERT_EQ(r.size(), 1u);
  ExpectRect(r[0], TRectF{CharRect(l.get(), 1).Left, CharRect(l.get(), 1).Top, CharRect(l.get(), 2).Right,
                          CharRect(l.get(), 2).Bottom});
}

} // namespace

namespace {

// An unpaired surrogate crosses as one '?', so the host's positions after
// it still line up with the characters.
TEST(MeasureRange, UnpairedSurrogateKeepsPositionsInStep) {
  const char16_t text[] = {u'a', 0xD800, u'b', 0};
  Layout l = Plain(text);
  EXPECT_STREQ(pango_layout_get_text(l.get()), "a?b");
  std::vector<TRectF> r(1, kSentinel);
  ASSERT_EQ(VornLayoutMeasureRange(l.get(), 2, 1, r.data()), 1);
  ExpectRect(r[0], CharRect(l.get(), 2));
  // Half a pixel inside the right edge of b is nearer its end, so the position after it, 3, is
  // expected.
  TPointF p{CharRect(l.get(), 2).Right - 0.5f, CharRect(l.get(), 2).Bottom / 2};
  EXPECT_EQ(VornLayoutPositionAtPoint(l.get(), &p), 3);
}

} // namespace
