// A real menu bar in a real window under a window manager: its place in
// the window, the client size, conversions and paint offset it causes, and
// clicks, shortcuts and mnemonics given through the X server.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <cmath>
#include <cstdint>

#include "menus/menu-fixture.h"
#include "support/harness.h"
#include "window/host-window.h"

using menu_test::Children;
using menu_test::Clicks;
using menu_test::ItemRecord;
using vorn_test::PumpFor;
using vorn_test::PumpUntil;

namespace {

// Packs a small integer into the Data pointer. The tests only compare such values and never
// dereference them, so any number serves as long as it tells the items apart.
void *DataOf(intptr_t v) { return reinterpret_cast<void *>(v); }

// Modifier bits that are combined with a key code in the shortcut field of an item record:
// Ctrl+Shift+S is 0x4000 | 0x2000 | 0x53 = 0x6053.
constexpr int32_t kCtrl = 0x4000, kShift = 0x2000;
// A bar item without a menu is activated by a release that comes later
// than the toolkit's click-to-open time; a quick click only selects it.
constexpr int kHold = 700;

// The check item's state as its click callback sees it.
struct CheckProbe {
  // Must be set before the first click, because ProbeCheck reads the mark through it; SetUp fills
  // it in as soon as the item exists.
  GtkWidget *Item = nullptr;
  int Calls = 0;
  bool ActiveAtClick = false;
};
// Here Data is the address of a CheckProbe and not a number from DataOf. Nothing is appended to
// Clicks, so a click on the check item shows up only in the probe.
void ProbeCheck(void *data) {
  auto *p = static_cast<CheckProbe *>(data);
  p->Calls++;
  p->ActiveAtClick = gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(p->Item));
}

class MenuBar : public ::testing::Test {
protected:
  void SetUp() override {
    vorn_test::EnsureVornInit();
    Clicks.clear();
    // The callback is replaced before the item is built from the record further down, so the item
    // is created with ProbeCheck.
    CheckRec.Rec.OnClick = ProbeCheck;
    ASSERT_NE(Host.Create(120, 110, 320, 200), nullptr);
    ASSERT_TRUE(Host.ShowAndSettle());
    // Taken while the window has no bar yet. The tests compare later origins with this one, so the
    // measurement has to stay ahead of VornCreateMainMenu.
    NoBarOrigin = VornClientToScreen(Host.Handle, TPointF{0, 0});

    Bar = VornCreateMainMenu(Host.Handle);
    File = Add(Bar, FileRec);
    FileMenu = VornCreateMenu(Host.Handle);
    VornSetSubmenu(File, FileMenu);
    Open = Add(FileMenu, OpenRec);
    Check = Add(FileMenu, CheckRec);
    Probe.Item = Check;
    Add(FileMenu, SepRec);
    Save = Add(FileMenu, SaveRec);
    Reload = Add(FileMenu, ReloadRec);
    Help = Add(Bar, HelpRec);
    // GTK reports a height of 1 for a widget that has not been laid out, so a height of at least 2
    // means that the bar has its real allocation. The pump after it lets the layout settle before
    // BarHeight is read.
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_allocated_height(Bar) >= 2; }));
    PumpFor(300);
    BarHeight = gtk_widget_get_allocated_height(Bar);
  }
  // A menu bar still active when its window goes makes the toolkit
  // complain about a toplevel it no longer has; close it first.
  void TearDown() override {
    // GoogleTest runs TearDown even when an assertion ended SetUp early, so Bar can still be null
    // here.
    if (Bar) gtk_menu_shell_deactivate(GTK_MENU_SHELL(Bar));
    PumpFor(50);
    Host.Destroy();
  }

  // Serves the bar and the drop-down menus alike, since both are menu shells. The returned item is
  // what the tests click or inspect.
  GtkWidget *Add(GtkWidget *shell, const ItemRecord &rec) {
    GtkWidget *item = VornCreateMenuItem(rec.Get());
    VornMenuAddItem(shell, item);
    return item;
  }
  // The single child of the top-level window: a box that holds the bar and, below it, the part
  // with the client widget.
  GtkWidget *Box() const { return gtk_bin_get_child(GTK_BIN(Host.Native())); }
  // Gives the window the keyboard focus and waits until it has it.
  bool Focus() {
    gtk_window_present(GTK_WINDOW(Host.Native()));
    return PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(Host.Native())); }, 3000);
  }
  // Waits for at least n reports since Clicks was last cleared. It does not notice extra ones, so
  // tests that care about the exact number compare the whole vector afterwards.
  bool WaitClicks(size_t n) { return PumpUntil([&] { return Clicks.size() >= n; }, 3000); }
  // An item in a drop-down menu is mapped only while that menu is open, so this tells when a menu
  // has popped up. The extra 200 ms let the menu settle before the next click or key; the result
  // is the one from before that pause.
  bool WaitMapped(GtkWidget *w) {
    bool ok = PumpUntil([&] { return gtk_widget_get_mapped(w); }, 3000);
    PumpFor(200);
    return ok;
  }

  vorn_test::HostWindow Host;
  TPointF NoBarOrigin{};
  // Its address is the Data of the check item, so it has to live as long as that item can be
  // clicked. TearDown destroys the window before the fixture's members go.
  CheckProbe Probe;
  ItemRecord FileRec{"&File", DataOf(10)};
  ItemRecord OpenRec{"&Open", DataOf(11), kCtrl | 'O'};
  // Starts out checked, so the first click turns the mark off.
  ItemRecord CheckRec{"&Wrap", &Probe, 0, true};
  ItemRecord SepRec{"-"};
  ItemRecord SaveRec{"Save &As", DataOf(13), kCtrl | kShift | 'S'};
  ItemRecord ReloadRec{"&Reload", DataOf(14), 116 /* F5 */};
  ItemRecord HelpRec{"&Help", DataOf(15)};
  GtkWidget *Bar = nullptr, *File = nullptr, *FileMenu = nullptr, *Open = nullptr, *Check = nullptr,
            *Save = nullptr, *Reload = nullptr, *Help = nullptr;
  int BarHeight = 0;
  menu_test::Input In;
};

