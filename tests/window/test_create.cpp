// Window creation and destruction through the exports, checked against the
// native windows the toolkit made, under a real window manager.
#include <cmath>
#include <gtest/gtest.h>

#include "support/harness.h"
#include "window/host-window.h"

using namespace vorn_test;

namespace {

// Tests mask a widget's events with this and compare with the whole value, so one missing bit
// fails while extra bits pass.
constexpr gint kInputMasks = GDK_BUTTON_PRESS_MASK | GDK_POINTER_MOTION_MASK | GDK_BUTTON_RELEASE_MASK |
                             GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK;

// The visible flag changes as soon as GTK is asked to show or hide; mapped tells that the show was
// carried through. Native() must find the window, or the GTK calls get null.
bool IsVisible(const HostWindow &w) { return gtk_widget_get_visible(w.Native()) && gtk_widget_get_mapped(w.Native()); }

} // namespace

// Runs first: no main window exists yet in this process.
TEST(WindowCreate, FirstWindowIsTheMainWindowWhateverThePopupFlag) {
  HostWindow main;
  TVornCreateStruct cs = main.Record(20, 30, 200, 120);
  // Popup is set on purpose: the toplevel type checked below shows that the flag has no effect on
  // the main window.
  cs.Popup = 1;
  ASSERT_NE(main.Create(cs), nullptr);
  GtkWidget *native = main.Native();
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(gtk_window_get_window_type(GTK_WINDOW(native)), GTK_WINDOW_TOPLEVEL);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(native)), nullptr);
  GdkPixbuf *icon = gtk_window_get_icon(GTK_WINDOW(native));
  ASSERT_NE(icon, nullptr) << "the main window carries the default icon";
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 256);
  EXPECT_EQ(gdk_pixbuf_get_height(icon), 256);

  // Both are created while the main window exists, so both must be transient for it, but only the
  // one with the flag becomes a popup.
  HostWindow popup, plain;
  TVornCreateStruct pcs = popup.Record(40, 40, 100, 60);
  pcs.Popup = 1;
  popup.Create(pcs);
  plain.Create(60, 60, 100, 60);
  EXPECT_EQ(gtk_window_get_window_type(GTK_WINDOW(popup.Native())), GTK_WINDOW_POPUP);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(popup.Native())), GTK_WINDOW(native));
  EXPECT_EQ(gtk_window_get_window_type(GTK_WINDOW(plain.Native())), GTK_WINDOW_TOPLEVEL);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(plain.Native())), GTK_WINDOW(native));
  // Only the main window gets an icon of its own.
  EXPECT_EQ(gtk_window_get_icon(GTK_WINDOW(plain.Native())), nullptr);

  // With the main window gone, the next window becomes the main window.
  main.Destroy();
  // popup and plain are still alive here, so the role depends on the main window being gone, not
  // on there being no windows at all.
  HostWindow next;
  TVornCreateStruct ncs = next.Record(10, 10, 100, 60);
  ncs.Popup = 1;
  next.Create(ncs);
  EXPECT_EQ(gtk_window_get_window_type(GTK_WINDOW(next.Native())), GTK_WINDOW_TOPLEVEL);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(next.Native())), nullptr);
  EXPECT_NE(gtk_window_get_icon(GTK_WINDOW(next.Native())), nullptr);
  // Shows that next really took over: a window created later is transient for it.
  HostWindow after;
  after.Create(10, 10, 100, 60);
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(after.Native())), GTK_WINDOW(next.Native()));
}

