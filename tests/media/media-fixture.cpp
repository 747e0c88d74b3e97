/*
 * Looks at the library's video area from outside, through the GTK widget tree and the X server, so
 * the tests can check placement without a handle from the library. FixedOf and VideoAreaIn return
 * null when there is nothing to find; the functions taking an area need a real one.
 */
#include "media/media-fixture.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace vorn_test {

GtkWidget *FixedOf(const HostWindow &w) {
  GtkWidget *client = w.ClientWidget();
  return client ? gtk_widget_get_parent(client) : nullptr;
}

GtkWidget *VideoAreaIn(const HostWindow &w) {
  GtkWidget *fixed = FixedOf(w);
  if (!fixed) return nullptr;
  GList *children = gtk_container_get_children(GTK_CONTAINER(fixed));
  GtkWidget *found = nullptr;
  // The loop runs to the end, so with several other children the last one is returned.
  for (GList *l = children; l; l = l->next)
    if (GTK_WIDGET(l->data) != w.ClientWidget()) found = GTK_WIDGET(l->data);
  // The list belongs to the caller, the widgets in it do not.
  g_list_free(children);
  return found;
}

void ChildPosition(GtkWidget *area, int *x, int *y) {
  gtk_container_child_get(GTK_CONTAINER(gtk_widget_get_parent(area)), area, "x", x, "y", y, nullptr);
}

int RootChildren() {
  Display *dpy = gdk_x11_display_get_xdisplay(gdk_display_get_default());
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  // A failed query counts as no windows.
  if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return static_cast<int>(count);
}

void AreaCentreOnScreen(GtkWidget *area, int *x, int *y) {
  int ox = 0, oy = 0;
  // The area must be realized, since before that it has no GdkWindow to ask.
  gdk_window_get_origin(gtk_widget_get_window(area), &ox, &oy);
  GtkAllocation a;
  gtk_widget_get_allocation(area, &a);
  // A drawing area has a native window of its own at its allocation.
  *x = ox + a.width / 2;
  *y = oy + a.height / 2;
}

} // namespace vorn_test
