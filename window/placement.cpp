// The place of an undecorated window as the X server has it.
//
// The toolkit does not take a real ConfigureNotify's place from the event:
// it asks the server, with a round trip at the time it handles the event,
// where the window is on the root window. Under a reparenting window manager
// that answer can come from the middle of the manager's work: openbox puts a
// newly mapped window into a frame that still lies at the root's corner and
// moves the frame to the window's place only afterwards, so the toolkit
// takes the window to be at (0, 0). A decorated window is told its place
// again once it is framed (its root place changed by the decorations); an
// undecorated window is not, since for the manager it never moved, and the
// toolkit's belief stays wrong until the window is next moved.
//
// The event itself is right: a real ConfigureNotify gives the place relative
// to the parent the window had when the server sent it, which is the root
// until the window is reparented (ReparentNotify comes in the same stream,
// in order), and a synthetic one, which the window manager sends, gives it
// on the root (ICCCM 4.1.5). Only a real event that comes while the window
// is in a frame gives a place relative to the frame; the toolkit's own
// measurement stands then.
#include "window/placement-private.h"

#include <gdk/gdkx.h>

namespace vorn {

namespace {

void Remember(TVornWindow::ServerPlacement &p, int x, int y, int scale) {
  p.Known = true;
  p.X = x / scale; // the toolkit's units, as it divides the event's own
  p.Y = y / scale;
}

GdkFilterReturn ReadPlacementEvent(GdkXEvent *xevent, GdkEvent *, gpointer data) {
  auto *window = static_cast<TVornWindow *>(data);
  TVornWindow::ServerPlacement &p = window->Placement;
  if (!p.Watched) return GDK_FILTER_CONTINUE;
  const XEvent *e = static_cast<const XEvent *>(xevent);
  const Window xid = gdk_x11_window_get_xid(p.Watched);
  const int scale = gdk_window_get_scale_factor(p.Watched);
  if (e->type == ReparentNotify && e->xreparent.window == xid) {
    GdkWindow *root = gdk_screen_get_root_window(gdk_window_get_screen(p.Watched));
    p.ParentIsRoot = e->xreparent.parent == gdk_x11_window_get_xid(root);
    // Back on the root (the manager let the window go): the event gives its
    // place there. Put into a frame: the place stays what it was until the
    // manager says otherwise.
    if (p.ParentIsRoot) Remember(p, e->xreparent.x, e->xreparent.y, scale);
  } else if (e->type == ConfigureNotify && e->xconfigure.window == xid) {
    if (e->xconfigure.send_event || p.ParentIsRoot)
      Remember(p, e->xconfigure.x, e->xconfigure.y, scale);
    else
      p.Known = false;
  }
  return GDK_FILTER_CONTINUE;
}

void Unwatch(TVornWindow *window) {
  TVornWindow::ServerPlacement &p = window->Placement;
  if (p.Watched) gdk_window_remove_filter(p.Watched, ReadPlacementEvent, window);
  p = TVornWindow::ServerPlacement{};
}

// A new native window starts as a child of the root, as the toolkit makes
// its top-level windows.
void NativeWindowRealized(GtkWidget *native, TVornWindow *window) {
  Unwatch(window);
  GdkWindow *gw = gtk_widget_get_window(native);
  if (!gw || !GDK_IS_X11_WINDOW(gw)) return;
  window->Placement.Watched = gw;
  gdk_window_add_filter(gw, ReadPlacementEvent, window);
}

void NativeWindowUnrealized(GtkWidget *, TVornWindow *window) { Unwatch(window); }

} // namespace

void WatchServerPlacement(TVornWindow *window) {
  g_signal_connect_data(window->GtkWindow, "realize", G_CALLBACK(NativeWindowRealized), window, nullptr,
                        GConnectFlags(0));
  g_signal_connect_data(window->GtkWindow, "unrealize", G_CALLBACK(NativeWindowUnrealized), window, nullptr,
                        GConnectFlags(0));
}

void StopWatchingServerPlacement(TVornWindow *window) { Unwatch(window); }

bool ServerPlace(const TVornWindow *window, int *x, int *y) {
  const TVornWindow::ServerPlacement &p = window->Placement;
  if (!p.Watched || !p.Known || gtk_widget_get_window(window->GtkWindow) != p.Watched) return false;
  *x = p.X;
  *y = p.Y;
  return true;
}

} // namespace vorn