TEST(WindowCreate, WidgetTreeCarriesTheHandleAndTheInputMasks) {
  HostWindow w;
  w.Create(10, 10, 120, 80);
  GtkWidget *native = w.Native();
  ASSERT_NE(native, nullptr);
  GtkWidget *client = w.ClientWidget();
  ASSERT_NE(client, nullptr) << "a drawing area inside the window answers \"vorn\" with the handle";
  EXPECT_TRUE(gtk_widget_get_can_focus(client));
  EXPECT_TRUE(gtk_widget_get_can_focus(native));
  EXPECT_EQ(gtk_widget_get_events(client) & kInputMasks, kInputMasks);
  // These bits must stay off. With smooth scrolling selected, for example, GTK may deliver scroll
  // deltas in place of stepped scroll events.
  EXPECT_EQ(gtk_widget_get_events(client) & (GDK_SMOOTH_SCROLL_MASK | GDK_ENTER_NOTIFY_MASK | GDK_EXPOSURE_MASK), 0);
  EXPECT_EQ(gtk_widget_get_events(native) & kInputMasks, kInputMasks);
  int cw = 0, ch = 0;
  gtk_widget_get_size_request(client, &cw, &ch);
  const float rs = EnvResolutionScale();
  // The request is the logical size times the resolution scale, cut to an integer: at 1.5, 120 x
  // 80 becomes 180 x 120.
  EXPECT_EQ(cw, static_cast<int>(120 * rs));
  EXPECT_EQ(ch, static_cast<int>(80 * rs));
  // The accelerator group is attached to the native window.
  GSList *groups = gtk_accel_groups_from_object(G_OBJECT(native));
  EXPECT_EQ(g_slist_length(groups), 1u);
}

TEST(WindowCreate, BorderStylesAndTransparency) {
  struct Case {
    TVornBorderStyle style;
    bool transparent;
    bool resizable, decorated, rgba, app_paintable;
    bool min_is_initial; // else 100 x 50 minimum
  };
  // Transparency removes the decoration from a sizeable window but leaves it resizable, and its
  // minimum becomes the initial size. The last row uses a style value outside the named ones
  // tested here and expects the same result as Single.
  const Case cases[] = {
      {TVornBorderStyle_Sizeable, false, true, true, false, false, false},
      {TVornBorderStyle_SizeToolWin, false, true, true, false, false, false},
      {TVornBorderStyle_Sizeable, true, true, false, true, true, true},
      {TVornBorderStyle_Single, false, false, true, false, false, true},
      {TVornBorderStyle_ToolWindow, false, false, true, false, false, true},
      {TVornBorderStyle_None, false, false, false, false, false, true},
      {TVornBorderStyle_None, true, false, false, true, true, true},
      {7, false, false, true, false, false, true},
  };
  HostWindow main; // keeps the others non-main, as in an application
  main.Create(0, 0, 100, 60);
  const float rs = EnvResolutionScale();
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " transparent " << c.transparent);
    HostWindow w;
    TVornCreateStruct cs = w.Record(30, 40, 150, 90, c.style);
    cs.Transparency = c.transparent;
    w.Create(cs);
    GtkWidget *n = w.Native();
    GdkScreen *screen = gtk_window_get_screen(GTK_WINDOW(n));
    GdkVisual *rgba = gdk_screen_get_rgba_visual(screen);
    EXPECT_EQ(gtk_window_get_resizable(GTK_WINDOW(n)), c.resizable);
    EXPECT_EQ(gtk_window_get_decorated(GTK_WINDOW(n)), c.decorated);
    EXPECT_EQ(gtk_widget_get_app_paintable(n), c.app_paintable);
    // A screen may offer no RGBA visual; the visual checks are then skipped and the rest of the
    // case still runs.
    if (rgba) {
      EXPECT_EQ(gtk_widget_get_visual(n) == rgba, c.rgba);
    }
    int mw = 0, mh = 0;
    gtk_widget_get_size_request(n, &mw, &mh);
    // The initial size is scaled, so 150 x 90 gives 225 x 135 at 1.5, whereas the 100 x 50 minimum
    // is the same at every scale.
    if (c.min_is_initial) {
      EXPECT_EQ(mw, static_cast<int>(150 * rs));
      EXPECT_EQ(mh, static_cast<int>(90 * rs));
    } else {
      EXPECT_EQ(mw, 100);
      EXPECT_EQ(mh, 50);
    }
    // The table expects this window to start without the RGBA visual, so the check after the
    // signal sees a real change. Emitting the signal by hand avoids the need for a second screen.
    if (c.style == TVornBorderStyle_None && !c.transparent && rgba) {
      // An undecorated window takes the RGBA visual when its screen changes.
      g_signal_emit_by_name(n, "screen-changed", screen);
      EXPECT_EQ(gtk_widget_get_visual(n), rgba);
    }
  }
}

