// Shapes that reach far beyond a 64-unit square surface while part of them
// crosses it, as zoomed and scrolled views draw them. Each shape draws either
// as the host gives it or as the test itself cuts it to the same lines a few
// hundred units from the surface (a dashed line keeping its phase in the dash
// offset), so that what lies on the surface can be compared. The drawings on
// bitmaps and on window paints share them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vorn.h"

namespace vorn_test::far_shapes {

// The surface the shapes are made for, in user units.
constexpr int kSize = 64;
// Per channel, of 255: edges within about a tenth of a pixel of each other.
constexpr int kTolerance = 24;

// --- Paths --------------------------------------------------------------

struct Path {
  std::vector<TVornPathPoint> points;
  Path &Move(double x, double y) { return Add(TVornPathPointKind_MoveTo, x, y); }
  Path &Line(double x, double y) { return Add(TVornPathPointKind_LineTo, x, y); }
  Path &Curve(double x1, double y1, double x2, double y2, double x3, double y3) {
    Add(TVornPathPointKind_CurveTo, x1, y1);
    Add(TVornPathPointKind_CurveTo, x2, y2);
    return Add(TVornPathPointKind_CurveTo, x3, y3);
  }
  Path &Close() { return Add(TVornPathPointKind_Close, 0, 0); }
  void To(TVornContext c) const { VornCanvasPath(c, points.data(), int32_t(points.size())); }

private:
  Path &Add(TVornPathPointKind kind, double x, double y) {
    points.push_back(TVornPathPoint{kind, TPointF{float(x), float(y)}});
    return *this;
  }
};

// --- Pens ----------------------------------------------------------------

struct Pen {
  float width = 2;
  TVornStrokeCap cap = TVornStrokeCap_Flat;
  TVornStrokeJoin join = TVornStrokeJoin_Miter;
  std::vector<float> dashes; // in line widths, as the host gives them
  float offset = 0;
};

// The length of one period of the pattern cairo is given, in user units,
// worked out as the dash export does.
inline double Period(const Pen &p) {
  double sum = 0;
  for (size_t i = 0; i < p.dashes.size(); ++i)
    sum += i % 2 == 0 ? std::max(0.1, double(p.dashes[i] - 1.0f) * p.width) : double(p.dashes[i] + 1.0f) * p.width;
  return p.dashes.size() % 2 ? 2 * sum : sum;
}

// Sets the pen, its pattern starting `along` user units into the path.
inline void SetPen(TVornContext c, const Pen &p, double along = 0) {
  VornCanvasSetStrokeWidth(c, p.width);
  VornCanvasSetStrokeCap(c, p.cap);
  VornCanvasSetStrokeJoin(c, p.join);
  if (p.dashes.empty()) return;
  const float offset = along == 0 ? p.offset : float(std::fmod(p.offset + along, Period(p)));
  VornCanvasSetStrokeDash(c, offset, p.dashes.data(), int32_t(p.dashes.size()));
}

// --- Geometry ------------------------------------------------------------

// Lines run along (7, 5) through the middle of the surface. Far ends lie k
// steps out, the cut ends m steps: all of them exact in single precision
// and on the same line.
constexpr double kCx = 32, kCy = 32;
constexpr double kStep = 8.602325267042627; // |(7, 5)|
constexpr double kM = 40;                   // 344 units out

struct Far {
  double k; // steps out: 1429 is 12,300 units, 142857 about 1.2 million
};

inline std::string Away(Far f) { return std::to_string(int(f.k * kStep)); }

// --- Cases ---------------------------------------------------------------

enum class Op { Fill, Stroke };

struct Case {
  std::string name;
  Op op;
  Pen pen;
  // Draws the path on c: far as the host gives it, or cut by the test.
  std::function<void(TVornContext c, const Pen &pen, bool cut)> draw;
  int minInk; // pixels with ink at least: the case is not empty
};

// A line along (7, 5) through the middle, k steps out each way.
inline Case LineCase(const std::string &name, Far far, Pen pen) {
  return Case{name, Op::Stroke, pen,
              [far](TVornContext c, const Pen &p, bool cut) {
                const double s = cut ? kM : far.k;
                SetPen(c, p, cut ? (far.k - kM) * kStep : 0);
                Path().Move(kCx - 7 * s, kCy - 5 * s).Line(kCx + 7 * s, kCy + 5 * s).To(c);
              },
              40};
}

// A line from 10^31 units out, through the surface to 1.2 million units
// beyond it. Its far start lies on the parallel through the origin, so near
// the surface it runs along (7, 5) through the middle to within 10^-29.
inline Case FromAfarCase(Pen pen) {
  return Case{"line from 10^31 units out", Op::Stroke, pen,
              [](TVornContext c, const Pen &p, bool cut) {
                SetPen(c, p);
                const double k = 142857, afar = 0x1p100;
                if (cut)
                  Path().Move(kCx - 7 * kM, kCy - 5 * kM).Line(kCx + 7 * kM, kCy + 5 * kM).To(c);
                else
                  Path().Move(-7 * afar, -5 * afar).Line(kCx + 7 * k, kCy + 5 * k).To(c);
              },
              40};
}

// A wedge with two vertices on the surface and one far off up and left.
inline Case WedgeCase(double away) {
  return Case{"filled wedge, tip " + std::to_string(int(away)) + " away", Op::Fill, Pen{},
              [away](TVornContext c, const Pen &, bool cut) {
                if (!cut) {
                  Path().Move(56, 8).Line(8, 56).Line(-away, -away).Close().To(c);
                  return;
                }
                // The two long edges where they cross x = -300.
                const auto at = [away](double x0, double y0) {
                  const double t = (x0 + 300) / (x0 + away);
                  return y0 + (-away - y0) * t;
                };
                Path().Move(56, 8).Line(8, 56).Line(-300, at(8, 56)).Line(-300, at(56, 8)).Close().To(c);
              },
              1000};
}

// A V with its tip on the surface and its arms far out: the join shows.
inline Case CornerCase(const std::string &name, Far far, Pen pen) {
  return Case{name, Op::Stroke, pen,
              [far](TVornContext c, const Pen &p, bool cut) {
                const double s = cut ? kM : far.k;
                SetPen(c, p, cut ? (far.k - kM) * kStep : 0);
                Path().Move(kCx - 7 * s, kCy - 5 * s).Line(kCx, kCy).Line(kCx + 7 * s, kCy - 5 * s).To(c);
              },
              40};
}

// A line from (-100, -80) to (100, 80) under a matrix that zooms 10^4 times
// about the middle of the surface.
inline Case ZoomCase(Pen pen) {
  return Case{"line zoomed 10^4 times", Op::Stroke, pen,
              [](TVornContext c, const Pen &p, bool cut) {
                VornCanvasSetMatrix(c, 1e4f, 0, 0, 1e4f, kCx, kCy);
                SetPen(c, p);
                const double s = cut ? 1.0 / 256 : 20;
                Path().Move(-5 * s, -4 * s).Line(5 * s, 4 * s).To(c);
              },
              40};
}

// Draws the case in black: the path, then its fill or its stroke.
inline void Draw(TVornContext c, const Case &k, bool cut) {
  VornCanvasSetFillColor(c, 0xFF000000u);
  k.draw(c, k.pen, cut);
  if (k.op == Op::Fill)
    VornCanvasFill(c, 1.0f);
  else
    VornCanvasStroke(c, 1.0f);
}

} // namespace vorn_test::far_shapes
