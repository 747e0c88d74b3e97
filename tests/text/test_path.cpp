// Outlines: the two calls of the size protocol, the entry format, a replay
// that fills the same pixels as Pango's own path, and a short buffer.
#include <gtest/gtest.h>
#include <vector>

#include "support/harness.h"
#include "text/text-fixture.h"

using namespace vorn_test;

namespace {

// Marks entries that a call has not written. The tests check it through Kind.
const TVornPathPoint kSentinel{99, {-9, -9}};

// Runs both calls: a null buffer asks for the size, then a buffer of that capacity is filled. The
// size is an upper bound and the second call may return fewer entries, so the result is cut to
// what was written. Four spare entries show writes past the capacity.
std::vector<TVornPathPoint> Outline(PangoLayout *l, int32_t *size_answer) {
  const int32_t size = VornLayoutToPath(l, nullptr, 0);
  *size_answer = size;
  std::vector<TVornPathPoint> points(static_cast<size_t>(size) + 4, kSentinel);
  const int32_t n = VornLayoutToPath(l, points.data(), size);
  EXPECT_GE(n, 0);
  EXPECT_LE(n, size);
  for (size_t i = static_cast<size_t>(n); i < points.size(); ++i) EXPECT_EQ(points[i].Kind, kSentinel.Kind);
  points.resize(static_cast<size_t>(n));
  return points;
}

// Rebuilds the outline on a cairo context. It returns void because the fatal checks in it return
// early.
void Replay(cairo_t *cr, const std::vector<TVornPathPoint> &points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const TPointF &p = points[i].Point;
    switch (points[i].Kind) {
    case TVornPathPointKind_MoveTo: cairo_move_to(cr, p.X, p.Y); break;
    case TVornPathPointKind_LineTo: cairo_line_to(cr, p.X, p.Y); break;
    case TVornPathPointKind_CurveTo:
      // A curve takes three entries, two control points and then the end point. The bound is
      // checked before the next two are read.
      ASSERT_LE(i + 3, points.size());
      cairo_curve_to(cr, p.X, p.Y, points[i + 1].Point.X, points[i + 1].Point.Y, points[i + 2].Point.X,
                     points[i + 2].Point.Y);
      // Together with the loop's own step this moves on by three entries.
      i += 2;
      break;
    case TVornPathPointKind_Close: cairo_close_path(cr); break;
    default: FAIL() << "kind " << points[i].Kind;
    }
  }
}

TEST(LayoutToPath, EmptyLayoutHasNoOutline) {
  Layout l = Plain(u"");
  EXPECT_EQ(VornLayoutToPath(l.get(), nullptr, 0), 0);
  // With a real buffer and room for one entry, an empty outline must still leave that entry alone.
  TVornPathPoint p = kSentinel;
  EXPECT_EQ(VornLayoutToPath(l.get(), &p, 1), 0);
  EXPECT_EQ(p.Kind, kSentinel.Kind);
}

TEST(LayoutToPath, SizeQueryCountsPathElementsAndEntriesFollowThem) {
  for (const char16_t *text : {u"o", u"l", u"Sg\U0001F600"}) {
    SCOPED_TRACE(U8(text));
    Layout l = Plain(text, 32);
    int32_t size = 0;
    const auto points = Outline(l.get(), &size);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().Kind, TVornPathPointKind_MoveTo);
    int moves = 0, lines = 0, curves = 0, closes = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      switch (points[i].Kind) {
      case TVornPathPointKind_MoveTo: ++moves; break;
      case TVornPathPointKind_LineTo: ++lines; break;
      case TVornPathPointKind_CurveTo:
        ASSERT_LE(i + 3, points.size());
        // All three entries of a curve carry the curve kind, so a reader has to count them in
        // threes and not take each as a curve.
        EXPECT_EQ(points[i + 1].Kind, TVornPathPointKind_CurveTo);
        EXPECT_EQ(points[i + 2].Kind, TVornPathPointKind_CurveTo);
        ++curves;
        i += 2;
        break;
      case TVornPathPointKind_Close:
        ++closes;
        // A close has no point of its own, and its coordinates are written as zero.
        EXPECT_EQ(points[i].Point.X, 0.0f);
        EXPECT_EQ(points[i].Point.Y, 0.0f);
        break;
      default: ADD_FAILURE() << "kind " << points[i].Kind;
      }
    }
    EXPECT_GT(closes, 0);
    // The size counts cairo path elements, where each segment has a header besides its points: 2
    // for a move or line, 4 for a curve, 1 for a close. Entries have no header. A move, two curves
    // and a close thus give a size of 2 + 8 + 1 = 11 but 1 + 6 + 1 = 8 entries.
    EXPECT_EQ(size, 2 * moves + 2 * lines + 4 * curves + closes);
    EXPECT_EQ(static_cast<int>(points.size()), moves + lines + 3 * curves + closes);
    // The round letter has to keep its curves and not arrive flattened into lines.
    if (text[0] == u'o') EXPECT_GT(curves, 0);
  }
}

