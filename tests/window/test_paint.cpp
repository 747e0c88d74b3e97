// Paint dispatch through the exports: invalidated areas reach the host's
// paint callback in logical units, what the host draws reaches the screen,
// and a texture rendered with OpenGL on the shared context is presented
// upright, one texture pixel per device pixel.
#include <gtest/gtest.h> // before the X headers, whose macros clash with it

#include <GL/gl.h>
#include <GL/glx.h>
#include <cairo.h>

#include "support/harness.h"
#include "window/gl-texture.h"
#include "window/host-window.h"

using namespace vorn_test;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

class Paint : public testing::Test {
protected:
  void SetUp() override {
    w_.OnPaint = FillWhite;
    w_.Create(20, 20, 300, 200);
    ASSERT_TRUE(w_.ShowAndSettle());
    w_.Paints.clear();
  }
  HostWindow w_;
};

TEST_F(Paint, InvalidatedAreasReachTheHostInLogicalUnits) {
  const bool at15 = EnvResolutionScale() == 1.5f;
  const float third4 = 2 * (1.0f / 1.5f); // two device pixels at 1.5
  struct Case {
    TRectF invalid;
    TRectF expected;    // at resolution scale 1
    TRectF expected15;  // at resolution scale 1.5
  };
  const Case cases[] = {
      {{10, 10, 20, 20}, {10, 10, 20, 20}, {10, 10, 20, 20}},
      // The origin is truncated and the size rounded up, each on its own.
      {{0.5f, 0, 1.5f, 1}, {0, 0, 1, 1}, {0, 0, third4, third4}},
      // The device area (30, 60) 90 x 45 at 1.5.
      {{20, 40, 80, 70}, {20, 40, 80, 70}, {20, 40, 80, 70}},
      // Device (150, 76) 17 x 15 at 1.5: the far edges are not widened to the
      // fractional edges of the scaled rectangle.
      {{100.2f, 50.7f, 110.9f, 60.1f}, {100, 50, 111, 60}, {100, 50.666668f, 111.33334f, 60.666668f}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(RectText(c.invalid));
    w_.Paints.clear();
    ASSERT_TRUE(w_.InvalidateAndWait(c.invalid));
    ASSERT_EQ(w_.Paints.size(), 1u);
    ASSERT_EQ(w_.Paints[0].Rects.size(), 1u);
    const TRectF want = at15 ? c.expected15 : c.expected;
    const TRectF got = w_.Paints[0].Rects[0];
    EXPECT_FLOAT_EQ(got.Left, want.Left);
    EXPECT_FLOAT_EQ(got.Top, want.Top);
    EXPECT_FLOAT_EQ(got.Right, want.Right);
    EXPECT_FLOAT_EQ(got.Bottom, want.Bottom);
  }
}

TEST_F(Paint, EmptyOrInvertedAreasQueueNothing) {
  for (TRectF r : {TRectF{10, 10, 10, 30}, TRectF{50, 50, 40, 60}, TRectF{5, 5, 6, -20}}) {
    SCOPED_TRACE(RectText(r));
    VornInvalidateRect(w_.Handle, r);
    PumpFor(250);
    EXPECT_TRUE(w_.Paints.empty());
  }
}

TEST_F(Paint, WhatTheHostDrawsReachesTheScreen) {
  w_.OnPaint = [](TVornContext ctx, const TRectF *, int32_t) {
    cairo_set_source_rgb(ctx, 1, 1, 1);
    cairo_paint(ctx);
    cairo_set_source_rgb(ctx, 1, 0, 0);
    cairo_rectangle(ctx, 10, 10, 30, 20);
    cairo_fill(ctx);
  };
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  // The host drew in the context's units; the toolkit scale maps them to
  // X pixels.
  const int s = static_cast<int>(EnvToolkitScale());
  EXPECT_EQ(w_.ClientPixel(12 * s, 12 * s), kRed);
  EXPECT_EQ(w_.ClientPixel(38 * s, 28 * s), kRed);
  EXPECT_EQ(w_.ClientPixel(5 * s, 5 * s), kWhite);
  EXPECT_EQ(w_.ClientPixel(45 * s, 12 * s), kWhite);
}

// --- The read-back of a host texture ----------------------------------------

TEST_F(Paint, TextureIsPresentedUprightOnePixelPerDevicePixel) {
  ASSERT_TRUE(SharedContext());
  const GLuint tex = RenderQuadrants(200, 100);
  ASSERT_NE(tex, 0u);

  VornFlushBuffer(w_.Handle, tex);
  PumpFor(300);
  EXPECT_TRUE(w_.Paints.empty()) << "handing a texture over queues no paint";

  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  struct Probe {
    int x, y;
    uint32_t color;
  };
  // X pixels from the client widget's corner.
  const Probe probes[] = {
      {2, 2, kBlue},     {98, 48, kBlue},   {102, 2, kYellow}, {197, 48, kYellow}, {2, 52, kRed},
      {98, 97, kRed},    {102, 52, kGreen}, {199, 99, kGreen}, {0, 0, kBlue},      {200, 99, kWhite},
      {199, 100, kWhite}, {250, 50, kWhite}, {50, 150, kWhite},
  };
  for (const Probe &p : probes) EXPECT_EQ(w_.ClientPixel(p.x, p.y), p.color) << "at " << p.x << ", " << p.y;

  // Every later paint presents it again, read back anew; a texture of a new
  // size replaces the buffer.
  const GLuint small = RenderQuadrants(40, 20);
  VornFlushBuffer(w_.Handle, small);
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  EXPECT_EQ(w_.ClientPixel(5, 5), kBlue);
  EXPECT_EQ(w_.ClientPixel(35, 5), kYellow);
  EXPECT_EQ(w_.ClientPixel(5, 15), kRed);
  EXPECT_EQ(w_.ClientPixel(39, 19), kGreen);
  EXPECT_EQ(w_.ClientPixel(40, 10), kWhite);
  EXPECT_EQ(w_.ClientPixel(150, 50), kWhite);

  VornFlushBuffer(w_.Handle, tex);
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  EXPECT_EQ(w_.ClientPixel(150, 75), kGreen);

  // Handing over 0 ends the presentation.
  VornFlushBuffer(w_.Handle, 0);
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  EXPECT_EQ(w_.ClientPixel(10, 10), kWhite);
  EXPECT_EQ(w_.ClientPixel(150, 75), kWhite);
  GLuint both[] = {tex, small};
  glDeleteTextures(2, both);
}

TEST_F(Paint, ATextureWithoutImageOrWithoutCurrentContextDrawsNothing) {
  ASSERT_TRUE(SharedContext());
  GLuint empty = 0;
  glGenTextures(1, &empty);
  VornFlushBuffer(w_.Handle, empty);
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  EXPECT_EQ(w_.ClientPixel(10, 10), kWhite);

  const GLuint tex = RenderQuadrants(200, 100);
  ASSERT_NE(tex, 0u);
  Display *dpy = glXGetCurrentDisplay();
  GLXDrawable drawable = glXGetCurrentDrawable();
  GLXContext ctx = glXGetCurrentContext();
  ASSERT_TRUE(glXMakeCurrent(dpy, None, nullptr));
  VornFlushBuffer(w_.Handle, tex);
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  EXPECT_EQ(w_.ClientPixel(10, 10), kWhite);
  EXPECT_EQ(w_.ClientPixel(150, 75), kWhite);

  // With the context current again the same texture shows.
  ASSERT_TRUE(glXMakeCurrent(dpy, drawable, ctx));
  ASSERT_TRUE(w_.InvalidateAndWait({0, 0, 300, 200}));
  EXPECT_EQ(w_.ClientPixel(10, 10), kBlue);
  VornFlushBuffer(w_.Handle, 0);
  GLuint both[] = {tex, empty};
  glDeleteTextures(2, both);
}

} // namespace
