// Preparing the X server before the toolkit opens it: the Xft.dpi resource
// that sets the screen resolution, a dock panel that takes a strip of the
// screen, and the second monitor of the two-head server.
#pragma once

#include <X11/Xlib.h>

namespace screens_test {

// Writes "Xft.dpi: <dpi>" as the root window's resource database.
void SetResourceDpi(Display *dpy, int dpi);

// Maps a dock window of the given height along the top edge, spanning
// [0, width), with a matching strut, so that the window manager takes it
// out of the work area. Returns the window.
Window MapTopPanel(Display *dpy, int width, int height);

// Switches on the second output of the dummy driver at (x, 0) with a mode of
// the given size. Returns false when the server has no such output or mode.
bool EnableSecondHead(Display *dpy, int x, int width, int height);

} // namespace screens_test