TEST_F(MenuBar, SitsAtTheTopOfTheWindow) {
  ASSERT_TRUE(GTK_IS_MENU_BAR(Bar));
  EXPECT_TRUE(gtk_widget_get_visible(Bar));
  ASSERT_TRUE(GTK_IS_BOX(Box()));
  EXPECT_EQ(gtk_widget_get_parent(Bar), Box());
  std::vector<GtkWidget *> kids = Children(Box());
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0], Bar);
  int x = -1, y = -1;
  ASSERT_TRUE(gtk_widget_translate_coordinates(Bar, Host.Native(), 0, 0, &x, &y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // The client widget starts right below the bar.
  ASSERT_TRUE(gtk_widget_translate_coordinates(Host.ClientWidget(), Host.Native(), 0, 0, &x, &y));
  EXPECT_EQ(y, BarHeight);
}

TEST_F(MenuBar, BarWithoutAWindowBelongsToNothing) {
  // With a null window handle the bar is created but placed nowhere; the box of the fixture's
  // window must keep its two children.
  GtkWidget *loose = VornCreateMainMenu(nullptr);
  ASSERT_TRUE(GTK_IS_MENU_BAR(loose));
  EXPECT_TRUE(gtk_widget_get_visible(loose));
  EXPECT_EQ(gtk_widget_get_parent(loose), nullptr);
  EXPECT_EQ(Children(Box()).size(), 2u);
  // No container took the bar, so its reference is still floating. Sinking it makes the test the
  // owner, which keeps the object valid through the destroy until the unref.
  g_object_ref_sink(loose);
  gtk_widget_destroy(loose);
  g_object_unref(loose);
}

TEST_F(MenuBar, ClientSizeAndConversionsExcludeTheBar) {
  const float rs = vorn_test::EnvResolutionScale();
  ASSERT_GE(BarHeight, 2);
  TPointF size{};
  VornGetClientSize(Host.Handle, &size);
  const int native_h = gdk_window_get_height(Host.NativeGdk());
  // The native height is divided by the resolution scale and rounded up, and the bar is then
  // subtracted as the toolkit reports it. With a native height of 200, a scale of 1.5 and a bar of
  // 25 this gives ceil(133.3) - 25 = 109.
  EXPECT_FLOAT_EQ(size.Y, std::ceil(native_h / rs) - BarHeight);

  TPointF origin = VornClientToScreen(Host.Handle, TPointF{0, 0});
  EXPECT_FLOAT_EQ(origin.X, NoBarOrigin.X);
  EXPECT_FLOAT_EQ(origin.Y, NoBarOrigin.Y + BarHeight);
  TPointF back = VornScreenToClient(Host.Handle, origin);
  EXPECT_FLOAT_EQ(back.X, 0);
  EXPECT_FLOAT_EQ(back.Y, 0);
  // Only with both scales at 1 do the converted coordinates and the X server's pixels share a unit
  // and can be compared directly.
  if (rs == 1.0f && vorn_test::EnvToolkitScale() == 1.0f) {
    // The converted origin is where the client widget really is.
    int cx = 0, cy = 0;
    vorn_test::ClientOriginOnScreen(Host, &cx, &cy);
    EXPECT_EQ(static_cast<int>(origin.X), cx);
    EXPECT_EQ(static_cast<int>(origin.Y), cy);
  }
}

TEST_F(MenuBar, PaintsAreShiftedBelowTheBar) {
  if (vorn_test::EnvResolutionScale() != 1.0f || vorn_test::EnvToolkitScale() != 1.0f)
    GTEST_SKIP() << "pixel positions are checked at unit scale";
  Host.OnPaint = [](TVornContext ctx, const TRectF *, int32_t) {
    // The callback sets an identity matrix itself, so the shift below the bar has to hold even for
    // a host that replaces the matrix.
    VornCanvasSetMatrix(ctx, 1, 0, 0, 1, 0, 0);
    VornCanvasSetFillColor(ctx, 0xFFFFFFFF);
    VornCanvasRect(ctx, TRectF{0, 0, 320, 200});
    VornCanvasFill(ctx, 1.0f);
    VornCanvasSetFillColor(ctx, 0xFFFF0000);
    VornCanvasRect(ctx, TRectF{0, 0, 40, 10});
    VornCanvasFill(ctx, 1.0f);
  };
  // Counted before the invalidation, so that the wait ends only with a paint made by the new
  // callback.
  size_t before = Host.Paints.size();
  VornInvalidateRect(Host.Handle, TRectF{0, 0, 320, 200});
  ASSERT_TRUE(PumpUntil([&] { return Host.Paints.size() > before; }));
  PumpFor(200);
  int cx = 0, cy = 0;
  vorn_test::ClientOriginOnScreen(Host, &cx, &cy);
  // The red band is 10 rows high. With a bar of 25 it covers rows cy + 25 to cy + 34, so the
  // samples at cy + 30 and cy + 37 hit the band and the white below it, while cy + 2 lies above
  // the band.
  EXPECT_EQ(vorn_test::ScreenPixel(cx + 5, cy + BarHeight + 5), 0xFF0000u);
  EXPECT_NE(vorn_test::ScreenPixel(cx + 5, cy + 2), 0xFF0000u);
  EXPECT_EQ(vorn_test::ScreenPixel(cx + 5, cy + BarHeight + 12), 0xFFFFFFu);
}

TEST_F(MenuBar, ANewBarReplacesTheOldOne) {
  int bar_gone = 0, menu_gone = 0, item_gone = 0;
  // The counters are connected before the replacement, since the old widgets are gone once it
  // returns. The drop-down menu and its items must go with the old bar.
  menu_test::CountDestroy(Bar, &bar_gone);
  menu_test::CountDestroy(FileMenu, &menu_gone);
  menu_test::CountDestroy(Open, &item_gone);
  GtkWidget *bar2 = VornCreateMainMenu(Host.Handle);
  // TearDown deactivates whatever Bar points to, so it must not keep the address of the destroyed
  // bar.
  Bar = bar2;
  EXPECT_EQ(bar_gone, 1);
  EXPECT_EQ(menu_gone, 1);
  EXPECT_EQ(item_gone, 1);
  std::vector<GtkWidget *> kids = Children(Box());
  ASSERT_EQ(kids.size(), 2u);
  EXPECT_EQ(kids[0], bar2);

  ItemRecord view("&View", DataOf(20));
  GtkWidget *item = VornCreateMenuItem(view.Get());
  VornMenuAddItem(bar2, item);
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_allocated_height(bar2) >= 2; }));
  PumpFor(300);
  // The window now measures the new bar.
  TPointF size{};
  VornGetClientSize(Host.Handle, &size);
  const float rs = vorn_test::EnvResolutionScale();
  EXPECT_FLOAT_EQ(size.Y, std::ceil(gdk_window_get_height(Host.NativeGdk()) / rs) -
                              gtk_widget_get_allocated_height(bar2));
  TPointF origin = VornClientToScreen(Host.Handle, TPointF{0, 0});
  EXPECT_FLOAT_EQ(origin.Y, NoBarOrigin.Y + gtk_widget_get_allocated_height(bar2));

  ASSERT_TRUE(Focus());
  In.ClickWidget(item, kHold);
  ASSERT_TRUE(WaitClicks(1));
  EXPECT_EQ(Clicks[0], DataOf(20));
}