TEST(LayoutToPath, ReplayFillsWhatPangoOutlines) {
  Layout l = Plain(u"Ag\U0001F600", 32);
  int32_t size = 0;
  const auto points = Outline(l.get(), &size);
  Surface ours = ImageSurface(160, 60), theirs = ImageSurface(160, 60);
  Context a(cairo_create(ours.get())), b(cairo_create(theirs.get()));
  // Both drawings have their origin at (5, 5). The replay gets there by translation alone, since
  // entries are relative to the layout's corner. Pango's path starts at the current point, so part
  // of its offset comes from the move.
  cairo_translate(a.get(), 5, 5);
  Replay(a.get(), points);
  cairo_fill(a.get());
  cairo_translate(b.get(), 5, 0);
  cairo_move_to(b.get(), 0, 5);
  pango_cairo_layout_path(b.get(), l.get());
  cairo_fill(b.get());
  const Box box = PaintedBox(ours.get());
  ASSERT_GT(box.painted, 200);
  int differ = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 160; ++x) {
      const int pa = static_cast<int>(Pixel(ours.get(), x, y) >> 24), pb = static_cast<int>(Pixel(theirs.get(), x, y) >> 24);
      // Entries hold float coordinates and cairo computes in doubles, so coverage may differ by a
      // step or two of 255.
      if (std::abs(pa - pb) > 2) ++differ;
    }
  EXPECT_EQ(differ, 0);
  // The outline is in layout pixels: it lies where the ink lies.
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l.get(), &ink, &logical);
  EXPECT_NEAR(box.x0, 5 + ink.x, 1);
  EXPECT_NEAR(box.y0, 5 + ink.y, 1);
  EXPECT_NEAR(box.x1, 5 + ink.x + ink.width, 1);
  EXPECT_NEAR(box.y1, 5 + ink.y + ink.height, 1);
}

TEST(LayoutToPath, ShortBufferTakesWholeEntriesUpToItsCapacity) {
  Layout l = Plain(u"og", 32);
  int32_t size = 0;
  const auto full = Outline(l.get(), &size);
  ASSERT_GT(full.size(), 8u);
  // The small capacities end inside or just after the first segments. If a move is followed by a
  // curve, a capacity of 3 holds only the move, as the curve needs three more entries. Capacity 0
  // with a real buffer must return 0 and not the size.
  for (int32_t capacity : {0, 1, 2, 3, 4, 5, static_cast<int32_t>(full.size()) / 2, static_cast<int32_t>(full.size()) - 1}) {
    SCOPED_TRACE(capacity);
    std::vector<TVornPathPoint> buf(static_cast<size_t>(capacity) + 4, kSentinel);
    const int32_t n = VornLayoutToPath(l.get(), buf.data(), capacity);
    ASSERT_GE(n, 0);
    ASSERT_LE(n, capacity);
    EXPECT_GE(n, capacity - 2); // only a curve that does not fit is left out
    for (int32_t i = 0; i < n; ++i) {
      // What fits must equal the start of the full outline, with no segment skipped to fit a later
      // one.
      EXPECT_EQ(buf[i].Kind, full[i].Kind);
      EXPECT_EQ(buf[i].Point.X, full[i].Point.X);
      EXPECT_EQ(buf[i].Point.Y, full[i].Point.Y);
    }
    for (size_t i = static_cast<size_t>(n); i < buf.size(); ++i) EXPECT_EQ(buf[i].Kind, kSentinel.Kind) << i;
  }
  TVornPathPoint one = kSentinel;
  // A negative capacity counts as no room.
  EXPECT_EQ(VornLayoutToPath(l.get(), &one, -3), 0);
  EXPECT_EQ(one.Kind, kSentinel.Kind);
}

} // namespace
