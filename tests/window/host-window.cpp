/*
 * Ties a library window to a HostWindow object and reads back what became of it. The object's
 * address travels as Data, so the static callbacks find it and append to its records, and it must
 * stay in place while the window lives. Waiting methods pump the main loop until those records
 * show what they need. Widgets are found through the "vorn" object data that equals Handle, and
 * colours are read from the X root window, so the pixel and window-id helpers need the X11 back
 * end.
 */
#include "window/host-window.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <gdk/gdkx.h>

#include "support/harness.h"

namespace vorn_test {

namespace {

HostWindow *Of(void *data) { return static_cast<HostWindow *>(data); }

// The rectangles are copied so that the record outlives the call. It is added before OnPaint runs,
// so a handler already finds its own paint at the end of Paints.
void OnPaintCb(void *data, TVornContext ctx, const TRectF *rects, int32_t count) {
  HostWindow *w = Of(data);
  w->Paints.push_back({ctx, std::vector<TRectF>(rects, rects + count)});
  if (w->OnPaint) w->OnPaint(ctx, rects, count);
}
void OnBounds(void *data, TRectF r) { Of(data)->BoundsReports.push_back(r); }
void OnState(void *, TVornWindowState) {}
void OnClose(void *data) { Of(data)->Closes++; }
void OnMotion(void *, TVornMotionKind, float, float, int32_t) {}
void OnKey(void *, TVornKeyKind, uint16_t, TVornChar, int32_t) {}
void OnActivate(void *, TVornBool) {}
void OnDrag(void *, const TVornChar *const *, TVornBool, float, float, TVornDragAction, TVornDragOperation *) {}

// Depth-first search that tests a widget before its children and stops at the first match. The
// list of children is the caller's to free, the widgets in it are not.
GtkWidget *FindDrawingArea(GtkWidget *w, void *handle) {
  if (GTK_IS_DRAWING_AREA(w) && g_object_get_data(G_OBJECT(w), "vorn") == handle) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GList *children = gtk_container_get_children(GTK_CONTAINER(w));
  GtkWidget *found = nullptr;
  for (GList *l = children; l && !found; l = l->next) found = FindDrawingArea(GTK_WIDGET(l->data), handle);
  g_list_free(children);
  return found;
}

// Unset or empty gives 1, "1.25" gives 1.25, and text that does not begin with a number gives 0,
// as strtof does.
float EnvFloat(const char *name) {
  const char *v = getenv(name);
  return v && *v ? strtof(v, nullptr) : 1.0f;
}

} // namespace

HostWindow::~HostWindow() { Destroy(); }

// Fields not set here stay zero; a test can change the record, for instance set Popup, before
// passing it to Create.
TVornCreateStruct HostWindow::Record(float left, float top, float width, float height, TVornBorderStyle style) {
  TVornCreateStruct cs{};
  cs.Left = left;
  cs.Top = top;
  cs.Width = width;
  cs.Height = height;
  cs.BorderStyle = style;
  cs.Data = this;
  cs.PaintCallback = OnPaintCb;
  cs.BoundsChanged = OnBounds;
  cs.StateChanged = OnState;
  cs.Close = OnClose;
  cs.Motion = OnMotion;
  cs.Key = OnKey;
  cs.WindowActivate = OnActivate;
  cs.Drag = OnDrag;
  return cs;
}

// Callbacks that run during creation already reach this object through Data, but Handle is
// assigned only after the call returns.
TVornWindow *HostWindow::Create(const TVornCreateStruct &cs) {
  EnsureVornInit();
  Handle = VornCreateWindow(&cs);
  return Handle;
}

TVornWindow *HostWindow::Create(float left, float top, float width, float height, TVornBorderStyle style) {
  return Create(Record(left, top, width, height, style));
}

// Does nothing once Handle is null, so a test may destroy the window itself before the destructor
// runs. The final pump lets pending events pass while the records still exist.
void HostWindow::Destroy() {
  if (!Handle) return;
  VornDestroyWindow(Handle);
  Handle = nullptr;
  PumpFor(20);
}

// Waits for records to exist, not to grow: on a window that has already reported and painted, the
// wait is met at once.
bool HostWindow::ShowAndSettle() {
  VornShowWindow(Handle, 1);
  bool ok = PumpUntil([&] { return !BoundsReports.empty() && !Paints.empty(); }, 5000);
  // Let the window manager's follow-up configure events and exposures pass.
  PumpFor(300);
  return ok;
}

bool HostWindow::InvalidateAndWait(TRectF r) {
  // Counted before the invalidation, so only a later paint ends the wait: with 3 recorded, it
  // takes a fourth.
  size_t before = Paints.size();
  VornInvalidateRect(Handle, r);
  bool painted = PumpUntil([&] { return Paints.size() > before; }, 3000);
  PumpFor(100);
  return painted;
}

// x and y are device pixels: at scale 2, (10, 10) is the widget's own (5, 5).
uint32_t HostWindow::ClientPixel(int x, int y) const {
  int ox = 0, oy = 0;
  ClientOriginOnScreen(*this, &ox, &oy);
  return ScreenPixel(ox + x, oy + y);
}

// Copies the client area from the screen row by row, so pixel (x, y) is at y * Width + x. Whatever
// covers the window is captured too, and the rectangle must lie wholly on the screen or the X
// server answers BadMatch. Without a widget, a size or a capture, the image is returned as
// constructed.
ScreenImage HostWindow::ClientImage() const {
  ScreenImage image;
  GtkWidget *da = ClientWidget();
  if (!da) return image;
  int ox = 0, oy = 0;
  ClientOriginOnScreen(*this, &ox, &oy);
  const int s = gtk_widget_get_scale_factor(da);
  const int w = gtk_widget_get_allocated_width(da) * s, h = gtk_widget_get_allocated_height(da) * s;
  if (w <= 0 || h <= 0) return image;
  // Sends the drawing requests still queued and waits for the server to handle them; otherwise the
  // capture could miss the latest paint.
  gdk_display_sync(gdk_display_get_default());
  Display *dpy = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), ox, oy, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (!img) return image;
  image.Width = w;
  image.Height = h;
  image.Pixels.resize(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.Pixels[size_t(y) * size_t(w) + size_t(x)] = static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu;
  XDestroyImage(img);
  return image;
}

// The widget is not referenced for the caller, so the pointer is good only while the window lives.
GtkWidget *HostWindow::Native() const {
  GList *all = gtk_window_list_toplevels();
  GtkWidget *found = nullptr;
  for (GList *l = all; l; l = l->next)
    if (g_object_get_data(G_OBJECT(l->data), "vorn") == Handle) found = GTK_WIDGET(l->data);
  g_list_free(all);
  return found;
}

GtkWidget *HostWindow::ClientWidget() const {
  GtkWidget *native = Native();
  return native ? FindDrawingArea(native, Handle) : nullptr;
}

unsigned long XidOf(const HostWindow &w) { return gdk_x11_window_get_xid(w.NativeGdk()); }

TRectF WindowRect(const HostWindow &w) {
  TRectF r{};
  VornGetWindowRect(w.Handle, &r);
  return r;
}

float EnvResolutionScale() { return EnvFloat("GDK_DPI_SCALE"); }
float EnvToolkitScale() { return EnvFloat("GDK_SCALE"); }

uint32_t ScreenPixel(int x, int y) {
  gdk_display_sync(gdk_display_get_default());
  Display *dpy = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  XImage *img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
  // No real pixel can equal this value, since colours are masked to 24 bits below.
  if (!img) return 0xFFFFFFFFu;
  uint32_t p = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(img);
  return p;
}

// The sum is in GDK's logical units and is scaled last: origin (100, 80), offset (0, 25) and scale
// 2 give (200, 210).
void ClientOriginOnScreen(const HostWindow &w, int *x, int *y) {
  GtkWidget *da = w.ClientWidget();
  int ox = 0, oy = 0, tx = 0, ty = 0;
  gdk_window_get_origin(w.NativeGdk(), &ox, &oy);
  gtk_widget_translate_coordinates(da, w.Native(), 0, 0, &tx, &ty);
  int s = gtk_widget_get_scale_factor(w.Native());
  *x = (ox + tx) * s;
  *y = (oy + ty) * s;
}

// The window manager maintains this property, so after a state request the answer may change only
// later. A window not yet realized counts as not having the state.
bool HasWmState(GtkWidget *native, const char *atom) {
  GdkWindow *gw = gtk_widget_get_window(native);
  if (!gw) return false;
  Display *dpy = gdk_x11_display_get_xdisplay(gdk_window_get_display(gw));
  Atom type = None;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char *data = nullptr;
  Atom wanted = XInternAtom(dpy, atom, False);
  bool found = false;
  if (XGetWindowProperty(dpy, gdk_x11_window_get_xid(gw), XInternAtom(dpy, "_NET_WM_STATE", False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &rest, &data) == Success &&
      data) {
    // Xlib returns format 32 items as longs, the size of Atom, even where a long has 64 bits.
    const Atom *atoms = reinterpret_cast<const Atom *>(data);
    for (unsigned long i = 0; i < count; i++) found = found || atoms[i] == wanted;
    XFree(data);
  }
  return found;
}

// Only asks: the message goes to the root window, with the masks that let the window manager
// receive it, and any closing happens later.
void RequestCloseThroughWindowManager(GtkWidget *native) {
  GdkWindow *gw = gtk_widget_get_window(native);
  Display *dpy = gdk_x11_display_get_xdisplay(gdk_window_get_display(gw));
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = gdk_x11_window_get_xid(gw);
  ev.xclient.message_type = XInternAtom(dpy, "_NET_CLOSE_WINDOW", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = CurrentTime;
  ev.xclient.data.l[1] = 2; // from a pager or the user's own tool
  XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  // Without the flush the message could stay in Xlib's buffer while the test waits.
  XFlush(dpy);
}

// Tests compare rectangles through this text. %g keeps six significant digits, so 230 prints as
// "230" and finer differences vanish.
std::string RectText(const TRectF &r) {
  char buf[128];
  snprintf(buf, sizeof buf, "(%g, %g, %g, %g)", r.Left, r.Top, r.Right, r.Bottom);
  return buf;
}

void FillWhite(TVornContext ctx, const TRectF *, int32_t) {
  cairo_set_source_rgb(ctx, 1, 1, 1);
  cairo_paint(ctx);
}

} // namespace vorn_test
