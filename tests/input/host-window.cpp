/*
 * Opens a real library window whose callbacks append what they receive to the HostWindow passed as
 * their data, and fakes pointer and keyboard input over a separate X connection. Toolkit widgets
 * are found by matching the "vorn" object data with the library handle. Show the window before
 * asking for its X id or for root coordinates, since both need realized widgets. FakeInput only
 * waits for the X server, so a test has to pump the event loop before it reads the records.
 */
#include "input/host-window.h"

#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include "support/harness.h"

namespace input_test {

namespace {

// The data pointer is the HostWindow itself, set in its constructor, so the object must stay at
// one address while the window lives.
HostWindow *Self(void *data) { return static_cast<HostWindow *>(data); }

void OnPaint(void *data, TVornContext ctx, const TRectF *, int32_t) {
  HostWindow *h = Self(data);
  h->Paints++;
  // Drawn with cairo itself, so these tests rest on no canvas export.
  cairo_t *cr = reinterpret_cast<cairo_t *>(ctx);
  const TAlphaColor c = h->Opt.Color;
  cairo_save(cr);
  // SOURCE replaces pixels, alpha included. With the default OVER operator the transparent paint
  // below would erase nothing, and a translucent colour would blend with earlier content.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  // The colour is 0xAARRGGBB with straight alpha: 0xFF3080C0 gives red 48/255, green 128/255, blue
  // 192/255 and alpha 1.
  cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                        (c >> 24) / 255.0);
  if (h->Opt.PaintHalf)
    cairo_rectangle(cr, 0, 0, h->Opt.Width / 2, h->Opt.Height);
  else
    cairo_rectangle(cr, 0, 0, h->Opt.Width, h->Opt.Height);
  cairo_fill(cr);
  cairo_restore(cr);
}
void OnBounds(void *data, TRectF) { Self(data)->BoundsChanges++; }
void OnState(void *data, TVornWindowState s) {
  Self(data)->States.push_back(s);
  // The state is recorded first, so the hook already finds it at the end of States.
  if (Self(data)->StateHook) Self(data)->StateHook(s);
}
void OnClose(void *data) { Self(data)->Closes++; }
void OnMotion(void *data, TVornMotionKind kind, float x, float y, int32_t state) {
  Self(data)->Motions.push_back({kind, x, y, state});
}
void OnKey(void *data, TVornKeyKind kind, uint16_t key, TVornChar ch, int32_t state) {
  Self(data)->Keys.push_back({kind, key, ch, state});
}
void OnActivate(void *data, TVornBool active) { Self(data)->Activations.push_back(active != 0); }
void OnDrag(void *, const TVornChar *const *, TVornBool, float, float, TVornDragAction,
            TVornDragOperation *) {}

// Depth-first search that stops at the first drawing area tagged with this handle. The child list
// is the caller's to free, the widgets in it are not.
GtkWidget *FindClient(GtkWidget *widget, TVornWindow *handle) {
  if (GTK_IS_DRAWING_AREA(widget) && g_object_get_data(G_OBJECT(widget), "vorn") == handle)
    return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList *children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget *found = nullptr;
  for (GList *l = children; l && !found; l = l->next)
    found = FindClient(GTK_WIDGET(l->data), handle);
  g_list_free(children);
  return found;
}

} // namespace

GtkWindow *NativeOf(TVornWindow *handle) {
  GList *all = gtk_window_list_toplevels();
  GtkWindow *found = nullptr;
  for (GList *l = all; l; l = l->next)
    if (g_object_get_data(G_OBJECT(l->data), "vorn") == handle) found = GTK_WINDOW(l->data);
  g_list_free(all);
  return found;
}

HostWindow::HostWindow() : HostWindow(Options()) {}

