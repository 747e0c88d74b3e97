// What the X server itself says about a window, asked on a connection of the
// test's own rather than the toolkit's: its size and the place of its origin
// on the root window, its pixels, whether a window manager has taken it on,
// and the pointer. Windows are X ids (Xlib's Window).
#pragma once

#include <cstdint>
#include <functional>

#include "vorn.h"

struct _XDisplay;

namespace vorn_test {

struct ServerGeometry {
  int X = 0, Y = 0;
  unsigned W = 0, H = 0;
};

// The window's rectangle on the root: Right and Bottom are the far edges.
TRectF RectOf(const ServerGeometry &g);

class XServer {
public:
  XServer();
  ~XServer();
  XServer(const XServer &) = delete;
  XServer &operator=(const XServer &) = delete;
  _XDisplay *Get() const { return dpy_; }

  // Size and root origin after all requests so far; all zero when the window
  // is gone.
  ServerGeometry Of(unsigned long xid) const;
  // The colour of one pixel of a window, 0xRRGGBB.
  uint32_t Pixel(unsigned long xid, int x, int y) const;
  bool Pointer(int *x, int *y) const;
  // The ICCCM WM_STATE a window manager set on the window (NormalState,
  // IconicState, WithdrawnState), or -1 when it has set none.
  long WmState(unsigned long xid) const;
  // Whether a window manager manages the window: it has set WM_STATE on it.
  bool Managed(unsigned long xid) const { return WmState(xid) >= 0; }

  // Runs the loop until a window manager manages the window, the X server
  // has its origin at (x, y) and reports() (the count of the host's
  // BoundsChanged calls) has not grown for quiet_ms: the window is placed
  // and no configure event is on its way. False when that does not come
  // within timeout_ms.
  bool SettleAt(unsigned long xid, int x, int y, const std::function<size_t()> &reports, int quiet_ms = 300,
                int timeout_ms = 5000) const;

private:
  _XDisplay *dpy_;
};

} // namespace vorn_test
