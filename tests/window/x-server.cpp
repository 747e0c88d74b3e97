/*
 * Asks the X server itself about windows, over a connection of its own that lives as long as the
 * object, so answers do not pass through the toolkit's beliefs. The queries need that connection
 * to be open. SettleAt repeats the geometry query while the loop runs, until the answer holds
 * still.
 */
#include "window/x-server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/harness.h"

namespace vorn_test {

TRectF RectOf(const ServerGeometry &g) {
  // The size is unsigned: without the cast, X = -10 with W = 5 would wrap instead of giving -5.
  return TRectF{static_cast<float>(g.X), static_cast<float>(g.Y), static_cast<float>(g.X + static_cast<int>(g.W)),
                static_cast<float>(g.Y + static_cast<int>(g.H))};
}

XServer::XServer() : dpy_(XOpenDisplay(nullptr)) {}

XServer::~XServer() {
  if (dpy_) XCloseDisplay(dpy_);
}

ServerGeometry XServer::Of(unsigned long xid) const {
  ServerGeometry g;
  Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned border = 0, depth = 0;
  XSync(dpy_, False);
  if (!XGetGeometry(dpy_, xid, &root, &x, &y, &g.W, &g.H, &border, &depth)) return g;
  // XGetGeometry's x and y are relative to the parent, which may be a frame, so the origin is
  // translated to the root.
  XTranslateCoordinates(dpy_, xid, root, 0, 0, &g.X, &g.Y, &child);
  return g;
}

uint32_t XServer::Pixel(unsigned long xid, int x, int y) const {
  XSync(dpy_, False);
  XImage *img = XGetImage(dpy_, xid, x, y, 1, 1, AllPlanes, ZPixmap);
  // No real pixel equals this, since those are masked to 24 bits.
  if (!img) return 0xFFFFFFFFu;
  const uint32_t p = static_cast<uint32_t>(XGetPixel(img, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(img);
  return p;
}

bool XServer::Pointer(int *x, int *y) const {
  Window root = 0, child = 0;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  return XQueryPointer(dpy_, DefaultRootWindow(dpy_), &root, &child, x, y, &wx, &wy, &mask);
}

long XServer::WmState(unsigned long xid) const {
  const Atom wm_state = XInternAtom(dpy_, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, rest = 0;
  unsigned char *data = nullptr;
  // Stays -1 when the property is absent or malformed.
  long state = -1;
  if (XGetWindowProperty(dpy_, xid, wm_state, 0, 2, False, wm_state, &type, &format, &count, &rest, &data) ==
          Success &&
      data && format == 32 && count >= 1)
    state = reinterpret_cast<const long *>(data)[0];
  if (data) XFree(data);
  return state;
}

bool XServer::SettleAt(unsigned long xid, int x, int y, const std::function<size_t()> &reports, int quiet_ms,
                       int timeout_ms) const {
  double quiet_from = 0;
  size_t seen = reports();
  return PumpUntil([&] {
    const ServerGeometry g = Of(xid);
    // Any mismatch or new report restarts the quiet period from zero.
    if (!Managed(xid) || g.X != x || g.Y != y || reports() != seen) {
      seen = reports();
      quiet_from = 0;
      return false;
    }
    if (quiet_from == 0) quiet_from = Now();
    return Now() - quiet_from >= quiet_ms / 1000.0;
  }, timeout_ms);
}

} // namespace vorn_test
