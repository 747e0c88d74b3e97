/*
 * Changes the state of a running X server so that screen tests can meet a given resolution
 * setting, a reserved screen edge or a second monitor. Each function works on the default root
 * window of the caller's connection and calls XSync, so the server has processed its requests
 * before it returns.
 */
#include "screens/server-setup.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>
#include <cstring>
#include <string>

namespace screens_test {

void SetResourceDpi(Display *dpy, int dpi) {
  // This replaces the whole resource string on the root window, so other resources stored there
  // are dropped.
  const std::string db = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(dpy, DefaultRootWindow(dpy), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char *>(db.c_str()), static_cast<int>(db.size()));
  XSync(dpy, False);
}

Window MapTopPanel(Display *dpy, int width, int height) {
  XSetWindowAttributes attrs{};
  attrs.override_redirect = False;
  Window w = XCreateWindow(dpy, DefaultRootWindow(dpy), 0, 0, width, height, 0, CopyFromParent,
                           InputOutput, CopyFromParent, CWOverrideRedirect, &attrs);
  Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
  Atom dock = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(dpy, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char *>(&dock), 1);
  // Xlib takes 32-bit property data as an array of long, even where long has 64 bits; an int array
  // would be misread.
  long strut[4] = {0, 0, height, 0};
  XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char *>(strut), 4);
  // left, right, top, bottom, then the start and end of each edge's span.
  long partial[12] = {0, 0, height, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
  // The top edge's span has an inclusive end: a panel 800 wide reserves columns 0 to 799.
  XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char *>(partial), 12);
  XMapWindow(dpy, w);
  XSync(dpy, False);
  return w;
}

bool EnableSecondHead(Display *dpy, int x, int width, int height) {
  Window root = DefaultRootWindow(dpy);
  XRRScreenResources *res = XRRGetScreenResources(dpy, root);
  if (!res) return false;
  bool ok = false;
  RRMode mode = 0;
  for (int i = 0; i < res->nmode; ++i)
    if (static_cast<int>(res->modes[i].width) == width && static_cast<int>(res->modes[i].height) == height)
      mode = res->modes[i].id;
  // Index 1 is the second output and the second CRTC, so both lists need at least two entries,
  // besides a mode of exactly the requested size.
  if (mode && res->noutput > 1 && res->ncrtc > 1) {
    RROutput output = res->outputs[1];
    const int screen = DefaultScreen(dpy);
    const int total = x + width;
    const double mm = static_cast<double>(DisplayWidthMM(dpy, screen)) / DisplayWidth(dpy, screen);
    // The screen must grow before the CRTC is set, since the server rejects a CRTC reaching
    // outside it. With x 1280 and width 1024 the total is 2304; scaling the millimetres alike
    // keeps the horizontal density.
    XRRSetScreenSize(dpy, root, total, DisplayHeight(dpy, screen), static_cast<int>(total * mm),
                     DisplayHeightMM(dpy, screen));
    XRRAddOutputMode(dpy, output, mode);
    XSync(dpy, False);
    ok = XRRSetCrtcConfig(dpy, res, res->crtcs[1], CurrentTime, x, 0, mode, RR_Rotate_0, &output, 1) ==
         RRSetConfigSuccess;
    XSync(dpy, False);
  }
  XRRFreeScreenResources(res);
  // The driver counts the output as connected from the mode set on, but
  // reports that only after a probe; the toolkit reads the current state
  // without probing.
  if (ok) XRRFreeScreenResources(XRRGetScreenResources(dpy, root));
  return ok;
}

} // namespace screens_test
