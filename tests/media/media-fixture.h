// What the media tests share: the engine check, reading the video area
// back through the toolkit and the X server.
#pragma once

#include <gtk/gtk.h>
#include <string>

#include "vorn.h"
#include "window/host-window.h"

namespace vorn_test {

// The drawing area the library placed in the window's fixed container for a
// media object, found as the child of that container that is not the
// window's own client widget; null when there is none.
GtkWidget *VideoAreaIn(const HostWindow &w);

// The fixed container holding the window's client widget.
GtkWidget *FixedOf(const HostWindow &w);

// The area's position inside its parent container.
void ChildPosition(GtkWidget *area, int *x, int *y);

// Number of top-level X windows: the root window's children.
int RootChildren();

// The centre of the area on the screen, in X pixels.
void AreaCentreOnScreen(GtkWidget *area, int *x, int *y);

} // namespace vorn_test
