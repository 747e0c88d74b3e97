// Pointer shapes, as the X server reports the cursor over the window.
#include <gtest/gtest.h>

#include <X11/extensions/Xfixes.h>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

// Reads the displayed cursor image from the X server through XFixes and compares such images to
// learn what VornSetCursor did. The fixture moves the pointer into a shown window, waits for the
// Motion report and keeps the image seen then as the standard shape. Tests relate shapes to each
// other, so no cursor theme's pixels are written down here.
struct Shape {
  int Width = 0, Height = 0, HotX = 0, HotY = 0;
  std::vector<unsigned long> Pixels;
  bool operator==(const Shape &o) const {
    return Width == o.Width && Height == o.Height && HotX == o.HotX && HotY == o.HotY && Pixels == o.Pixels;
  }
  // The top byte of each 32-bit pixel is its alpha. A shape without pixels counts as invisible
  // too.
  bool Invisible() const {
    for (unsigned long p : Pixels)
      if ((p >> 24) & 0xFF) return false;
    return true;
  }
};

// Gives an empty shape when the server returns no image; otherwise the pixels are copied before
// the image is freed.
Shape Current(Display *dpy) {
  Shape s;
  XFixesCursorImage *image = XFixesGetCursorImage(dpy);
  if (!image) return s;
  s.Width = image->width;
  s.Height = image->height;
  s.HotX = image->xhot;
  s.HotY = image->yhot;
  s.Pixels.assign(image->pixels, image->pixels + size_t(image->width) * image->height);
  XFree(image);
  return s;
}

class Cursor : public ::testing::Test {
protected:
  void SetUp() override {
    int ev = 0, err = 0;
    ASSERT_TRUE(XFixesQueryExtension(in.Dpy, &ev, &err));
    ASSERT_TRUE(win.ShowAndWait());
    int x, y;
    win.ClientToRoot(60, 40, x, y);
    in.MoveTo(x, y);
    // The cursor applies to the window that motion last reached, so Set would have nothing to act
    // on before this report.
    ASSERT_TRUE(PumpUntil([&] { return !win.Motions.empty(); }));
    PumpFor(100);
    standard = Current(in.Dpy);
  }

  // Sets the code and answers the shape once it stopped changing.
  Shape Set(TCursor code) {
    const Shape before = Current(in.Dpy);
    VornSetCursor(code);
    // Current asks over the test's own connection, so a request still buffered on GDK's connection
    // would not be seen there.
    gdk_display_flush(gdk_display_get_default());
    // The result is ignored on purpose: when two codes share a shape, as -9 and -14 do, nothing
    // changes and the wait simply runs out.
    PumpUntil([&] { return !(Current(in.Dpy) == before); }, 400);
    PumpFor(30);
    return Current(in.Dpy);
  }

  FakeInput in;
  HostWindow win;
  Shape standard;
};

TEST_F(Cursor, CodesGiveTheirShapes) {
  const Shape text = Set(-4);
  EXPECT_FALSE(text == standard);
  const Shape arrow = Set(-2);
  EXPECT_FALSE(arrow == text);
  const Shape hand = Set(-21);
  EXPECT_FALSE(hand == arrow);
  EXPECT_FALSE(hand == text);
  EXPECT_EQ(Set(-4), text) << "the same code gives the same shape again";

  // Codes sharing a shape.
  const Shape sizeWE = Set(-9);
  EXPECT_FALSE(sizeWE == hand);
  EXPECT_EQ(Set(-14), sizeWE);
  const Shape sizeNS = Set(-7);
  EXPECT_FALSE(sizeNS == sizeWE);
  EXPECT_EQ(Set(-15), sizeNS);
}

TEST_F(Cursor, BlankHidesAndDefaultCodesRestore) {
  for (TCursor restore : {0, -5, 5, -6, -23, -12}) {
    SCOPED_TRACE(restore);
    const Shape blank = Set(-1);
    EXPECT_TRUE(blank.Invisible());
    // Guards the next check: if the standard shape were invisible, a cursor that stayed blank
    // would pass as restored.
    EXPECT_FALSE(standard.Invisible());
    EXPECT_EQ(Set(restore), standard);
  }
}

TEST_F(Cursor, NothingHappensOnceThePointerWindowIsGone) {
  Set(-4);
  win.Destroy();
  VornSetCursor(-1); // no window to act on
  PumpFor(100);
  // The blank code set after the destruction must not have reached the pointer.
  EXPECT_FALSE(Current(in.Dpy).Invisible());
  // A new window takes the cursor only once motion reaches it.
  HostWindow other;
  ASSERT_TRUE(other.ShowAndWait());
  int x, y;
  other.ClientToRoot(30, 30, x, y);
  in.MoveTo(x, y);
  ASSERT_TRUE(PumpUntil([&] { return !other.Motions.empty(); }));
  EXPECT_TRUE(Set(-1).Invisible());
  Set(0);
}

} // namespace