TEST(WindowCreate, TitlePositionAndVisibility) {
  HostWindow main;
  std::u16string title = U16("Grüße \xF0\x9F\x98\x80");
  // The fractions tell truncation from other rounding: 10.9 must give 10, not 11, and -0.5 must
  // give 0, where rounding down would give -1.
  TVornCreateStruct cs = main.Record(10.9f, -0.5f, 160, 90, TVornBorderStyle_Single);
  cs.Title = reinterpret_cast<const TVornChar *>(title.c_str());
  main.Create(cs);
  // The caller's string no longer holds the title after this, so the match below shows that the
  // library took the text during the call.
  title.assign(u"overwritten after the call");
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(main.Native())), "Grüße \xF0\x9F\x98\x80");
  int x = -1, y = -1;
  gtk_window_get_position(GTK_WINDOW(main.Native()), &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);

  HostWindow untitled;
  // Record leaves Title null, which must read back as an empty title.
  untitled.Create(0, 0, 100, 60);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(untitled.Native())), "");

  // Pumping first gives a window that wrongly shows itself the time to appear.
  PumpFor(200);
  EXPECT_FALSE(IsVisible(main)) << "a new window stays hidden until it is shown";
  VornShowWindow(main.Handle, 1);
  // Mapping completes through the event loop, so the state is polled rather than read once.
  EXPECT_TRUE(PumpUntil([&] { return IsVisible(main); }));
  VornShowWindow(main.Handle, 0);
  EXPECT_TRUE(PumpUntil([&] { return !gtk_widget_get_visible(main.Native()); }));
}

TEST(WindowCreate, TopMostWindowsStayAboveAtEveryShow) {
  HostWindow top, plain;
  TVornCreateStruct cs = top.Record(50, 50, 120, 80);
  cs.TopMost = 1;
  top.Create(cs);
  plain.Create(300, 50, 120, 80);
  auto above = [](const HostWindow &w) { return HasWmState(w.Native(), "_NET_WM_STATE_ABOVE"); };
  ASSERT_TRUE(top.ShowAndSettle());
  // Both windows have to settle before the checks, or the plain one could pass merely because the
  // window manager had not handled it yet.
  ASSERT_TRUE(plain.ShowAndSettle());
  EXPECT_TRUE(PumpUntil([&] { return above(top); }));
  EXPECT_FALSE(above(plain));
  // Window managers drop the state of a withdrawn window, so this passes only if the library asks
  // for it again on the second show.
  VornShowWindow(top.Handle, 0);
  PumpFor(200);
  VornShowWindow(top.Handle, 1);
  EXPECT_TRUE(PumpUntil([&] { return IsVisible(top) && above(top); }));
}

TEST(WindowCreate, CloseRequestOnlyAsksTheHost) {
  HostWindow w;
  w.Create(80, 80, 150, 100);
  ASSERT_TRUE(w.ShowAndSettle());
  RequestCloseThroughWindowManager(w.Native());
  ASSERT_TRUE(PumpUntil([&] { return w.Closes > 0; }));
  // A duplicate close report would arrive during this pump and raise the count above 1.
  PumpFor(300);
  EXPECT_EQ(w.Closes, 1);
  // The Close callback only counts, so a window that vanished here would have been closed by the
  // library itself.
  EXPECT_TRUE(IsVisible(w)) << "the window stays open; the host decides";
}

TEST(WindowCreate, DestroyTakesTheNativeWindowDown) {
  HostWindow w;
  w.Create(80, 80, 150, 100);
  ASSERT_TRUE(w.ShowAndSettle());
  ASSERT_NE(w.Native(), nullptr);
  TVornWindow *handle = w.Handle;
  w.Destroy();
  // Destroy has cleared Handle, and Native() compares against it. The old pointer is used only as
  // an address and is not followed.
  w.Handle = handle; // look for it once more among the toplevels
  EXPECT_EQ(w.Native(), nullptr);
  // Must be cleared again, or the destructor would destroy the same window twice.
  w.Handle = nullptr;
  VornDestroyWindow(nullptr); // ignored
}
