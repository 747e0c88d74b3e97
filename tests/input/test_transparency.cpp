// A window with per-pixel transparency drops pointer and wheel input over
// its fully transparent pixels and delivers it over painted ones, and the
// host finds the client point it was given where the X server has the
// window.
#include <gtest/gtest.h>
#include <memory>

#include "input/host-window.h"
#include "support/harness.h"
#include "window/x-server.h"


using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

// The 200 px width puts the edge between the halves at x = 100, so the tests' sample points at x =
// 50 and x = 150 sit in the middle of each half, and an offset of 3 px stays on the same side.
HostWindow::Options HalfPainted() {
  HostWindow::Options o;
  o.Transparency = true;
  o.PaintHalf = true; // left half opaque, right half transparent
  o.Width = 200;
  o.Height = 100;
  return o;
}

TEST(Transparency, InputOverTransparentPixelsIsDropped) {
  HostWindow win(HalfPainted());
  ASSERT_TRUE(win.ShowAndWait());
  FakeInput in;
  int ox, oy, tx, ty;
  win.ClientToRoot(50, 50, ox, oy);  // opaque
  win.ClientToRoot(150, 50, tx, ty); // transparent

  struct Step {
    const char *what;
    int x, y;
    bool delivered;
  };
  const Step steps[] = {{"opaque", ox, oy, true},
                        {"transparent", tx, ty, false},
                        {"opaque again", ox + 3, oy + 2, true},
                        {"transparent again", tx + 3, ty + 2, false}};
  for (const Step &s : steps) {
    SCOPED_TRACE(s.what);
    // Starting from an empty list lets the checks below index this step's calls from 0.
    win.Motions.clear();
    in.MoveTo(s.x, s.y);
    // The move is handled before the buttons are pressed, so it arrives as the first call.
    PumpFor(150);
    in.Click(1);
    // Button 4 is X11's wheel-up button, so this click is expected as one scroll of 120 and not as
    // another down and up.
    in.Click(4);
    if (s.delivered) {
      ASSERT_TRUE(PumpUntil([&] { return win.Motions.size() >= 4; }));
      EXPECT_EQ(win.Motions[0].Kind, TVornMotionKind_Move);
      // The expected value is the root coordinate given to MoveTo, not the client's 50 or 53.
      EXPECT_EQ(win.Motions[0].X, float(s.x));
      EXPECT_EQ(win.Motions[1].Kind, TVornMotionKind_Down);
      EXPECT_EQ(win.Motions[2].Kind, TVornMotionKind_Up);
      EXPECT_EQ(win.Motions[3].Kind, TVornMotionKind_Scroll);
      EXPECT_EQ(win.Motions[3].Y, 120.0f);
    } else {
      // A missing call cannot be waited for, so a fixed 300 ms gives a wrong one time to show up.
      PumpFor(300);
      EXPECT_TRUE(win.Motions.empty()) << win.Motions.size() << " calls";
    }
    PumpFor(500); // no double clicks between steps
  }
}

TEST(Transparency, OpaqueWindowsDeliverEverywhere) {
  HostWindow::Options o = HalfPainted();
  // With transparency off, the point that was dropped above must now get through.
  o.Transparency = false;
  HostWindow win(o);
  ASSERT_TRUE(win.ShowAndWait());
  FakeInput in;
  int tx, ty;
  win.ClientToRoot(150, 50, tx, ty);
  in.MoveTo(tx, ty);
  ASSERT_TRUE(PumpUntil([&] { return !win.Motions.empty(); }));
  EXPECT_EQ(win.Motions.back().X, float(tx));
}

// An undecorated window is the one a window manager may lose the place of
// while it frames it (openbox), most often but not always: each role is
// tried a few times.
TEST(Transparency, ClickOnAPaintedPixelConvertsToTheClientPointClicked) {
  vorn_test::XServer x;
  ASSERT_NE(x.Get(), nullptr);
  FakeInput in;
  for (bool later : {false, true})
    for (int round = 1; round <= 3; round++) {
      SCOPED_TRACE(testing::Message() << (later ? "later" : "main") << " window, round " << round);
      std::unique_ptr<HostWindow> main;
      if (later) {
        main = std::make_unique<HostWindow>();
        ASSERT_TRUE(main->ShowAndWait(false));
      }
      HostWindow::Options o = HalfPainted();
      o.Left = 200;
      o.Top = 200;
      HostWindow win(o);
      ASSERT_TRUE(win.ShowAndWait(false));
      const Window xid = win.Xid();
      ASSERT_TRUE(x.SettleAt(xid, 200, 200, [&] { return win.BoundsChanges; }))
          << "the X server has the window at (" << x.Of(xid).X << ", " << x.Of(xid).Y << ")";
      const vorn_test::ServerGeometry g = x.Of(xid);
      const int sx = g.X + 50, sy = g.Y + 30; // opaque
      win.Motions.clear();
      in.MoveTo(sx, sy);
      in.Click(1);
      ASSERT_TRUE(PumpUntil([&] { return win.FirstDown() != nullptr; }));
      const MotionCall &down = *win.FirstDown();
      EXPECT_EQ(down.X, float(sx)) << "screen pixels";
      EXPECT_EQ(down.Y, float(sy));
      const TPointF c = VornScreenToClient(win.Handle, {down.X, down.Y});
      EXPECT_EQ(c.X, 50) << "VornScreenToClient";
      EXPECT_EQ(c.Y, 30);
    }
}

} // namespace