TEST_F(MenuBar, ClicksReachTheHostWithTheItemsData) {
  ASSERT_TRUE(Focus());
  // Help has no submenu, so it needs the long press; File below opens its menu with a quick one.
  In.ClickWidget(Help, kHold);
  ASSERT_TRUE(WaitClicks(1));
  EXPECT_EQ(Clicks, std::vector<void *>{DataOf(15)});

  // Opening File reports File itself, then Open is clicked in its menu.
  In.ClickWidget(File);
  ASSERT_TRUE(WaitMapped(Open));
  In.ClickWidget(Open);
  ASSERT_TRUE(PumpUntil([&] { return Clicks.size() >= 3 && Clicks.back() == DataOf(11); }, 3000));
  EXPECT_EQ(Clicks.back(), DataOf(11));
  EXPECT_EQ(Clicks[1], DataOf(10));
}

TEST_F(MenuBar, ClickingACheckItemTogglesBeforeTheCallback) {
  ASSERT_TRUE(Focus());
  In.ClickWidget(File);
  ASSERT_TRUE(WaitMapped(Check));
  In.ClickWidget(Check);
  ASSERT_TRUE(PumpUntil([&] { return Probe.Calls == 1; }, 3000));
  // The record started checked and GTK flips the mark before the callback runs, so the callback
  // already sees it off.
  EXPECT_FALSE(Probe.ActiveAtClick);
  EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(Check)));
}

