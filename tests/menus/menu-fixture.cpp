/*
 * Gives the menu tests their item data and their pointer and key input. An ItemRecord carries
 * RecordClick as its callback, so a chosen item leaves its Data in Clicks, a list shared by the
 * whole process that the tests must clear themselves. Input sends events over its own X
 * connection; they come back to GTK through the server, so the main loop has to run before their
 * effect can be seen.
 */
#include "menus/menu-fixture.h"

#include <X11/extensions/XTest.h>

#include "support/harness.h"

namespace menu_test {

std::vector<void *> Clicks;

void RecordClick(void *data) { Clicks.push_back(data); }

ItemRecord::ItemRecord(const char *text, void *data, int32_t shortcut, bool checked, bool visible) {
  if (text) Text = vorn_test::U16(text);
  // A null text stays null and does not become an empty string. The pointer leads into this
  // object's own Text, which is why records cannot be copied.
  Rec.Text = text ? reinterpret_cast<const TVornChar *>(Text.c_str()) : nullptr;
  Rec.ShortCut = shortcut;
  Rec.Data = data;
  Rec.Visible = visible ? 1 : 0;
  Rec.Checked = checked ? 1 : 0;
  Rec.OnClick = RecordClick;
}

std::vector<GtkWidget *> Children(GtkWidget *shell) {
  std::vector<GtkWidget *> out;
  GList *children = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList *l = children; l; l = l->next) out.push_back(GTK_WIDGET(l->data));
  g_list_free(children);
  return out;
}

GtkLabel *LabelOf(GtkWidget *item) {
  GtkWidget *child = gtk_bin_get_child(GTK_BIN(item));
  return child && GTK_IS_LABEL(child) ? GTK_LABEL(child) : nullptr;
}

namespace {
void OnDestroyCount(GtkWidget *, gpointer count) { ++*static_cast<int *>(count); }
} // namespace

// The counter must outlive the widget, since the handler writes through the pointer when the
// widget is destroyed.
void CountDestroy(GtkWidget *widget, int *count) {
  g_signal_connect(widget, "destroy", G_CALLBACK(OnDestroyCount), count);
}

Input::Input() { Dpy = XOpenDisplay(nullptr); }
Input::~Input() {
  if (Dpy) XCloseDisplay(Dpy);
}

void Input::ClickWidget(GtkWidget *widget, int hold_ms) {
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  GdkWindow *gw = gtk_widget_get_window(widget);
  int ox = 0, oy = 0;
  gdk_window_get_origin(gw, &ox, &oy);
  // Allocations are relative to the widget's own window when it has one.
  int x = ox + (gtk_widget_get_has_window(widget) ? 0 : a.x) + a.width / 2;
  int y = oy + (gtk_widget_get_has_window(widget) ? 0 : a.y) + a.height / 2;
  const int s = gtk_widget_get_scale_factor(widget);
  // GTK measures in logical units, XTest in device pixels: at scale 2 the point (100, 40) becomes
  // (200, 80).
  XTestFakeMotionEvent(Dpy, DefaultScreen(Dpy), x * s, y * s, CurrentTime);
  // GTK's main loop does not flush this separate connection, so the event is pushed out here.
  XSync(Dpy, False);
  vorn_test::PumpFor(60);
  XTestFakeButtonEvent(Dpy, 1, True, CurrentTime);
  XSync(Dpy, False);
  // The loop runs while the button is down, so the toolkit handles the press well before the
  // release. The release itself is not pumped; callers wait for its effect.
  vorn_test::PumpFor(hold_ms);
  XTestFakeButtonEvent(Dpy, 1, False, CurrentTime);
  XSync(Dpy, False);
}

// Keysyms are turned into keycodes, which carry no Shift: XK_s and XK_S name the same key, so
// Shift must be listed as a modifier.
void Input::Chord(const std::vector<KeySym> &modifiers, KeySym key) {
  for (KeySym m : modifiers) XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, m), True, CurrentTime);
  XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, key), True, CurrentTime);
  XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, key), False, CurrentTime);
  for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
    XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, *it), False, CurrentTime);
  XSync(Dpy, False);
}

} // namespace menu_test
