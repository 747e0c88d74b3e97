// Clips that used to end the process or draw wrongly: clips off the pixel
// grid that fall into several boxes (an ordinary hole punched at half-pixel
// edges, two rectangles that touch off the grid), clips built from far or
// inverted rectangles, and holes punched under a rotation at larger scales.
// Each drawing runs in a child process, so a crash fails that case alone.
#include <cairo.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "draw/canvas-fixture.h"
#include "draw/in-child.h"

using namespace vorn_test;

namespace {

constexpr int kSize = 64;
constexpr TAlphaColor kLater = 0xFFFF0000u; // a fill made after each case

// --- The drawings found to end the process ---------------------------------

// A stroke of a path out of cairo's float range under an exclusion made
// under a turning matrix: cairo's stroker read far out of its memory.
void StrokeFarPathThroughTurnedHole(TVornContext c) {
  VornCanvasSetMatrix(c, 1, 1, -1, 1, 1, 0);
  VornExcludeClipRect(c, R(10.0006409f, -32, 87.0018158f, 0));
  const TVornPathPoint points[] = {{TVornPathPointKind_LineTo, P(30.000946f, 87.4666672f)},
                                   {TVornPathPointKind_CurveTo, P(0, 0)},
                                   {TVornPathPointKind_CurveTo, P(0, -1.00000002e30f)},
                                   {TVornPathPointKind_CurveTo, P(-3.69731403e28f, 0)},
                                   {TVornPathPointKind_MoveTo, P(1, 1)},
                                   {TVornPathPointKind_CurveTo, P(1, -1.29127209e21f)},
                                   {TVornPathPointKind_CurveTo, P(-32, 31.0009613f)},
                                   {TVornPathPointKind_Close, P(2.35552639e-38f, 81.4978256f)}};
  VornCanvasPath(c, points, 8);
  VornCanvasStroke(c, 1);
}

// An exclusion whose rectangle reaches past its bands, Top below Bottom,
// then a stroke: cairo asserted that the clip had a path.
void StrokeThroughInvertedExclusion(TVornContext c) {
  VornExcludeClipRect(c, R(-100000, 100, 100, 15.297596f));
  VornCanvasRect(c, R(-32, 31.0009613f, 81.4997787f, 1));
  VornCanvasStroke(c, 1);
}

// Clips under a matrix that moves everything 10^29 units away: the bounds of
// the surface in user space are known there only to a few parts in 2^52, and
// a clip placed by them landed on the surface as a garbled path that cairo's
// clipper then read out of its memory on the next stroke.
void StrokeAfterClipsMovedFarAway(TVornContext c) {
  VornCanvasSetMatrix(c, -0.0275637358f, 0.096126169f, -0.082344301f, -0.0756268203f, -1.00000002e+29f, 0);
  VornExcludeClipRect(c, R(-5, 9.99999956e+24f, 1.00000003e+32f, 8));
  VornIntersectClipRect(c, R(20.5f, 65535, 67, 58));
  VornCanvasRect(c, R(49, 33, 51, 29));
  VornCanvasStroke(c, 1);
}

// The same stroke with no clip: that exclusion leaves the whole surface.
void StrokeAlone(TVornContext c) {
  VornCanvasRect(c, R(-32, 31.0009613f, 81.4997787f, 1));
  VornCanvasStroke(c, 1);
}

struct Drawing {
  const char *name;
  void (*draw)(TVornContext c);
  void (*same)(TVornContext c); // draws the same pixels another way, or null
};

const Drawing kDrawings[] = {
    {"stroke of a far path through a turned hole", StrokeFarPathThroughTurnedHole, nullptr},
    {"stroke through an inverted exclusion past its bands", StrokeThroughInvertedExclusion, StrokeAlone},
    {"stroke after clips moved 10^29 units away", StrokeAfterClipsMovedFarAway, nullptr},
};

const std::vector<std::string> kAnswers = {"context in an error state", "the later fill did not paint",
                                           "pixels differ from the same drawing made otherwise"};

void Finish(TVornContext c) {
  const TRectF whole = R(0, 0, kSize, kSize);
  VornCanvasSetMatrix(c, 1, 0, 0, 1, 0, 0);
  VornSetClipRects(c, &whole, 1);
  VornCanvasSetFillColor(c, kLater);
  VornCanvasRect(c, R(62, 62, 64, 64));
  VornCanvasFill(c, 1.0f);
}

int RunDrawing(const void *arg) {
  const Drawing &d = *static_cast<const Drawing *>(arg);
  Canvas got(kSize, kSize);
  VornCanvasSetFillColor(got.Ctx, 0xFF000000u);
  d.draw(got.Ctx);
  if (cairo_status(got.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  if (d.same) {
    Canvas want(kSize, kSize);
    VornCanvasSetFillColor(want.Ctx, 0xFF000000u);
    d.same(want.Ctx);
    if (got.Pixels != want.Pixels) return kAnswered + 2;
  }
  Finish(got.Ctx);
  if (got.At(63, 63) != kLater) return kAnswered + 1;
  return 0;
}

TEST(ClipForm, DrawingsThatEndedTheProcessDrawAndGoOn) {
  for (const Drawing &d : kDrawings) EXPECT_EQ(InChild(RunDrawing, &d, kAnswers), "ok") << d.name;
}

// --- Clips off the pixel grid in several boxes ---------------------------
// Boxes that meet along a line off the grid (a hole, two rectangles that
// touch) broke cairo; a single rectangle off the grid across boxes on it
// bounds the clip only from outside, which it takes as it is.

// Drawings are two strips of pixel-aligned boxes, x0 to x1 wide, the rows
// y0 and y1 each two pixels tall: placed clear of the clip's edges off the
// grid, and across more than one of its boxes. Where those edges bound the
// clip, a box left of it (outside) brings them into the drawing's extent.
struct Strips {
  float x0, x1, y0, y1;
  bool outside = false; // a box from x 0 to 2 in row y0
};

struct ClipCase {
  const char *name;
  void (*clip)(TVornContext c);
  // The clip's area: a pixel wholly inside is drawn through, one wholly
  // outside is not; the pixels its edges cross are not looked at.
  bool (*inside)(double x, double y);
  TRectF edges; // the box whose ring of pixels the off-grid edges cross
  Strips strips;
};

bool InRect(double x, double y, const TRectF &r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

const ClipCase kClips[] = {
    {"a hole with half-pixel edges",
     [](TVornContext c) { VornExcludeClipRect(c, R(10.5f, 10.5f, 20.5f, 20.5f)); },
     [](double x, double y) { return !InRect(x, y, R(10.5f, 10.5f, 20.5f, 20.5f)); }, R(10, 10, 21, 21),
     {-10, 74, 2, 30}},
    {"two rectangles touching off the grid",
     [](TVornContext c) {
       const TRectF rects[] = {R(-100, -100, 100, 15.3f), R(-100, 15.3f, 100, 115.3f)};
       VornSetClipRects(c, rects, 2);
     },
     [](double, double) { return true; }, R(0, 15, 64, 16), {-10, 74, 2, 30}},
    {"a rectangle off the grid across a clip of two rectangles",
     [](TVornContext c) {
       const TRectF rects[] = {R(0, 0, 30, 64), R(34, 0, 64, 64)};
       VornSetClipRects(c, rects, 2);
       VornIntersectClipRect(c, R(4.25f, 4.25f, 59.75f, 59.75f));
     },
     [](double x, double y) { return InRect(x, y, R(4.25f, 4.25f, 59.75f, 59.75f)) && (x < 30 || x >= 34); },
     R(4, 4, 60, 60), {8, 56, 10, 40, true}},
    {"a rectangle off the grid across a hole on it",
     [](TVornContext c) {
       VornExcludeClipRect(c, R(20, 20, 40, 40));
       VornIntersectClipRect(c, R(2.5f, 2.5f, 61.5f, 61.5f));
     },
     [](double x, double y) { return InRect(x, y, R(2.5f, 2.5f, 61.5f, 61.5f)) && !InRect(x, y, R(20, 20, 40, 40)); },
     R(2, 2, 62, 62), {4, 60, 24, 30, true}},
    {"a hole off the grid across a clip of two rectangles",
     [](TVornContext c) {
       const TRectF rects[] = {R(0, 0, 64, 30), R(0, 30, 64, 64)};
       VornSetClipRects(c, rects, 2);
       VornExcludeClipRect(c, R(24.5f, 24.5f, 40.5f, 40.5f));
     },
     [](double x, double y) { return !InRect(x, y, R(24.5f, 24.5f, 40.5f, 40.5f)); }, R(24, 24, 41, 41),
     {-10, 74, 2, 50}},
};

// Drawings of such boxes: through these clips cairo asked for a path the
// clip did not have.
struct PaintCase {
  const char *name;
  void (*paint)(TVornContext c, const Strips &s);
};

void TwoStrips(TVornContext c, const Strips &s) {
  VornCanvasRect(c, R(s.x0, s.y0, s.x1, s.y0 + 2));
  VornCanvasRect(c, R(s.x0, s.y1, s.x1, s.y1 + 2));
  if (s.outside) VornCanvasRect(c, R(0, s.y0, 2, s.y0 + 2));
}

// A rectangle whose stroke is the two strips; its sides lie off the surface
// when the strips run past it.
void StripOutline(TVornContext c, const Strips &s) {
  const bool past = s.x0 < 0;
  VornCanvasRect(c, R(past ? -32 : s.x0, s.y0 + 1, past ? 96 : s.x1, s.y1 + 1));
  if (s.outside) VornCanvasLine(c, P(0, s.y0 + 1), P(2, s.y0 + 1));
}

const PaintCase kPaints[] = {
    {"a stroked rectangle", [](TVornContext c, const Strips &s) {
       StripOutline(c, s);
       VornCanvasStroke(c, 1);
     }},
    {"two filled rectangles", [](TVornContext c, const Strips &s) {
       TwoStrips(c, s);
       VornCanvasFill(c, 1);
     }},
    {"two rectangles filled at half opacity", [](TVornContext c, const Strips &s) {
       TwoStrips(c, s);
       VornCanvasFill(c, 0.5f);
     }},
    {"a stroke at half opacity", [](TVornContext c, const Strips &s) {
       StripOutline(c, s);
       VornCanvasStroke(c, 0.5f);
     }},
    {"cleared rectangles", [](TVornContext c, const Strips &s) {
       TwoStrips(c, s);
       VornCanvasClearRect(c, R(s.x0, s.y0, s.x1, s.y0 + 2), 0xFF0000FFu);
     }},
    {"the whole surface cleared", [](TVornContext c, const Strips &) { VornCanvasClear(c, 0xFF0000FFu); }},
};

struct ClipAndPaint {
  const ClipCase *clip;
  const PaintCase *paint;
};

// Whether the pixel lies on the ring the clip's off-grid edges cross.
bool NearEdge(const ClipCase &k, int x, int y) {
  const TRectF &r = k.edges;
  return InRect(x + 0.5, y + 0.5, r) && !InRect(x + 0.5, y + 0.5, R(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1));
}

int RunClipAndPaint(const void *arg) {
  const ClipAndPaint &k = *static_cast<const ClipAndPaint *>(arg);
  Canvas got(kSize, kSize), unclipped(kSize, kSize);
  for (Canvas *cv : {&got, &unclipped}) VornCanvasSetFillColor(cv->Ctx, 0xFF000000u);
  k.clip->clip(got.Ctx);
  k.paint->paint(got.Ctx, k.clip->strips);
  k.paint->paint(unclipped.Ctx, k.clip->strips);
  if (cairo_status(got.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (NearEdge(*k.clip, x, y)) continue;
      const bool inside = k.clip->inside(x + 0.5, y + 0.5);
      if (got.At(x, y) != (inside ? unclipped.At(x, y) : 0u)) return kAnswered + 2;
    }
  Finish(got.Ctx);
  if (got.At(63, 63) != kLater) return kAnswered + 1;
  return 0;
}

TEST(ClipForm, ClipsOffTheGridInSeveralBoxesTakeEveryDrawing) {
  const std::vector<std::string> answers = {"context in an error state", "the later fill did not paint",
                                            "wrong pixels inside or outside the clip"};
  for (const ClipCase &clip : kClips)
    for (const PaintCase &paint : kPaints) {
      const ClipAndPaint k{&clip, &paint};
      EXPECT_EQ(InChild(RunClipAndPaint, &k, answers), "ok") << paint.name << " through " << clip.name;
    }
}

// A clip on the grid stays what it was: the pixels at its edges take
// exactly the full colour or none.
TEST(ClipForm, ClipsOnTheGridKeepTheirSharpEdges) {
  Canvas cv(kSize, kSize);
  const TRectF rects[] = {R(0, 0, 30, 64), R(34, 0, 64, 64)};
  VornSetClipRects(cv.Ctx, rects, 2);
  VornExcludeClipRect(cv.Ctx, R(8, 8, 16, 16));
  VornIntersectClipRect(cv.Ctx, R(2, 2, 62, 62));
  VornCanvasClear(cv.Ctx, 0xFFFFFFFFu);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= 2 && x < 62 && y >= 2 && y < 62 && (x < 30 || x >= 34) &&
                          !(x >= 8 && x < 16 && y >= 8 && y < 16);
      ASSERT_EQ(cv.At(x, y), inside ? 0xFFFFFFFFu : 0u) << x << ", " << y;
    }
}

// --- Holes punched under a rotation --------------------------------------

// A 10 x 10 hole centred on the surface, turned by the angle and scaled.
double HoleArea(double degrees, float scale) {
  Canvas cv(kSize, kSize);
  const double a = degrees * M_PI / 180;
  const float c = float(std::cos(a)) * scale, s = float(std::sin(a)) * scale;
  VornCanvasSetMatrix(cv.Ctx, c, s, -s, c, 32, 32);
  VornExcludeClipRect(cv.Ctx, R(-5, -5, 5, 5));
  VornCanvasClear(cv.Ctx, 0xFFFFFFFFu);
  double area = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) area += (255 - cv.Alpha(x, y)) / 255.0;
  return area;
}

TEST(ClipForm, TurnedHolesHaveTheirArea) {
  for (const double degrees : {0.0, 10.0, 30.0, 45.0, 60.0})
    for (const float scale : {1.0f, 2.0f, 3.0f, 4.0f}) {
      const double want = 100.0 * scale * scale;
      EXPECT_NEAR(HoleArea(degrees, scale), want, 0.02 * want)
          << "turned " << degrees << " degrees at scale " << scale;
    }
}

} // namespace
