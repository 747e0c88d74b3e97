// Drawing that reaches far beyond a window, made on the window's own paint
// context. Each case is drawn in one window as the host gives it and in a
// second window as the test itself cuts it by hand (or leaves it out, where
// nothing of it can show); the pixels the X server holds for the two windows
// must agree within antialiasing, and the paint context must go on drawing
// after it, for a paint of the whole window and for one of a part of it.
// Each case runs in a child process of its own that opens the toolkit and
// both windows, so that a crash or a stall fails that case alone.
#include <gtest/gtest.h> // before the X headers, whose macros clash with it

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "draw/far-shapes.h"
#include "draw/in-child.h"
#include "support/harness.h"
#include "text/text-fixture.h"
#include "window/host-window.h"

using namespace vorn_test;
using namespace vorn_test::far_shapes;

namespace {

constexpr TAlphaColor kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kMarker = 0xFFFF0000u;
constexpr uint32_t kScreenWhite = 0xFFFFFF, kScreenMarker = 0xFF0000;
// The later fill made after every drawing, in the window's bottom right
// corner.
const TRectF kMarkerBox{kSize - 3, kSize - 3, kSize, kSize};

using Drawing = std::function<void(TVornContext c)>;

struct WindowCase {
  std::string name;
  Drawing far; // as the host gives it
  Drawing cut; // as the test cuts it by hand
  int minInk;  // X pixels with ink in the window drawn by hand, at least
  double hole; // the white area the far drawing leaves, in square user units, or 0
};

// --- Shapes of the bitmap drawings ---------------------------------------

WindowCase Shape(const Case &k) {
  return WindowCase{k.name, [k](TVornContext c) { Draw(c, k, false); }, [k](TVornContext c) { Draw(c, k, true); },
                    k.minInk, 0};
}

// --- Clips ----------------------------------------------------------------

// A matrix turning by 30 degrees and scaling 3 times about the middle.
void TurnAndScale(TVornContext c) {
  const double a = 30 * M_PI / 180;
  const float co = float(std::cos(a) * 3), si = float(std::sin(a) * 3);
  VornCanvasSetMatrix(c, co, si, -si, co, kCx, kCy);
}

// A 10 x 10 hole in the middle under that matrix: the bands that make it
// reach 65535 units out, about 2 x 10^5 on the surface. Cut by hand, the
// hole is the same square filled white after the black.
WindowCase TurnedHole() {
  return WindowCase{"a hole excluded turned 30 degrees at scale 3",
                    [](TVornContext c) {
                      TurnAndScale(c);
                      VornExcludeClipRect(c, TRectF{-5, -5, 5, 5});
                      VornCanvasClear(c, kBlack);
                    },
                    [](TVornContext c) {
                      TurnAndScale(c);
                      VornCanvasClear(c, kBlack);
                      VornCanvasSetFillColor(c, kWhite);
                      VornCanvasRect(c, TRectF{-5, -5, 5, 5});
                      VornCanvasFill(c, 1.0f);
                    },
                    1000, 900};
}

// A rectangle whose sides lie off the surface, stroked 2 wide: its top and
// bottom cross the surface at y 3 and 31.
void OutlineAcross(TVornContext c) {
  VornCanvasSetFillColor(c, kBlack);
  VornCanvasSetStrokeWidth(c, 2);
  VornCanvasRect(c, TRectF{-32, 3, 96, 31});
  VornCanvasStroke(c, 1.0f);
}

// That stroke through a hole with half-pixel edges that it passes clear of,
// across the boxes the hole splits the clip into. Cut by hand it is the
// stroke with no hole.
WindowCase StrokeByOffGridHole() {
  return WindowCase{"a stroked rectangle past a hole with half-pixel edges",
                    [](TVornContext c) {
                      VornExcludeClipRect(c, TRectF{10.5f, 10.5f, 20.5f, 20.5f});
                      OutlineAcross(c);
                    },
                    OutlineAcross, 200, 0};
}

// --- Text -----------------------------------------------------------------

constexpr float kFarText = 16777226.0f; // 2^24 + 10
constexpr double kTwo24 = 16777216.0;

// "Hg" at (x, y) under a matrix that moves it by (dx, dy).
Drawing Text(float x, float y, double dx = 0, double dy = 0) {
  return [=](TVornContext c) {
    Layout l = Plain(u"Hg", 24);
    VornCanvasSetMatrix(c, 1, 0, 0, 1, float(dx), float(dy));
    VornCanvasSetFillColor(c, kBlack);
    VornDrawTextLayout(c, l.get(), x, y);
  };
}

void Nothing(TVornContext) {}

// --- The table ------------------------------------------------------------

std::vector<WindowCase> Cases() {
  std::vector<WindowCase> cases;
  for (const double away : {1e6, 4e6}) cases.push_back(Shape(WedgeCase(away)));
  // At a device scale of 2 the farther lines reach 6 x 10^6 device units.
  for (const Far f : {Far{142857}, Far{348837}}) {
    cases.push_back(Shape(LineCase("line, flat ends, " + Away(f) + " away", f, Pen{2, TVornStrokeCap_Flat})));
    cases.push_back(Shape(LineCase("dashed line, flat ends, " + Away(f) + " away", f,
                                   Pen{2, TVornStrokeCap_Flat, TVornStrokeJoin_Miter, {3, 2}, 0.5f})));
  }
  cases.push_back(Shape(FromAfarCase(Pen{2, TVornStrokeCap_Flat})));
  const Far far{142857};
  cases.push_back(Shape(CornerCase("corner on the surface, mitred corners", far,
                                   Pen{3, TVornStrokeCap_Flat, TVornStrokeJoin_Bevel})));
  cases.push_back(Shape(CornerCase("dashed corner on the surface, round corners", far,
                                   Pen{2, TVornStrokeCap_Round, TVornStrokeJoin_Round, {4, 1}, 1.0f})));
  cases.push_back(Shape(ZoomCase(Pen{2e-4f, TVornStrokeCap_Flat})));
  cases.push_back(TurnedHole());
  cases.push_back(StrokeByOffGridHole());
  const WindowCase texts[] = {
      {"text at x 2^24 + 10", Text(kFarText, 10), Nothing, 0, 0},
      {"text at y 2^24 + 10", Text(10, kFarText), Nothing, 0, 0},
      {"text at 10, 10 moved 2^24 by the matrix", Text(10, 10, kTwo24), Nothing, 0, 0},
      {"text at 2^24 + 10 moved back by the matrix", Text(kFarText, 10, -kTwo24), Text(10, 10), 20, 0},
  };
  cases.insert(cases.end(), std::begin(texts), std::end(texts));
  return cases;
}

// --- Running a case in its two windows ---------------------------------------

struct Painted {
  cairo_status_t status = CAIRO_STATUS_SUCCESS;
  double scale = 0; // the device scale of the surface the paint drew on
};

// The host's paint: white, the drawing with its own state, then the later
// fill with the state the paint began with.
void PaintWith(TVornContext c, const Drawing &draw, Painted *p) {
  double sy = 0;
  cairo_surface_get_device_scale(cairo_get_target(c), &p->scale, &sy);
  VornCanvasSetMatrix(c, 1, 0, 0, 1, 0, 0);
  VornCanvasClear(c, kWhite);
  VornSave(c);
  draw(c);
  VornRestore(c);
  VornCanvasSetFillColor(c, kMarker);
  VornCanvasRect(c, kMarkerBox);
  VornCanvasFill(c, 1.0f);
  p->status = cairo_status(c);
}

int Channel(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

// X pixels per user unit: the toolkit's scale and the display scale that
// the matrix folds in.
double PixelsPerUnit() { return double(EnvToolkitScale()) * double(EnvResolutionScale()); }

bool InMarker(int x, int y) {
  const double s = PixelsPerUnit();
  return x + 0.5 >= kMarkerBox.Left * s && y + 0.5 >= kMarkerBox.Top * s;
}

// How a case ends other than well, in the order of kAnswers.
enum Answer {
  kNotPainted = kAnswered,
  kNotRead,
  kUnscaled,
  kErrorState,
  kNoLaterFill,
  kTooLittleInk,
  kDiffers,
  kWrongHole,
};
const std::vector<std::string> kAnswers = {"a window did not show or paint",
                                           "the windows could not be read back",
                                           "the paint's surface does not have the toolkit's scale",
                                           "context in an error state",
                                           "the later fill did not paint",
                                           "the drawing cut by hand has too little ink",
                                           "pixels differ from the drawing cut by hand",
                                           "the hole has the wrong area"};

// Reads both windows back after a paint and checks them; 0 when the far
// drawing shows what the drawing cut by hand shows.
int Check(const WindowCase &k, const char *paint, const HostWindow &far, const HostWindow &cut,
          const Painted &farPaint, const Painted &cutPaint) {
  const ScreenImage a = far.ClientImage(), b = cut.ClientImage();
  if (a.Pixels.empty() || a.Width != b.Width || a.Height != b.Height) return kNotRead;
  if (farPaint.scale != EnvToolkitScale() || cutPaint.scale != EnvToolkitScale()) return kUnscaled;
  if (farPaint.status != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "%s, %s: %s\n", k.name.c_str(), paint, cairo_status_to_string(farPaint.status));
    return kErrorState;
  }
  if (a.At(a.Width - 1, a.Height - 1) != kScreenMarker) return kNoLaterFill;
  int ink = 0;
  for (int y = 0; y < b.Height; ++y)
    for (int x = 0; x < b.Width; ++x) ink += !InMarker(x, y) && b.At(x, y) != kScreenWhite;
  if (ink < k.minInk) return kTooLittleInk;
  int largest = 0, lx = 0, ly = 0;
  for (int y = 0; y < a.Height; ++y)
    for (int x = 0; x < a.Width; ++x)
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(Channel(a.At(x, y), shift) - Channel(b.At(x, y), shift));
        if (d > largest) largest = d, lx = x, ly = y;
      }
  if (largest > kTolerance) {
    fprintf(stderr, "%s, %s: largest difference %d at X pixel (%d, %d): %06x drawn far, %06x cut by hand\n",
            k.name.c_str(), paint, largest, lx, ly, a.At(lx, ly), b.At(lx, ly));
    return kDiffers;
  }
  if (k.hole > 0) {
    double area = 0; // in X pixels, from the green channel: white counts 1, black and the marker 0
    for (int y = 0; y < a.Height; ++y)
      for (int x = 0; x < a.Width; ++x) area += Channel(a.At(x, y), 8) / 255.0;
    const double want = k.hole * PixelsPerUnit() * PixelsPerUnit();
    if (std::fabs(area - want) > 0.02 * want) {
      fprintf(stderr, "%s, %s: hole of %.1f X pixels, %.1f wanted\n", k.name.c_str(), paint, area, want);
      return kWrongHole;
    }
  }
  return 0;
}

