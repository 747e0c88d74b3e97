// Where the X server has an undecorated window, read from the X events it
// sends the window.
#pragma once

#include "window/window-private.h"

namespace vorn {

// Reads the place from the X events of the window's native window from the
// time it is realized on an X11 display (nothing on other displays).
void WatchServerPlacement(TVornWindow *window);
// Stops reading them; the window is being taken down.
void StopWatchingServerPlacement(TVornWindow *window);
// The place the X server last gave the window in its events, in the
// toolkit's units: false when there is none to go by (not watched, not
// realized yet, or the last event gave the place only relative to a
// window manager's frame).
bool ServerPlace(const TVornWindow *window, int *x, int *y);

} // namespace vorn
