// Shapes that reach far beyond a bitmap while part of them crosses it. Each
// is drawn twice on the same kind of context: as the host gives it, and as
// the test itself cuts it by hand (draw/far-shapes.h). What lies on the
// bitmap must agree within antialiasing. Each case runs in a child process
// with a time limit.
#include <cairo.h>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "draw/canvas-fixture.h"
#include "draw/far-shapes.h"
#include "draw/in-child.h"

using namespace vorn_test;
using namespace vorn_test::far_shapes;

namespace {

// Cubic Bezier helpers for the curve cut by hand.
struct Pt {
  double x, y;
};
Pt Lerp(Pt a, Pt b, double t) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
struct Cubic {
  Pt p[4];
  Pt At(double t) const {
    const Pt a = Lerp(p[0], p[1], t), b = Lerp(p[1], p[2], t), c = Lerp(p[2], p[3], t);
    return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
  }
  // The piece between t0 and t1, by de Casteljau.
  Cubic Piece(double t0, double t1) const {
    const auto split = [](const Cubic &q, double t, Cubic *left, Cubic *right) {
      const Pt a = Lerp(q.p[0], q.p[1], t), b = Lerp(q.p[1], q.p[2], t), c = Lerp(q.p[2], q.p[3], t);
      const Pt d = Lerp(a, b, t), e = Lerp(b, c, t), m = Lerp(d, e, t);
      if (left) *left = Cubic{{q.p[0], a, d, m}};
      if (right) *right = Cubic{{m, e, c, q.p[3]}};
    };
    Cubic rest, piece;
    split(*this, t0, nullptr, &rest);
    split(rest, (t1 - t0) / (1 - t0), &piece, nullptr);
    return piece;
  }
  // Where y first reaches the value at or after t = from, by bisection on a
  // stretch where y is monotonic.
  double WhereY(double y, double lo, double hi) const {
    const bool rising = At(hi).y > At(lo).y;
    for (int i = 0; i < 200; ++i) {
      const double mid = (lo + hi) / 2;
      if ((At(mid).y < y) == rising)
        lo = mid;
      else
        hi = mid;
    }
    return (lo + hi) / 2;
  }
};

void AddCubic(Path &path, const Cubic &c, bool move) {
  if (move) path.Move(c.p[0].x, c.p[0].y);
  path.Curve(c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
}

// --- Cases ---------------------------------------------------------------

// A 4-unit band along the line of LineCase, filled.
Case BandCase(Far far) {
  return Case{"filled band, ends " + std::to_string(int(far.k * kStep)) + " away", Op::Fill, Pen{},
              [far](TVornContext c, const Pen &, bool cut) {
                const double s = cut ? kM : far.k;
                Path()
                    .Move(kCx - 7 * s, kCy - 5 * s - 2)
                    .Line(kCx + 7 * s, kCy + 5 * s - 2)
                    .Line(kCx + 7 * s, kCy + 5 * s + 2)
                    .Line(kCx - 7 * s, kCy - 5 * s + 2)
                    .Close()
                    .To(c);
              },
              200};
}

// A V whose tip lies far off up and right: its legs cross the surface
// slantwise, its join does not. The legs run along (q, 1 - q) from (8, 40)
// and along (1 - q, q) back to (16, 48).
Case VCase(const std::string &name, Pen pen) {
  return Case{name, Op::Stroke, pen,
              [](TVornContext c, const Pen &p, bool cut) {
                constexpr double q = 131072, s = 1.0 / 512;
                SetPen(c, p);
                if (!cut) {
                  Path().Move(8, 40).Line(8 + 8 * q, 48 - 8 * q).Line(16, 48).To(c);
                } else {
                  Path()
                      .Move(8, 40)
                      .Line(8 + s * q, 40 + s * (1 - q))
                      .Move(16 - s * (1 - q), 48 - s * q)
                      .Line(16, 48)
                      .To(c);
                }
              },
              100};
}

// A closed triangle with one corner on the surface, stroked: the close
// joins there. Cut by hand it is the open path through that corner.
Case ClosedCase(const std::string &name, Far far, Pen pen) {
  return Case{name, Op::Stroke, pen,
              [far](TVornContext c, const Pen &p, bool cut) {
                const double k = far.k, m = kM;
                SetPen(c, p);
                if (!cut)
                  Path().Move(kCx, kCy).Line(kCx - 7 * k, kCy - 5 * k).Line(kCx + 7 * k, kCy - 5 * k).Close().To(c);
                else
                  Path().Move(kCx + 7 * m, kCy - 5 * m).Line(kCx, kCy).Line(kCx - 7 * m, kCy - 5 * m).To(c);
              },
              40};
}

// The same triangle starting at a far corner, dashed: the dashes run on
// through the corner on the surface.
Case ClosedDashedCase(const std::string &name, Far far, Pen pen) {
  return Case{name, Op::Stroke, pen,
              [far](TVornContext c, const Pen &p, bool cut) {
                const double k = far.k, m = kM;
                SetPen(c, p, cut ? (k - m) * kStep : 0);
                if (!cut)
                  Path().Move(kCx - 7 * k, kCy - 5 * k).Line(kCx, kCy).Line(kCx + 7 * k, kCy - 5 * k).Close().To(c);
                else
                  Path().Move(kCx - 7 * m, kCy - 5 * m).Line(kCx, kCy).Line(kCx + 7 * m, kCy - 5 * m).To(c);
              },
              30};
}

// A tall cubic loop: it leaves the surface upwards at x 10 and comes back
// at x 54, its control points a million units up.
Case LoopCase(const std::string &name, Op op, Pen pen) {
  return Case{name, op, pen,
              [op](TVornContext c, const Pen &p, bool cut) {
                const Cubic loop{{{10, 50}, {10, -1e6}, {54, -1e6}, {54, 50}}};
                if (op == Op::Stroke) SetPen(c, p);
                Path path;
                if (!cut) {
                  AddCubic(path, loop, true);
                } else {
                  const double top = -300;
                  const double t0 = loop.WhereY(top, 0, 0.5), t1 = loop.WhereY(top, 0.5, 1);
                  AddCubic(path, loop.Piece(0, t0), true);
                  if (op == Op::Fill) {
                    const Cubic back = loop.Piece(t1, 1);
                    path.Line(back.p[0].x, back.p[0].y);
                    AddCubic(path, back, false);
                  } else {
                    AddCubic(path, loop.Piece(t1, 1), true);
                  }
                }
                if (op == Op::Fill) path.Close();
                path.To(c);
              },
              op == Op::Fill ? 1500 : 80};
}

// The line under a matrix that turns it by 30 degrees.
Case TurnedCase(const std::string &name, Far far, Pen pen) {
  return Case{name, Op::Stroke, pen,
              [far](TVornContext c, const Pen &p, bool cut) {
                VornCanvasSetMatrix(c, 0.8660254f, 0.5f, -0.5f, 0.8660254f, kCx, kCy);
                const double s = cut ? kM : far.k;
                SetPen(c, p, cut ? (far.k - kM) * kStep : 0);
                Path().Move(-7 * s, -5 * s).Line(7 * s, 5 * s).To(c);
              },
              40};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const Far farOff[] = {{1429}, {14286}, {142857}, {348837}};
  for (const Far f : farOff) {
    cases.push_back(BandCase(f));
    cases.push_back(LineCase("line, flat ends, " + Away(f) + " away", f, Pen{2, TVornStrokeCap_Flat}));
    cases.push_back(LineCase("line, round ends, width 3, " + Away(f) + " away", f, Pen{3, TVornStrokeCap_Round}));
    cases.push_back(LineCase("dashed line, flat ends, " + Away(f) + " away", f,
                             Pen{2, TVornStrokeCap_Flat, TVornStrokeJoin_Miter, {3, 2}, 0.5f}));
    cases.push_back(LineCase("dashed line, round ends, four entries, " + Away(f) + " away", f,
                             Pen{1.5f, TVornStrokeCap_Round, TVornStrokeJoin_Round, {2, 1, 1, 1}, 0}));
  }
  for (const double a : {1e4, 1e5, 1e6, 4e6}) cases.push_back(WedgeCase(a));
  const struct {
    const char *name;
    TVornStrokeJoin join;
  } joins[] = {{"bevelled", TVornStrokeJoin_Miter}, {"round", TVornStrokeJoin_Round}, {"mitred", TVornStrokeJoin_Bevel}};
  const Far far{142857};
  for (const auto &j : joins) {
    const std::string suffix = std::string(", ") + j.name + " corners";
    cases.push_back(VCase("V with its tip far off" + suffix, Pen{2, TVornStrokeCap_Flat, j.join}));
    cases.push_back(CornerCase("corner on the surface" + suffix, far, Pen{3, TVornStrokeCap_Flat, j.join}));
    cases.push_back(CornerCase("dashed corner on the surface" + suffix, far,
                               Pen{2, TVornStrokeCap_Round, j.join, {4, 1}, 1.0f}));
    cases.push_back(ClosedCase("closed triangle" + suffix, far, Pen{3, TVornStrokeCap_Round, j.join}));
    cases.push_back(ClosedDashedCase("closed dashed triangle" + suffix, far,
                                     Pen{2, TVornStrokeCap_Flat, j.join, {3, 1.5f}, 0.25f}));
  }
  cases.push_back(LoopCase("curve loop stroked", Op::Stroke, Pen{2, TVornStrokeCap_Flat}));
  cases.push_back(LoopCase("curve loop stroked, round", Op::Stroke, Pen{3, TVornStrokeCap_Round, TVornStrokeJoin_Round}));
  cases.push_back(LoopCase("curve loop filled", Op::Fill, Pen{}));
  cases.push_back(FromAfarCase(Pen{2, TVornStrokeCap_Flat}));
  cases.push_back(FromAfarCase(Pen{3, TVornStrokeCap_Round}));
  cases.push_back(ZoomCase(Pen{2e-4f, TVornStrokeCap_Flat}));
  cases.push_back(ZoomCase(Pen{2e-4f, TVornStrokeCap_Round, TVornStrokeJoin_Round, {2, 1}, 0}));
  cases.push_back(TurnedCase("line turned 30 degrees", far, Pen{2, TVornStrokeCap_Flat}));
  cases.push_back(TurnedCase("dashed line turned 30 degrees", far, Pen{2, TVornStrokeCap_Flat, TVornStrokeJoin_Miter, {3, 2}, 0}));
  return cases;
}

// --- Running a case ------------------------------------------------------

// The largest difference of any channel between two drawings.
int LargestDifference(const Canvas &a, const Canvas &b) {
  int largest = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int d = std::abs(int((a.Pixels[i] >> shift) & 0xFF) - int((b.Pixels[i] >> shift) & 0xFF));
      largest = std::max(largest, d);
    }
  return largest;
}

const std::vector<std::string> kAnswers = {"context in an error state", "the drawing cut by hand is empty",
                                           "pixels differ from the drawing cut by hand"};

int RunCase(const void *arg) {
  const Case &k = *static_cast<const Case *>(arg);
  Canvas far(kSize, kSize), cut(kSize, kSize);
  Draw(far.Ctx, k, false);
  Draw(cut.Ctx, k, true);
  if (cairo_status(far.Ctx) != CAIRO_STATUS_SUCCESS) return kAnswered;
  if (cut.InkedTotal() < k.minInk) return kAnswered + 1;
  if (LargestDifference(far, cut) > kTolerance) return kAnswered + 2;
  return 0;
}

TEST(FarDrawing, WhatLiesOnTheSurfaceIsWhatTheCutShapeDraws) {
  for (const Case &k : Cases()) EXPECT_EQ(InChild(RunCase, &k, kAnswers, 30), "ok") << k.name;
}

// The hand-cut drawings hold what they are meant to: the band lies along
// the diagonal, and the dashes come and go along the line.
TEST(FarDrawing, TheCutDrawingsShowTheShapes) {
  Canvas band(kSize, kSize);
  Draw(band.Ctx, BandCase(Far{142857}), true);
  EXPECT_EQ(band.Alpha(32, 32), 255u) << "on the line";
  EXPECT_EQ(band.Alpha(32, 40), 0u) << "below it";
  EXPECT_EQ(band.Alpha(2, 11), 255u) << "(2, 10.6) lies on the line";
  const Pen dashed{2, TVornStrokeCap_Flat, TVornStrokeJoin_Miter, {3, 2}, 0.5f};
  Canvas line(kSize, kSize);
  Draw(line.Ctx, LineCase("", Far{142857}, dashed), true);
  int changes = 0;
  bool inked = line.Inked(0, 9);
  for (int x = 0; x < kSize; ++x) {
    const int y = int(kCy + (x - kCx) * 5 / 7);
    if (y < 0 || y >= kSize) continue;
    if (line.Inked(x, y) != inked) ++changes, inked = !inked;
  }
  EXPECT_GE(changes, 6) << "the dashes of a 3-and-2 pattern along 78 units of line";
}

} // namespace
