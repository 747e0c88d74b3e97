// Pointer moves, buttons and the wheel, sent through the X server into a
// real window, as the host's Motion callback receives them. These run
// without a window manager: its click-to-focus grab can swallow the second
// click of a fast double click on a loaded machine.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

// Injects pointer input with XTest and checks the Motion calls that a real window reports for it.
// The fixture parks the pointer at client point (40, 30), keeps its screen position in x and y,
// and empties the record so that each test starts from nothing. Tests then send input, pump until
// the calls they expect have come, and compare kind, position and State, where Shift is 1, Control
// 4, the left button 8, the right 16 and a double click adds 64.
class Pointer : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(win.Handle, nullptr);
    ASSERT_TRUE(win.ShowAndWait(false));
    win.ClientToRoot(40, 30, x, y);
    in.MoveTo(x, y);
    ASSERT_TRUE(PumpUntil([&] { return !win.Motions.empty(); }));
    PumpFor(50);
    win.Motions.clear();
  }

  // The calls other than moves, after pumping until count of them came.
  std::vector<MotionCall> NonMoves(size_t count, int ms = 3000) {
    std::vector<MotionCall> out;
    PumpUntil([&] {
      // The condition runs repeatedly over the whole record, so the list is rebuilt each time to
      // avoid duplicates.
      out.clear();
      for (const MotionCall &m : win.Motions)
        if (m.Kind != TVornMotionKind_Move) out.push_back(m);
      return out.size() >= count;
    }, ms);
    return out;
  }

  HostWindow win;
  FakeInput in;
  int x = 0, y = 0;
};

TEST_F(Pointer, MoveReportsScreenPixelsAndHeldModifiers) {
  in.MoveTo(x + 7, y + 5);
  ASSERT_TRUE(PumpUntil([&] { return !win.Motions.empty(); }));
  const MotionCall m = win.Motions.back();
  EXPECT_EQ(m.Kind, TVornMotionKind_Move);
  // Positions are on the screen, not in the client area: client x is 47 here, but x + 7 is
  // reported.
  EXPECT_EQ(m.X, float(x + 7));
  EXPECT_EQ(m.Y, float(y + 5));
  EXPECT_EQ(m.State, 0);

  win.Motions.clear();
  in.Key(XK_Shift_L, true);
  in.Button(1, true);
  in.MoveTo(x + 20, y + 11);
  // The button press is reported too, so the wait looks for the move to this exact X.
  ASSERT_TRUE(PumpUntil([&] {
    for (const MotionCall &c : win.Motions)
      if (c.Kind == TVornMotionKind_Move && c.X == float(x + 20)) return true;
    return false;
  }));
  // Held keys and buttons live in the X server and would leak into later tests if not released.
  in.Button(1, false);
  in.Key(XK_Shift_L, false);
  for (const MotionCall &c : win.Motions)
    if (c.Kind == TVornMotionKind_Move && c.X == float(x + 20)) {
      EXPECT_EQ(c.Y, float(y + 11));
      EXPECT_EQ(c.State, 1 | 8) << "Shift and the left button are held";
    }
  PumpFor(100);
}

TEST_F(Pointer, ButtonsGiveTheirBitsOnPressAndRelease) {
  struct Case {
    unsigned button;
    int32_t bit;
  };
  // The middle button has no bit of its own, so its calls come with State 0.
  const Case cases[] = {{1, 8}, {3, 16}, {2, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.button);
    win.Motions.clear();
    in.Click(c.button);
    const std::vector<MotionCall> got = NonMoves(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Kind, TVornMotionKind_Down);
    EXPECT_EQ(got[0].State, c.bit);
    EXPECT_EQ(got[0].X, float(x));
    EXPECT_EQ(got[0].Y, float(y));
    EXPECT_EQ(got[1].Kind, TVornMotionKind_Up);
    // The release still carries the bit of the button that is going up.
    EXPECT_EQ(got[1].State, c.bit);
    PumpFor(600); // beyond the double-click time
  }
}

TEST_F(Pointer, ControlClickCarriesTheControlBit) {
  in.Key(XK_Control_L, true);
  in.Click(1);
  // Control may go up before anything is pumped, since the server fixes each event's modifiers
  // when it creates the event.
  in.Key(XK_Control_L, false);
  const std::vector<MotionCall> got = NonMoves(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].State, 4 | 8);
  EXPECT_EQ(got[1].State, 4 | 8);
}

TEST_F(Pointer, DoubleClickGivesAnExtraDownWithTheDoubleBit) {
  win.Motions.clear();
  // No pumping between the clicks, so both fall within the double-click time.
  in.Click(1);
  in.Click(1);
  const std::vector<MotionCall> got = NonMoves(5);
  ASSERT_EQ(got.size(), 5u);
  const TVornMotionKind kinds[] = {TVornMotionKind_Down, TVornMotionKind_Up, TVornMotionKind_Down,
                                   TVornMotionKind_Down, TVornMotionKind_Up};
  // The second press is reported as a plain Down with 8, then again as the extra Down with 8 + 64
  // = 72.
  const int32_t states[] = {8, 8, 8, 72, 8};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(got[i].Kind, kinds[i]) << i;
    EXPECT_EQ(got[i].State, states[i]) << i;
  }
}

TEST_F(Pointer, WheelNotchesArePlusOrMinus120AndHorizontalOnesAreDropped) {
  in.Click(4); // up
  std::vector<MotionCall> got = NonMoves(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Kind, TVornMotionKind_Scroll);
  // For a Scroll call X and Y hold the wheel distance, not a position.
  EXPECT_EQ(got[0].X, 0.0f);
  EXPECT_EQ(got[0].Y, 120.0f);
  EXPECT_EQ(got[0].State, 0);

  win.Motions.clear();
  in.Click(6); // left
  in.Click(7); // right
  // Events keep their order, so once this notch is reported the two horizontal ones have already
  // been handled.
  in.Click(5); // down: the horizontal ones came before it
  got = NonMoves(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].Kind, TVornMotionKind_Scroll);
  EXPECT_EQ(got[0].X, 0.0f);
  EXPECT_EQ(got[0].Y, -120.0f);
  PumpFor(100);
  // With no time to wait, this counts what is already recorded and catches a late extra call.
  EXPECT_EQ(NonMoves(1, 0).size(), 1u);
}

} // namespace
