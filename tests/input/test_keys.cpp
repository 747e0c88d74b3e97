// Keys typed through the X server into a focused window, as the host's Key
// callback receives them.
#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "input/host-window.h"
#include "support/harness.h"

using namespace input_test;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

class Keys : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(win.Handle, nullptr);
    ASSERT_TRUE(win.ShowAndWait());
    int x, y;
    win.ClientToRoot(20, 20, x, y);
    in.MoveTo(x, y);
    in.Click(1); // the press gives the client widget the keyboard focus
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_has_focus(win.Client()) != FALSE; }));
    PumpFor(50);
    win.Keys.clear();
  }

  // Types a key, Shift held when asked, and answers the calls it gave.
  std::vector<KeyCall> Type(KeySym sym, KeySym modifier = NoSymbol) {
    win.Keys.clear();
    if (modifier != NoSymbol) in.Key(modifier, true);
    in.Tap(sym);
    if (modifier != NoSymbol) in.Key(modifier, false);
    // The end of the sequence is the release of the modifier, or the tap's
    // release: wait until the key's own release came, then a little more.
    PumpUntil([&] {
      for (const KeyCall &k : win.Keys)
        if (k.Kind == TVornKeyKind_Up) return true;
      return false;
    }, 2000);
    PumpFor(100);
    return win.Keys;
  }

  HostWindow win;
  FakeInput in;
};

constexpr TVornKeyKind D = TVornKeyKind_Down;
constexpr TVornKeyKind U = TVornKeyKind_Up;

TEST_F(Keys, VirtualKeysAreReportedByKeyAlone) {
  struct Case {
    KeySym sym;
    uint16_t vk;
  };
  const Case cases[] = {{XK_Left, 37}, {XK_Return, 13}, {XK_Escape, 27},
                        {XK_Tab, 9},   {XK_F5, 116},    {XK_Delete, 46}};
  for (const Case &c : cases) {
    SCOPED_TRACE(XKeysymToString(c.sym));
    const std::vector<KeyCall> got = Type(c.sym);
    const std::vector<KeyCall> want = {{D, c.vk, 0, 0}, {U, c.vk, 0, 0}};
    EXPECT_EQ(got, want);
  }
}

TEST_F(Keys, CharactersAreReportedByTextOnPressAndRelease) {
  EXPECT_EQ(Type(XK_a), (std::vector<KeyCall>{{D, 0, u'a', 0}, {U, 0, u'a', 0}}));
  EXPECT_EQ(Type(XK_a, XK_Shift_L), (std::vector<KeyCall>{{D, 0, u'A', 1}, {U, 0, u'A', 1}}));
  EXPECT_EQ(Type(XK_5), (std::vector<KeyCall>{{D, 0, u'5', 0}, {U, 0, u'5', 0}}));
  EXPECT_EQ(Type(XK_space), (std::vector<KeyCall>{{D, 0, u' ', 0}, {U, 0, u' ', 0}}));
}

TEST_F(Keys, ModifierKeysAloneGiveNoCall) {
  for (KeySym sym : {XK_Shift_L, XK_Control_L, XK_Alt_L}) {
    SCOPED_TRACE(XKeysymToString(sym));
    win.Keys.clear();
    in.Tap(sym);
    PumpFor(200);
    EXPECT_TRUE(win.Keys.empty());
  }
}

TEST_F(Keys, ModifiersOfAVirtualKeyAreInItsState) {
  EXPECT_EQ(Type(XK_Left, XK_Shift_L), (std::vector<KeyCall>{{D, 37, 0, 1}, {U, 37, 0, 1}}));
  EXPECT_EQ(Type(XK_Home, XK_Control_L), (std::vector<KeyCall>{{D, 36, 0, 4}, {U, 36, 0, 4}}));
}

TEST_F(Keys, CharactersOutsideTheKeyboardsLayoutArriveAsUtf16Units) {
  // Map two spare key codes to a Latin letter and to a character outside the
  // basic plane, as an input remapping tool would.
  Display *dpy = in.Dpy;
  int min_code = 0, max_code = 0;
  XDisplayKeycodes(dpy, &min_code, &max_code);
  int per = 0;
  KeySym *map = XGetKeyboardMapping(dpy, min_code, max_code - min_code + 1, &per);
  std::vector<KeyCode> spare;
  for (int code = max_code; code >= min_code && spare.size() < 2; --code) {
    bool empty = true;
    for (int i = 0; i < per; ++i)
      if (map[(code - min_code) * per + i] != NoSymbol) empty = false;
    if (empty) spare.push_back(static_cast<KeyCode>(code));
  }
  XFree(map);
  ASSERT_EQ(spare.size(), 2u);
  KeySym eacute = XK_eacute;
  KeySym grin = 0x1000000 + 0x1F600; // U+1F600 as a Unicode key symbol
  XChangeKeyboardMapping(dpy, spare[0], 1, &eacute, 1);
  XChangeKeyboardMapping(dpy, spare[1], 1, &grin, 1);
  XSync(dpy, False);
  PumpFor(300); // the toolkit reloads the keyboard map

  auto tap = [&](KeyCode code) {
    win.Keys.clear();
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XSync(dpy, False);
    PumpUntil([&] { return !win.Keys.empty() && win.Keys.back().Kind == U; }, 2000);
    PumpFor(100);
    return win.Keys;
  };
  EXPECT_EQ(tap(spare[0]), (std::vector<KeyCall>{{D, 0, u'\u00e9', 0}, {U, 0, u'\u00e9', 0}}));
  EXPECT_EQ(tap(spare[1]), (std::vector<KeyCall>{{D, 0, 0xD83D, 0},
                                                 {D, 0, 0xDE00, 0},
                                                 {U, 0, 0xD83D, 0},
                                                 {U, 0, 0xDE00, 0}}));
  KeySym none = NoSymbol;
  XChangeKeyboardMapping(dpy, spare[0], 1, &none, 1);
  XChangeKeyboardMapping(dpy, spare[1], 1, &none, 1);
  XSync(dpy, False);
}

} // namespace
