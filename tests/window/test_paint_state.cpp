// The paint state published around the host's paint callback and the
// menu-bar height in geometry and paint, read inside the library.
#include <cmath>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "window/geometry-private.h"
#include "window/host-window.h"
#include "window/paint-state-private.h"
#include "window/window-private.h"

using namespace vorn_test;

namespace {

// One paint as the callback saw it: the context it was handed and a copy of the published state.
// The copy is needed because the global is back to its idle values by the time a test looks.
struct Seen {
  TVornContext ctx = nullptr;
  vorn::PaintStateVars state;
};

class PaintState : public testing::Test {
protected:
  void SetUp() override {
    w_.OnPaint = [this](TVornContext ctx, const TRectF *, int32_t) { seen_.push_back({ctx, vorn::PaintState}); };
    w_.Create(30, 30, 300, 200);
    ASSERT_TRUE(w_.ShowAndSettle());
    w_.Paints.clear();
    seen_.clear();
  }
  // Waits until the callback has run again, or answers false after the timeout. A test must assert
  // the result before it touches seen_.back(), which needs an entry.
  bool Repaint(TRectF r = {0, 0, 300, 200}) {
    size_t before = seen_.size();
    VornInvalidateRect(w_.Handle, r);
    return PumpUntil([&] { return seen_.size() > before; }, 3000);
  }
  // A stand-in menu bar of a fixed height, packed where menu bars go.
  GtkWidget *AddBar(int height) {
    GtkWidget *bar = gtk_event_box_new();
    gtk_widget_set_size_request(bar, -1, height);
    gtk_box_pack_start(GTK_BOX(w_.Handle->Box), bar, FALSE, FALSE, 0);
    gtk_widget_show(bar);
    vorn::SetMenuBar(w_.Handle, bar);
    // The allocation arrives with a later layout pass, so the height is polled. The extra pumping
    // lets the paints this causes run before the test goes on.
    PumpUntil([&] { return gtk_widget_get_allocated_height(bar) == height; });
    PumpFor(200);
    return bar;
  }
  // The idle values between paints: no contexts, no offset, and a scale of 1 rather than 0.
  static void ExpectAfterPaintValues() {
    EXPECT_EQ(vorn::PaintState.PaintContext, nullptr);
    EXPECT_EQ(vorn::PaintState.PaintOffsetY, 0);
    EXPECT_EQ(vorn::PaintState.ScaleContext, nullptr);
    EXPECT_EQ(vorn::PaintState.PaintScale, 1.0f);
  }
  HostWindow w_;
  std::vector<Seen> seen_;
};

TEST_F(PaintState, PublishedOnlyDuringTheCallback) {
  ASSERT_TRUE(Repaint());
  // The reference holds only while no events are pumped, as another paint may grow the vector and
  // move its elements.
  const Seen &s = seen_.back();
  const float rs = EnvResolutionScale();
  EXPECT_EQ(s.state.PaintContext, nullptr) << "no menu bar, no offset";
  EXPECT_EQ(s.state.PaintOffsetY, 0);
  if (rs != 1.0f) {
    EXPECT_EQ(s.state.ScaleContext, s.ctx);
    EXPECT_EQ(s.state.PaintScale, rs);
  } else {
    EXPECT_EQ(s.state.ScaleContext, nullptr);
  }
  ExpectAfterPaintValues();
}

TEST_F(PaintState, ResolutionScalesWithinATenThousandthOfOneCountAsOne) {
  // The test overwrites the window's own scale and puts it back at the end. 1.00005 is off by half
  // the tolerance and must publish no scale context; 1.001 is off by ten times as much and must be
  // published unchanged.
  const float saved = w_.Handle->ResolutionScale;
  w_.Handle->ResolutionScale = 1.00005f;
  ASSERT_TRUE(Repaint());
  EXPECT_EQ(seen_.back().state.ScaleContext, nullptr);
  w_.Handle->ResolutionScale = 1.001f;
  ASSERT_TRUE(Repaint());
  EXPECT_EQ(seen_.back().state.ScaleContext, seen_.back().ctx);
  EXPECT_EQ(seen_.back().state.PaintScale, 1.001f);
  w_.Handle->ResolutionScale = saved;
  ExpectAfterPaintValues();
}

TEST_F(PaintState, MenuBarOffsetsPaintsAndConversionsButNotTheRectangles) {
  AddBar(24);
  EXPECT_EQ(vorn::MenuBarHeight(w_.Handle), 24);
  w_.Paints.clear();
  ASSERT_TRUE(Repaint({10, 10, 20, 20}));
  const Seen &s = seen_.back();
  EXPECT_EQ(s.state.PaintContext, s.ctx);
  EXPECT_EQ(s.state.PaintOffsetY, 24);
  ASSERT_EQ(w_.Paints.back().Rects.size(), 1u);
  EXPECT_EQ(RectText(w_.Paints.back().Rects[0]), RectText({10, 10, 20, 20}));
  ExpectAfterPaintValues();

  const TRectF b = w_.Handle->Bounds;
  const float rs = EnvResolutionScale();
  TPointF p = VornClientToScreen(w_.Handle, {0, 0});
  EXPECT_EQ(p.X, b.Left);
  // The bar's 24 is added as it stands, not divided by the resolution scale; at 1.5 it is still
  // 24, not 16.
  EXPECT_EQ(p.Y, b.Top + 24);
  p = VornScreenToClient(w_.Handle, p);
  EXPECT_EQ(p.X, 0);
  EXPECT_EQ(p.Y, 0);

  // The bar's height is subtracted from the client height in device pixels.
  TPointF size{};
  VornGetClientSize(w_.Handle, &size);
  const int dh = gdk_window_get_height(w_.NativeGdk());
  // Scaling and rounding up come before the subtraction: 301 device pixels at 1.5 give 201, less
  // 24 is 177.
  EXPECT_FLOAT_EQ(size.Y, std::ceil(dh / rs) - 24);

  // The next configure event sizes the client widget below the bar.
  VornSetClientSize(w_.Handle, {250, 180});
  // 250 units at 1.5 are 375 device pixels; adding 0.5 before the cast rounds to the nearest.
  ASSERT_TRUE(PumpUntil([&] { return gdk_window_get_width(w_.NativeGdk()) == static_cast<int>(250 * rs + 0.5f); }));
  PumpFor(200);
  int cw = 0, ch = 0;
  gtk_widget_get_size_request(w_.ClientWidget(), &cw, &ch);
  EXPECT_EQ(ch, gdk_window_get_height(w_.NativeGdk()) - 24);
}

// GTK also reports a height of 1 for a widget it has not allocated yet, so that value cannot prove
// a visible bar.
TEST_F(PaintState, BarsBelowTwoPixelsCountAsNone) {
  AddBar(1);
  EXPECT_EQ(vorn::MenuBarHeight(w_.Handle), 0);
  ASSERT_TRUE(Repaint());
  EXPECT_EQ(seen_.back().state.PaintContext, nullptr);
  EXPECT_EQ(seen_.back().state.PaintOffsetY, 0);
  TPointF p = VornClientToScreen(w_.Handle, {0, 0});
  EXPECT_EQ(p.Y, w_.Handle->Bounds.Top);
}

} // namespace