HostWindow::HostWindow(const Options &options) : Opt(options) {
  vorn_test::EnsureVornInit();
  static const char16_t title[] = u"input test";
  // Zeroed first, so every field not assigned below is zero or null.
  TVornCreateStruct cs{};
  cs.Left = Opt.Left;
  cs.Top = Opt.Top;
  cs.Width = Opt.Width;
  cs.Height = Opt.Height;
  cs.BorderStyle = Opt.Border;
  cs.Transparency = Opt.Transparency;
  cs.Title = title;
  cs.Data = this;
  cs.PaintCallback = OnPaint;
  cs.BoundsChanged = OnBounds;
  cs.StateChanged = OnState;
  cs.Close = OnClose;
  cs.Motion = OnMotion;
  cs.Key = OnKey;
  cs.WindowActivate = OnActivate;
  cs.Drag = OnDrag;
  Handle = VornCreateWindow(&cs);
}

HostWindow::~HostWindow() { Destroy(); }

void HostWindow::Destroy() {
  // Makes a second call harmless, such as the destructor's after an explicit Destroy.
  if (!Handle) return;
  VornDestroyWindow(Handle);
  Handle = nullptr;
  // Pumped while this object still exists, so a late callback still has a valid data pointer.
  vorn_test::PumpFor(50);
}

GtkWindow *HostWindow::Native() const { return NativeOf(Handle); }

GtkWidget *HostWindow::Client() const {
  GtkWindow *w = Native();
  return w ? FindClient(GTK_WIDGET(w), Handle) : nullptr;
}

Window HostWindow::Xid() const { return GDK_WINDOW_XID(gtk_widget_get_window(GTK_WIDGET(Native()))); }

const MotionCall *HostWindow::FirstDown() const {
  for (const MotionCall &m : Motions)
    if (m.Kind == TVornMotionKind_Down) return &m;
  return nullptr;
}

void HostWindow::ClientToRoot(int x, int y, int &rx, int &ry) const {
  GdkWindow *gw = gtk_widget_get_window(Client());
  int ox = 0, oy = 0;
  gdk_window_get_origin(gw, &ox, &oy);
  rx = ox + x;
  ry = oy + y;
}

bool HostWindow::ShowAndWait(bool focus) {
  VornShowWindow(Handle, 1);
  GtkWindow *w = Native();
  if (!w) return false;
  const bool shown = vorn_test::PumpUntil([&] {
    GtkWidget *client = Client();
    // Paints is never reset here, so a repeated call does not wait for a fresh paint.
    return gtk_widget_get_mapped(GTK_WIDGET(w)) && client && gtk_widget_get_mapped(client) &&
           Paints > 0;
  });
  if (!shown) return false;
  if (focus) {
    gtk_window_present(w);
    if (!vorn_test::PumpUntil([&] { return gtk_window_is_active(w) != FALSE; })) return false;
  }
  vorn_test::PumpFor(100); // let the window manager settle its placement
  return true;
}

FakeInput::FakeInput() { Dpy = XOpenDisplay(nullptr); }
FakeInput::~FakeInput() {
  if (Dpy) XCloseDisplay(Dpy);
}
void FakeInput::MoveTo(int x, int y) {
  XTestFakeMotionEvent(Dpy, DefaultScreen(Dpy), x, y, CurrentTime);
  // Returns once the server has processed the request, which keeps successive fake events in
  // order.
  XSync(Dpy, False);
}
void FakeInput::Button(unsigned button, bool press) {
  XTestFakeButtonEvent(Dpy, button, press, CurrentTime);
  XSync(Dpy, False);
}
void FakeInput::Click(unsigned button) {
  Button(button, true);
  Button(button, false);
}
void FakeInput::Key(KeySym sym, bool press) {
  // Only the key is looked up, not the modifiers its symbol needs: a capital letter takes a
  // separate Shift press.
  XTestFakeKeyEvent(Dpy, XKeysymToKeycode(Dpy, sym), press, CurrentTime);
  XSync(Dpy, False);
}
void FakeInput::Tap(KeySym sym) {
  Key(sym, true);
  Key(sym, false);
}

} // namespace input_test
