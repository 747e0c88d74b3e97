// Pending paths that reach far outside cairo's fixed-point range, through
// every operation that fills or clips them. Each case runs in a child
// process, so a crash fails that case alone; every child has a time limit.
#include <cairo.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "draw/canvas-fixture.h"
#include "draw/in-child.h"

using namespace vorn_test;

namespace {

constexpr int kSize = 64;
constexpr TAlphaColor kLater = 0xFFFF0000u; // the fill made after each case

// --- Pending paths -------------------------------------------------------

// A path built with the coordinate v, or (cut) the same drawing with v
// already brought into range by hand: a stand-in far off the surface on the
// same side, or nothing where the path adds no area.
struct PathCase {
  const char *name;
  void (*add)(TVornContext c, float v, bool cut);
};

float InRange(float v) { return v > 0 ? 1000.0f : -1000.0f; }

// Rectangles with an infinite edge cover the half plane; a NaN edge adds
// no area.
void TwoRectangles(TVornContext c, float v, bool cut) {
  VornCanvasRect(c, R(-32, 0, 10, 32));
  if (!cut)
    VornCanvasRect(c, R(96, v, 1, 1));
  else if (!std::isnan(v))
    VornCanvasRect(c, R(96, InRange(v), 1, 1));
}

void HugeRectangle(TVornContext c, float v, bool cut) {
  if (!cut)
    VornCanvasRect(c, R(8, 16, v, v));
  else if (!std::isnan(v))
    VornCanvasRect(c, R(8, 16, InRange(v), InRange(v)));
}

void Line(TVornContext c, float v, bool cut) {
  if (!cut)
    VornCanvasLine(c, P(4, 4), P(v, 40));
  else if (!std::isnan(v))
    VornCanvasLine(c, P(4, 4), P(InRange(v), 40));
}

// A subpath with a coordinate that is not finite adds no area. The curve
// keeps far from the surface, so what shows is the square its ends span.
void LinesAndCurves(TVornContext c, float v, bool cut) {
  if (cut) {
    if (!std::isfinite(v)) return;
    v = InRange(v);
  }
  const TVornPathPoint points[] = {
      {TVornPathPointKind_MoveTo, P(8, 8)},  {TVornPathPointKind_LineTo, P(v, 8)},
      {TVornPathPointKind_CurveTo, P(v, v)}, {TVornPathPointKind_CurveTo, P(8, v)},
      {TVornPathPointKind_CurveTo, P(8, v)}, {TVornPathPointKind_Close, P(0, 0)}};
  VornCanvasPath(c, points, 6);
}

// An open triangle whose visible edge is the diagonal, left unclosed.
void SlantedTriangle(TVornContext c, float v, bool cut) {
  if (cut) {
    if (!std::isfinite(v)) return;
    v = InRange(v);
  }
  const TVornPathPoint points[] = {{TVornPathPointKind_MoveTo, P(0, 0)},
                                   {TVornPathPointKind_LineTo, P(v, v)},
                                   {TVornPathPointKind_LineTo, P(0, 64)}};
  VornCanvasPath(c, points, 3);
}

const PathCase kPaths[] = {
    {"two rectangles, one huge", TwoRectangles},
    {"a huge rectangle", HugeRectangle},
    {"a line", Line},
    {"lines and curves", LinesAndCurves},
    {"a slanted triangle", SlantedTriangle},
};

const float kValues[] = {1e12f, -1e12f, 3e38f, -3e38f, 8388608.0f, -8388608.0f, INFINITY, -INFINITY, NAN};

// --- Operations on the pending path --------------------------------------

struct Surfaces {
  std::vector<uint32_t> tilePixels = std::vector<uint32_t>(kSize * kSize);
  TVornBitmap tile;
  Surfaces() {
    for (int i = 0; i < kSize * kSize; ++i) tilePixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    tile = VornBitmapCreate(kSize, kSize, tilePixels.data());
  }
  ~Surfaces() { VornBitmapDestroy(tile); }
};

struct OpCase {
  const char *name;
  bool evenOdd;  // the rule a fill leaves on the context, set before the path
  bool compare;  // the pixels are compared with the drawing cut by hand
  void (*run)(TVornContext c, const Surfaces &s);
};

void PaintThroughClip(TVornContext c) { VornCanvasClear(c, 0xFFFFFFFFu); }

void ClipToNothingElse(TVornContext c, const Surfaces &) {
  VornSetClipRects(c, nullptr, 0);
  PaintThroughClip(c);
}
void ClipWithRectangles(TVornContext c, const Surfaces &) {
  const TRectF rects[] = {R(40, 40, 50, 50), R(-1e30f, 56, 1e30f, 60)};
  VornSetClipRects(c, rects, 2);
  PaintThroughClip(c);
}
void Intersect(TVornContext c, const Surfaces &) {
  VornIntersectClipRect(c, R(20, 40, 60, 60));
  PaintThroughClip(c);
}
void Exclude(TVornContext c, const Surfaces &) {
  VornExcludeClipRect(c, R(10, 10, 20, 20));
  PaintThroughClip(c);
}
void FillHalf(TVornContext c, const Surfaces &) {
  VornCanvasSetFillColor(c, 0xFF00C000u);
  VornCanvasFill(c, 0.5f);
}
void FillWhole(TVornContext c, const Surfaces &) {
  VornCanvasSetFillColor(c, 0xFF00C000u);
  VornCanvasFill(c, 1.0f);
}
void DrawBitmap(TVornContext c, const Surfaces &s) {
  VornCanvasDrawBitmap(c, s.tile, R(48, 48, 64, 64), R(48, 48, 64, 64), 1.0f);
}
void ClearRect(TVornContext c, const Surfaces &) { VornCanvasClearRect(c, R(50, 0, 60, 10), 0xFF0000FFu); }
void Stroke(TVornContext c, const Surfaces &) { VornCanvasStroke(c, 1.0f); }
void StrokeHalf(TVornContext c, const Surfaces &) { VornCanvasStroke(c, 0.5f); }

const OpCase kOps[] = {
    {"SetClipRects with no rectangles", false, true, ClipToNothingElse},
    {"SetClipRects with no rectangles, even-odd", true, true, ClipToNothingElse},
    {"SetClipRects with two rectangles", false, true, ClipWithRectangles},
    {"IntersectClipRect", false, true, Intersect},
    {"IntersectClipRect, even-odd", true, true, Intersect},
    {"ExcludeClipRect", false, true, Exclude},
    {"Fill at opacity 0.5", false, true, FillHalf},
    {"Fill at opacity 1", false, true, FillWhole},
    {"DrawBitmap", false, true, DrawBitmap},
    {"DrawBitmap, even-odd", true, true, DrawBitmap},
    {"ClearRect", false, true, ClearRect},
    {"Stroke", false, false, Stroke},
    {"Stroke at opacity 0.5", false, false, StrokeHalf},
};

struct Case {
  const PathCase *path;
  const OpCase *op;
  float v;
};

// The whole drawing of one case: the operation, then an ordinary fill to see
// that the context still draws.
void Draw(TVornContext c, const Case &k, const Surfaces &s, bool cut) {
  if (k.op->evenOdd) VornCanvasFill(c, 1.0f); // an empty fill sets the rule
  VornSave(c);
  k.path->add(c, k.v, cut);
  k.op->run(c, s);
  VornRestore(c);
  VornCanvasSetFillColor(c, kLater);
  VornCanvasRect(c, R(62, 62, 64, 64));
  VornCanvasFill(c, 1.0f);
}

const std::vector<std::string> kAnswers = {"context in an error state", "the later fill did not paint",
                                           "pixels differ from the drawing cut by hand",
                                           "the drawing cut by hand failed"};

int RunCase(const void *arg) {
  const Case &k = *static_cast<const Case *>(arg);
  Surfaces s;
  Canvas got(kSize, kSize), want(kSize, kSize);
  Draw(got.Ctx, k, s, false);
  Draw(want.Ctx, k, s, true);
  if (cairo_status(want.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered + 3;
  if (cairo_status(got.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  if (got.At(62, 62) != kLater || got.At(63, 63) != kLater) return kAnswered + 1;
  if (k.op->compare && got.Pixels != want.Pixels) return kAnswered + 2;
  return 0;
}

std::string ValueName(float v) {
  char text[32];
  snprintf(text, sizeof text, "%g", double(v));
  return text;
}

TEST(PathRange, PendingPathsFarOutOfRangeFillAndClipTheirVisibleArea) {
  for (const PathCase &path : kPaths)
    for (const OpCase &op : kOps)
      for (const float v : kValues) {
        const Case k{&path, &op, v};
        EXPECT_EQ(InChild(RunCase, &k, kAnswers), "ok") << path.name << " at " << ValueName(v) << ", " << op.name;
      }
}

// The hand-cut drawings above are not empty: each visible part is there.
TEST(PathRange, TheDrawingsCutByHandShowTheVisiblePart) {
  Surfaces s;
  const Case twoRects{&kPaths[0], &kOps[0], -1e12f};
  Canvas a(kSize, kSize);
  Draw(a.Ctx, twoRects, s, true);
  // The huge rectangle runs the other way round (Left > Right): where the two
  // overlap, their windings cancel.
  EXPECT_EQ(a.InkedIn(0, 0, 10, 32), 320 - 9) << "the ordinary rectangle";
  EXPECT_EQ(a.InkedIn(10, 0, 64, 1), 54) << "the strip of the huge one above y 1";
  const Case curves{&kPaths[3], &kOps[7], 3e38f};
  Canvas b(kSize, kSize);
  Draw(b.Ctx, curves, s, true);
  EXPECT_EQ(b.InkedIn(8, 8, 64, 62), 56 * 54) << "the square the curve's ends span";
  EXPECT_EQ(b.InkedIn(0, 0, 64, 8) + b.InkedIn(0, 0, 8, 64), 0);
  const Case slanted{&kPaths[4], &kOps[7], 1e12f};
  Canvas t(kSize, kSize);
  Draw(t.Ctx, slanted, s, true);
  EXPECT_EQ(t.At(4, 20), 0xFF00C000u) << "above the diagonal";
  EXPECT_EQ(t.At(20, 4), 0u) << "below it";
  EXPECT_NE(t.At(31, 31), 0u) << "on it";
}

// --- Ellipses, point tests, and changes made by drawing text --------------

int HugeEllipseFills(const void *) {
  Canvas cv(kSize, kSize);
  VornCanvasEllipse(cv.Ctx, R(-1e38f, -1e38f, 1e38f, 1e38f));
  VornCanvasFill(cv.Ctx, 1.0f);
  if (cairo_status(cv.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  return cv.InkedTotal() == kSize * kSize ? 0 : kAnswered + 1;
}

// A circle of radius 1e7 whose edge runs down the middle of the surface,
// through a clip and through a fill.
int CircleEdgeCrossesTheSurface(const void *arg) {
  const bool clip = *static_cast<const bool *>(arg);
  Canvas cv(kSize, kSize);
  VornCanvasEllipse(cv.Ctx, R(-19999968.0f, 32 - 1e7f, 32, 32 + 1e7f));
  if (clip) {
    VornSetClipRects(cv.Ctx, nullptr, 0);
    VornCanvasClear(cv.Ctx, 0xFFFFFFFFu);
  } else {
    VornCanvasFill(cv.Ctx, 1.0f);
  }
  if (cairo_status(cv.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  for (int y = 0; y < kSize; ++y) {
    if (cv.InkedIn(0, y, 31, y + 1) != 31 || cv.Alpha(30, y) != 255) return kAnswered + 1;
    if (cv.InkedIn(33, y, kSize, y + 1) != 0) return kAnswered + 1;
  }
  return 0;
}

TEST(PathRange, HugeEllipsesFillQuicklyAndKeepTheirEdge) {
  const std::vector<std::string> answers = {"context in an error state", "wrong pixels"};
  EXPECT_EQ(InChild(HugeEllipseFills, nullptr, answers), "ok") << "an ellipse around the whole surface";
  for (const bool clip : {true, false})
    EXPECT_EQ(InChild(CircleEdgeCrossesTheSurface, &clip, answers), "ok") << (clip ? "clip" : "fill");
}

TEST(PathRange, PointTestsAgainstHugePaths) {
  const TVornPathPoint square[] = {{TVornPathPointKind_MoveTo, P(-1e12f, -1e12f)},
                                   {TVornPathPointKind_LineTo, P(1e12f, -1e12f)},
                                   {TVornPathPointKind_LineTo, P(1e12f, 1e12f)},
                                   {TVornPathPointKind_LineTo, P(-1e12f, 1e12f)},
                                   {TVornPathPointKind_Close, P(0, 0)}};
  EXPECT_TRUE(VornCanvasPtInPath(P(5, 5), square, 5));
  EXPECT_TRUE(VornCanvasPtInPath(P(-3e6f, 2e6f), square, 5));
  const TVornPathPoint withNaN[] = {{TVornPathPointKind_MoveTo, P(0, 0)},
                                    {TVornPathPointKind_LineTo, P(NAN, 0)},
                                    {TVornPathPointKind_LineTo, P(10, 10)},
                                    {TVornPathPointKind_LineTo, P(0, 10)}};
  EXPECT_FALSE(VornCanvasPtInPath(P(2, 8), withNaN, 4));
}

// Drawing underlined text fills the pending path itself (the toolkit's
// underline is a fill), outside the library's own path calls: a clip made
// after it must see the path as the toolkit left it.
int ClipAfterUnderlinedText(const void *) {
  Canvas cv(kSize, kSize);
  TVornFont font{};
  font.Family = u"DejaVu Sans";
  font.Size = 12;
  font.Underline = 1;
  TVornTextLayout layout =
      VornCreateTextLayout(u"ab", &font, 100, 100, taLeading, TVornTextTrimming_None, 0);
  VornCanvasRect(cv.Ctx, R(-1e12f, -1e12f, 1e12f, 1e12f));
  VornCanvasSetFillColor(cv.Ctx, 0x00000000u); // the text draws nothing visible
  VornDrawTextLayout(cv.Ctx, layout, 5, 5);
  VornDestroyTextLayout(layout);
  VornSetClipRects(cv.Ctx, nullptr, 0);
  VornCanvasClear(cv.Ctx, 0xFFFFFFFFu);
  if (cairo_status(cv.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  return cv.InkedTotal() == 0 ? 0 : kAnswered + 1;
}

TEST(PathRange, APathConsumedByTextIsNotClippedTo) {
  const std::vector<std::string> answers = {"context in an error state", "clipped to the consumed path"};
  EXPECT_EQ(InChild(ClipAfterUnderlinedText, nullptr, answers), "ok");
}

// Out of range because of the matrix, not the coordinates.
TEST(PathRange, PathsBeyondTheRangeOnlyInDeviceSpace) {
  Canvas cv(kSize, kSize);
  VornCanvasSetMatrix(cv.Ctx, 1e7f, 0, 0, 1e7f, 0, 0);
  VornCanvasRect(cv.Ctx, R(0, 0, 1, 1));
  VornCanvasSetMatrix(cv.Ctx, 1, 0, 0, 1, 0, 0);
  VornCanvasRect(cv.Ctx, R(-8, 40, 8, 48)); // in range, under the identity again
  VornIntersectClipRect(cv.Ctx, R(0, 0, 0, 0));
  VornCanvasClear(cv.Ctx, 0xFFFFFFFFu);
  EXPECT_EQ(cv.InkedTotal(), kSize * kSize);
  EXPECT_EQ(cairo_status(cv.Ctx), CAIRO_STATUS_SUCCESS);

  // A quarter turn: the huge rectangle lies to the left of the origin.
  Canvas turned(kSize, kSize);
  VornCanvasSetMatrix(turned.Ctx, 0, 1, -1, 0, 32, 0);
  VornCanvasRect(turned.Ctx, R(0, 0, 1e12f, 1e12f));
  VornCanvasFill(turned.Ctx, 1.0f);
  EXPECT_EQ(turned.InkedIn(0, 0, 32, kSize), 32 * kSize);
  EXPECT_EQ(turned.InkedIn(32, 0, kSize, kSize), 0);
}


// The range is that of the target surface's own coordinates: with a device
// scale of 2 (a window's surface on a doubled display), half as many device
// units reach it.
int HugeRectangleOnADoubledSurface(const void *) {
  std::vector<uint32_t> pixels(kSize * kSize, 0);
  TVornBitmap bitmap = VornBitmapCreate(kSize, kSize, pixels.data());
  cairo_surface_set_device_scale(bitmap, 2, 2);
  TVornContext ctx = VornCreateContext(bitmap);
  VornCanvasRect(ctx, R(0, 0, 1e12f, 16));
  VornCanvasFill(ctx, 1.0f);
  const bool ok = cairo_status(ctx) == CAIRO_STATUS_SUCCESS;
  VornDestroyContext(ctx);
  VornBitmapDestroy(bitmap);
  if (!ok) return kAnswered;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((pixels[size_t(y) * kSize + x] != 0) != (y < 32)) return kAnswered + 1;
  return 0;
}

TEST(PathRange, TheRangeIsThatOfTheTargetSurface) {
  const std::vector<std::string> answers = {"context in an error state", "wrong pixels"};
  EXPECT_EQ(InChild(HugeRectangleOnADoubledSurface, nullptr, answers), "ok");
}

} // namespace
