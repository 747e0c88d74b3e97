// Undecorated windows (BorderStyle None, or Transparency) are reported where
// the X server has them:
//   Place.*   as main windows and as later ones, once shown and after the
//             host moves them, under a window manager that frames windows as
//             it maps them (openbox) and under mutter. Whether the toolkit
//             itself gets the place right under openbox is a race, lost in
//             most runs but not all, so every case is shown a few times;
//   Framed.*  on a server without a window manager, where the test frames
//             the window itself in openbox's order, so the race is lost
//             every time.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "window/host-window.h"
#include "window/x-server.h"

// Xlib's macros (None, Bool, Status) after the test framework's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

using namespace vorn_test;

namespace {

struct Kind {
  const char *Name;
  TVornBorderStyle Style;
  bool Transparency;
};

const Kind Kinds[] = {{"borderless", TVornBorderStyle_None, false},
                      {"transparent", TVornBorderStyle_Sizeable, true}};

constexpr int Rounds = 3;
constexpr float Width = 240, Height = 160;

std::string PointText(TPointF p) { return RectText({p.X, p.Y, p.X, p.Y}); }

// X pixels per toolkit unit (GDK_SCALE): the library's positions are in the
// toolkit's units, the X server's in its pixels.
int ToolkitScale() { return static_cast<int>(EnvToolkitScale()); }

TRectF InToolkitUnits(const TRectF &r) {
  const float s = EnvToolkitScale();
  return {r.Left / s, r.Top / s, r.Right / s, r.Bottom / s};
}

TVornCreateStruct RecordOf(HostWindow &w, const Kind &kind, float left, float top) {
  TVornCreateStruct cs = w.Record(left, top, Width, Height, kind.Style);
  cs.Transparency = kind.Transparency;
  return cs;
}

// Once the window has settled where the X server should have it (want, in
// the toolkit's units), everything the host can read about its place says
// what the X server says. reports() counts the host's BoundsChanged calls
// (and may do work of its own while the loop runs).
void ExpectReportedWhereTheServerHasIt(const XServer &x, HostWindow &w, const TRectF &want,
                                       const std::function<size_t()> &reports) {
  const unsigned long xid = XidOf(w);
  const bool settled =
      x.SettleAt(xid, static_cast<int>(want.Left) * ToolkitScale(), static_cast<int>(want.Top) * ToolkitScale(), reports);
  const TRectF server = InToolkitUnits(RectOf(x.Of(xid)));
  ASSERT_TRUE(settled) << "the X server has " << RectText(server) << ", managed " << x.Managed(xid);
  EXPECT_EQ(RectText(server), RectText(want)) << "the X server";
  EXPECT_EQ(RectText(WindowRect(w)), RectText(server)) << "VornGetWindowRect";
  ASSERT_FALSE(w.BoundsReports.empty());
  EXPECT_EQ(RectText(w.BoundsReports.back()), RectText(server)) << "the last BoundsChanged";
  const TPointF corner{server.Left, server.Top};
  EXPECT_EQ(PointText(VornClientToScreen(w.Handle, {0, 0})), PointText(corner)) << "VornClientToScreen";
  EXPECT_EQ(PointText(VornScreenToClient(w.Handle, {corner.X + 5, corner.Y + 7})), PointText({5, 7}))
      << "VornScreenToClient";
}

// A move with a new size (larger: a transparent sizeable window keeps its
// first size as its minimum).
TRectF MovedFrom(float left, float top) { return {left + 130, top + 60, left + 130 + 260, top + 60 + 180}; }

class Place : public testing::Test {
protected:
  void SetUp() override {
    EnsureVornInit();
    ASSERT_NE(x_.Get(), nullptr);
  }

  // Shows the window at (left, top), then moves and resizes it.
  void ShowAndMove(const Kind &kind, float left, float top) {
    HostWindow w;
    w.Create(RecordOf(w, kind, left, top));
    auto reports = [&] { return w.BoundsReports.size(); };
    VornShowWindow(w.Handle, 1);
    // The loop runs before the test asks the X server anything, as a host's
    // does: a round trip of the test's own would keep the library from the
    // loop while the window manager frames the window, and so hide what the
    // toolkit does then.
    ASSERT_TRUE(PumpUntil([&] { return reports() > 0; })) << "no configure event";
    ExpectReportedWhereTheServerHasIt(x_, w, {left, top, left + Width, top + Height}, reports);
    const TRectF moved = MovedFrom(left, top);
    VornSetWindowRect(w.Handle, moved);
    ExpectReportedWhereTheServerHasIt(x_, w, moved, reports);
  }