TEST_F(MenuBar, UpdatedCheckItemStillClicks) {
  ItemRecord rebuilt("&Open checked", DataOf(31), 0, true);
  // A checked record for a plain item makes the library build a new check item. Open refers to the
  // old one, so only the returned pointer may be used for the clicks.
  GtkWidget *now = VornUpdateMenuItem(Open, rebuilt.Get());
  ASSERT_NE(now, Open);
  ASSERT_TRUE(Focus());
  In.ClickWidget(File);
  ASSERT_TRUE(WaitMapped(now));
  In.ClickWidget(now);
  ASSERT_TRUE(PumpUntil([&] { return !Clicks.empty() && Clicks.back() == DataOf(31); }, 3000));
  EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(now)));
}

struct ShortcutCase {
  std::vector<KeySym> Modifiers;
  KeySym Key;
  intptr_t Data;
};

TEST_F(MenuBar, ShortcutsActivateTheirItems) {
  const ShortcutCase cases[] = {
      {{XK_Control_L}, XK_o, 11},
      {{XK_Control_L, XK_Shift_L}, XK_s, 13},
      {{}, XK_F5, 14},
  };
  ASSERT_TRUE(Focus());
  for (const ShortcutCase &c : cases) {
    SCOPED_TRACE(c.Data);
    Clicks.clear();
    In.Chord(c.Modifiers, c.Key);
    ASSERT_TRUE(WaitClicks(1));
    // Leaves time for a second, unwanted report of the same key press, which the exact comparison
    // below would then catch.
    PumpFor(100);
    EXPECT_EQ(Clicks, std::vector<void *>{DataOf(c.Data)});
  }
  // Ctrl+S without Shift is no shortcut here.
  Clicks.clear();
  In.Chord({XK_Control_L}, XK_s);
  // There is no event to wait for when nothing should happen, so a fixed time is given for a wrong
  // report to arrive.
  PumpFor(300);
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(MenuBar, MnemonicsOpenMenusAndPickItems) {
  ASSERT_TRUE(Focus());
  In.Chord({XK_Alt_L}, XK_f);
  ASSERT_TRUE(WaitMapped(Open));
  // While the menu is open the letter alone picks the item, without Alt. The check looks at the
  // last report because opening File has already reported File's own Data.
  In.Chord({}, XK_o);
  ASSERT_TRUE(PumpUntil([&] { return !Clicks.empty() && Clicks.back() == DataOf(11); }, 3000));
  EXPECT_EQ(Clicks.back(), DataOf(11));
}

// Captions with a literal '&' and underscores keep the mnemonic their host
// marked: Alt+E opens the bar item, G in its menu picks the item.
TEST_F(MenuBar, MnemonicsOfCaptionsWithAmpersandsAndUnderscores) {
  ItemRecord tools_rec("my_tools && &Extras", DataOf(40));
  ItemRecord go_rec("file_a && &Go_on", DataOf(42));
  GtkWidget *tools = Add(Bar, tools_rec);
  GtkWidget *tools_menu = VornCreateMenu(Host.Handle);
  VornSetSubmenu(tools, tools_menu);
  GtkWidget *go = Add(tools_menu, go_rec);
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(tools); }, 3000));
  PumpFor(200);
  EXPECT_STREQ(gtk_label_get_text(menu_test::LabelOf(tools)), "my_tools & Extras");
  EXPECT_STREQ(gtk_label_get_text(menu_test::LabelOf(go)), "file_a & Go_on");

  ASSERT_TRUE(Focus());
  In.Chord({XK_Alt_L}, XK_e);
  ASSERT_TRUE(WaitMapped(go));
  // Opening the menu by its mnemonic reports the bar item once, before anything in the menu is
  // picked.
  EXPECT_EQ(Clicks, std::vector<void *>{DataOf(40)});
  In.Chord({}, XK_g);
  ASSERT_TRUE(PumpUntil([&] { return !Clicks.empty() && Clicks.back() == DataOf(42); }, 3000));
  EXPECT_EQ(Clicks, (std::vector<void *>{DataOf(40), DataOf(42)}));
}

} // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Makes a GTK or GLib critical message abort the run, so a misuse of the toolkit fails the tests
  // even when every expectation holds.
  g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FATAL_MASK));
  return RUN_ALL_TESTS();
}