// The case painted over both windows, then over the part of them from
// (13, 9) to their bottom right corner, which the toolkit paints on a
// surface of that part's size placed by its device offset.
int RunCase(const void *arg) {
  const WindowCase &k = *static_cast<const WindowCase *>(arg);
  EnsureVornInit();
  HostWindow far, cut;
  Painted farPaint, cutPaint;
  far.OnPaint = [&](TVornContext c, const TRectF *, int32_t) { PaintWith(c, k.far, &farPaint); };
  cut.OnPaint = [&](TVornContext c, const TRectF *, int32_t) { PaintWith(c, k.cut, &cutPaint); };
  far.Create(20, 20, kSize, kSize, TVornBorderStyle_None);
  cut.Create(300, 20, kSize, kSize, TVornBorderStyle_None);
  if (!far.ShowAndSettle() || !cut.ShowAndSettle()) return kNotPainted;
  const struct {
    const char *name;
    TRectF area;
  } paints[] = {{"the whole window painted", {0, 0, kSize, kSize}}, {"a part painted", {13, 9, kSize, kSize}}};
  for (const auto &p : paints) {
    if (!far.InvalidateAndWait(p.area) || !cut.InvalidateAndWait(p.area)) return kNotPainted;
    if (const int answer = Check(k, p.name, far, cut, farPaint, cutPaint)) return answer;
  }
  return 0;
}

TEST(FarPaint, WhatLiesOnTheWindowIsWhatTheCutDrawingShows) {
  for (const WindowCase &k : Cases()) EXPECT_EQ(InChild(RunCase, &k, kAnswers, 60), "ok") << k.name;
}

} // namespace