  XServer x_;
};

TEST_F(Place, UndecoratedMainWindowIsReportedWhereTheXServerHasIt) {
  for (int round = 0; round < Rounds; round++)
    for (const Kind &kind : Kinds) {
      SCOPED_TRACE(testing::Message() << kind.Name << " main window, round " << round + 1);
      ShowAndMove(kind, 200, 200); // no other window: this one is the main window
    }
}

TEST_F(Place, UndecoratedLaterWindowIsReportedWhereTheXServerHasIt) {
  HostWindow main;
  main.Create(20, 20, 300, 200);
  ASSERT_TRUE(main.ShowAndSettle());
  for (int round = 0; round < Rounds; round++)
    for (const Kind &kind : Kinds) {
      SCOPED_TRACE(testing::Message() << kind.Name << " later window, round " << round + 1);
      ShowAndMove(kind, 200, 200);
    }
}

// The part of a reparenting window manager that loses the toolkit the place,
// played on the test's own connection in a fixed order. It answers a
// window's configure requests and, when the window asks to be mapped, puts
// it into a frame that still lies at the root's corner and maps both; the
// test lets the library handle its events, and only then is the frame moved
// to the window's place, telling the window nothing, since for the window
// nothing moved (openbox does just this). Later requests move and size the
// frame with the window, followed by the synthetic ConfigureNotify of
// ICCCM 4.1.5 that gives the window its place on the root.
class FramingManager {
public:
  explicit FramingManager(Display *dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {}
  ~FramingManager() {
    if (frame_) XDestroyWindow(dpy_, frame_);
    XSelectInput(dpy_, root_, NoEventMask);
    XSync(dpy_, False);
  }

  // Takes the root's substructure redirection: false when another window
  // manager holds it.
  bool Start() {
    Refused = false;
    XErrorHandler previous = XSetErrorHandler(NoteRefusal);
    XSelectInput(dpy_, root_, SubstructureRedirectMask);
    XSync(dpy_, False);
    XSetErrorHandler(previous);
    return !Refused;
  }

  // Answers the requests that have come in; true once the window is framed.
  bool Handle(Window client) {
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == ConfigureRequest && e.xconfigurerequest.window == client)
        Configure(e.xconfigurerequest);
      else if (e.type == MapRequest && e.xmaprequest.window == client)
        Frame(client);
    }
    return frame_ != 0;
  }

  void MoveFrame(int x, int y) {
    XMoveWindow(dpy_, frame_, x, y);
    XSync(dpy_, False);
  }

private:
  static bool Refused;
  static int NoteRefusal(Display *, XErrorEvent *) {
    Refused = true;
    return 0;
  }

  void Configure(const XConfigureRequestEvent &r) {
    if (!frame_) { // not framed yet: as asked
      XWindowChanges c{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      XConfigureWindow(dpy_, r.window, static_cast<unsigned>(r.value_mask), &c);
      XSync(dpy_, False);
      return;
    }
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, r.window, &a);
    int fx = 0, fy = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, frame_, root_, 0, 0, &fx, &fy, &child);
    const int x = r.value_mask & CWX ? r.x : fx, y = r.value_mask & CWY ? r.y : fy;
    const int w = r.value_mask & CWWidth ? r.width : a.width, h = r.value_mask & CWHeight ? r.height : a.height;
    XMoveResizeWindow(dpy_, frame_, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XResizeWindow(dpy_, r.window, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XEvent n{};
    n.xconfigure.type = ConfigureNotify;
    n.xconfigure.event = r.window;
    n.xconfigure.window = r.window;
    n.xconfigure.x = x;
    n.xconfigure.y = y;
    n.xconfigure.width = w;
    n.xconfigure.height = h;
    XSendEvent(dpy_, r.window, False, StructureNotifyMask, &n);
    XSync(dpy_, False);
  }

  void Frame(Window client) {
    XWindowAttributes a{};
    XGetWindowAttributes(dpy_, client, &a);
    frame_ = XCreateSimpleWindow(dpy_, root_, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                                 0, 0, 0);
    XSelectInput(dpy_, frame_, SubstructureRedirectMask); // the window's requests come here
    XReparentWindow(dpy_, client, frame_, 0, 0);
    const Atom wm_state = XInternAtom(dpy_, "WM_STATE", False);
    const long normal[2] = {NormalState, 0};
    XChangeProperty(dpy_, client, wm_state, wm_state, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(normal), 2);
    XMapWindow(dpy_, client);
    XMapWindow(dpy_, frame_);
    XSync(dpy_, False);
  }

  Display *dpy_;
  Window root_;
  Window frame_ = 0;
};

bool FramingManager::Refused = false;

gboolean NoteMapped(bool *seen) {
  *seen = true;
  return FALSE;
}

class Framed : public testing::TestWithParam<Kind> {
protected:
  void SetUp() override {
    EnsureVornInit();
    ASSERT_NE(x_.Get(), nullptr);
  }
  XServer x_;
};

TEST_P(Framed, WindowFramedAtTheCornerAndThenMovedIsReportedWhereTheXServerHasIt) {
  FramingManager wm(x_.Get());
  ASSERT_TRUE(wm.Start()) << "run this on a server without a window manager";
  bool map_seen = false;
  HostWindow w;
  w.Create(RecordOf(w, GetParam(), 200, 200));
  VornShowWindow(w.Handle, 1);
  GdkWindow *gw = w.NativeGdk();
  const Window xid = XidOf(w);
  gdk_display_flush(gdk_window_get_display(gw));
  // The library's loop does not run until the window is in its frame, so the
  // toolkit handles the window's ConfigureNotify events only then; the frame
  // moves once it has handled them all, up to the MapNotify.
  const double end = Now() + 5;
  while (!wm.Handle(xid) && Now() < end) g_usleep(1000);
  ASSERT_TRUE(wm.Handle(xid)) << "no map request";
  g_signal_connect_swapped(w.Native(), "map-event", G_CALLBACK(NoteMapped), &map_seen);
  ASSERT_TRUE(PumpUntil([&] { return map_seen; })) << "the toolkit saw no MapNotify";
  ASSERT_FALSE(w.BoundsReports.empty()) << "nor a configure event before it";
  wm.MoveFrame(200 * ToolkitScale(), 200 * ToolkitScale());

  // The manager answers the requests that follow while the loop runs.
  auto reports = [&] {
    wm.Handle(xid);
    return w.BoundsReports.size();
  };
  ExpectReportedWhereTheServerHasIt(x_, w, {200, 200, 200 + Width, 200 + Height}, reports);
  // A real ConfigureNotify relative to the frame, then the manager's
  // synthetic one.
  const TRectF moved = MovedFrom(200, 200);
  VornSetWindowRect(w.Handle, moved);
  ExpectReportedWhereTheServerHasIt(x_, w, moved, reports);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Framed, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<Kind> &i) { return std::string(i.param.Name); });

} // namespace
