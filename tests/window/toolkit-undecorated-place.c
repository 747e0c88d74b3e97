/*
 * A plain GTK 3 program, without the library: undecorated windows built as
 * the library builds them (static gravity, fixed size through size
 * requests and a resize, a box with a scrolled window, a fixed container
 * and a drawing area, a configure handler that sizes the drawing area, the
 * move), shown one after another at (200, 200) as windows transient for a
 * decorated main window. For each it prints three places once the window
 * has settled:
 *
 *   toolkit  what the toolkit believes (gdk_window_get_position), the
 *            place it measured when it handled the last ConfigureNotify;
 *   events   the place the X events themselves give: a synthetic
 *            ConfigureNotify's root coordinates, or a real one's while the
 *            window's parent is the root (ReparentNotify tells when it is
 *            not);
 *   server   where the X server has the window now (gdk_window_get_origin).
 *
 * The toolkit measures a real ConfigureNotify's place with a round trip
 * when it handles the event. Under openbox that round trip can land after
 * the manager put the window into a new frame and before it moved the frame
 * from the root's corner to the window's place: the toolkit then believes
 * (0, 0), and since for the manager the window never moved, no event puts it
 * right. Under mutter the three agree. Every step of the library's
 * constructor can be left out, so one can see that none of them is needed
 * for the fault (they only change how often the race is lost):
 *
 *   tests/with-x.sh --wm -- build/tests/toolkit-undecorated-place [options]
 *   tests/with-x.sh --mutter -- build/tests/toolkit-undecorated-place
 *
 *   --windows N     how many windows to show (10)
 *   --main          the undecorated windows are main windows (no
 *                   decorated window, not transient)
 *   --transparent   the RGBA visual and app-paintable, as for Transparency
 *   --bare          no size requests, no widget tree, no configure
 *                   handler: only undecorated, static gravity and the move
 *   --no-gravity    the default gravity instead of static
 *   --events        judge the place read from the events instead of the
 *                   toolkit's belief
 *
 * Exits 0 when the judged place agrees with the X server for every window,
 * 1 when it differs for any (so without --events it exits 1 where the
 * toolkit loses the race, with --events it exits 0 everywhere).
 */
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int opt_windows = 10, opt_main, opt_transparent, opt_bare, opt_no_gravity, opt_events;

/* The place read from the window's own X events. */
typedef struct {
  GdkWindow *window;
  gboolean parent_is_root, known;
  int x, y;
  gint64 last_configure; /* monotonic time of the last ConfigureNotify */
} EventPlace;

static GdkFilterReturn read_event(GdkXEvent *xevent, GdkEvent *event, gpointer data) {
  EventPlace *p = data;
  XEvent *e = xevent;
  Window xid = gdk_x11_window_get_xid(p->window);
  if (e->type == ReparentNotify && e->xreparent.window == xid) {
    p->parent_is_root = e->xreparent.parent == gdk_x11_get_default_root_xwindow();
    if (p->parent_is_root) {
      p->known = TRUE;
      p->x = e->xreparent.x;
      p->y = e->xreparent.y;
    }
  } else if (e->type == ConfigureNotify && e->xconfigure.window == xid) {
    p->last_configure = g_get_monotonic_time();
    p->known = e->xconfigure.send_event || p->parent_is_root;
    p->x = e->xconfigure.x;
    p->y = e->xconfigure.y;
  }
  return GDK_FILTER_CONTINUE;
}

static void realized(GtkWidget *window, EventPlace *p) {
  p->window = gtk_widget_get_window(window);
  p->parent_is_root = TRUE;
  gdk_window_add_filter(p->window, read_event, p);
}

static gboolean configured(GtkWidget *window, GdkEventConfigure *event, GtkWidget *area) {
  GdkWindow *gw = gtk_widget_get_window(window);
  gtk_widget_set_size_request(area, gdk_window_get_width(gw), gdk_window_get_height(gw));
  return FALSE;
}

static GtkWidget *undecorated_window(GtkWidget *main_window, EventPlace *p) {
  const int w = 240, h = 160;
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (main_window) gtk_window_set_transient_for(GTK_WINDOW(window), GTK_WINDOW(main_window));
  g_signal_connect(window, "realize", G_CALLBACK(realized), p);
  if (!opt_no_gravity) gtk_window_set_gravity(GTK_WINDOW(window), GDK_GRAVITY_STATIC);
  if (!opt_bare) {
    gtk_widget_set_size_request(window, w, h);
    gtk_window_resize(GTK_WINDOW(window), w, h);
  }
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  if (opt_transparent) {
    GdkVisual *rgba = gdk_screen_get_rgba_visual(gtk_window_get_screen(GTK_WINDOW(window)));
    if (rgba) gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
  }
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_window_move(GTK_WINDOW(window), 200, 200);
  if (opt_bare) {
    gtk_window_set_default_size(GTK_WINDOW(window), w, h);
    return window;
  }
  GtkWidget *box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkWidget *scroller = gtk_scrolled_window_new(NULL, NULL);
  GtkWidget *fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(scroller), fixed);
  gtk_box_pack_end(GTK_BOX(box), scroller, TRUE, TRUE, 0);
  GtkWidget *area = gtk_drawing_area_new();
  gtk_widget_set_size_request(area, w, h);
  gtk_fixed_put(GTK_FIXED(fixed), area, 0, 0);
  gtk_widget_show_all(box);
  g_signal_connect(window, "configure-event", G_CALLBACK(configured), area);
  return window;
}

static void iterate(void) {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  g_usleep(2000);
}

/* Whether the window manager has taken the window on: it set WM_STATE on
 * it (mutter sets no _NET_FRAME_EXTENTS on a window it does not frame). */
static gboolean managed(GdkWindow *window) {
  Display *dpy = GDK_WINDOW_XDISPLAY(window);
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char *data = NULL;
  int status = XGetWindowProperty(dpy, GDK_WINDOW_XID(window), XInternAtom(dpy, "WM_STATE", False), 0, 2, False,
                                  AnyPropertyType, &type, &format, &n, &after, &data);
  if (data) XFree(data);
  return status == Success && type != None;
}

/* Runs the loop until the window manager has taken the window on, the X
 * server has it where it was put and no ConfigureNotify has come for
 * 300 ms; at most 5 s. */
static void settle(GtkWidget *window, EventPlace *p) {
  gint64 end = g_get_monotonic_time() + 5 * G_USEC_PER_SEC, since = 0;
  while (g_get_monotonic_time() < end) {
    iterate();
    GdkWindow *gw = gtk_widget_get_window(window);
    int ox = 0, oy = 0;
    if (gw) gdk_window_get_origin(gw, &ox, &oy);
    if (!gw || !managed(gw) || ox != 200 || oy != 200) {
      since = 0;
      continue;
    }
    if (!since) since = g_get_monotonic_time();
    gint64 quiet_from = p->last_configure > since ? p->last_configure : since;
    if (g_get_monotonic_time() - quiet_from > 300000) return;
  }
}

int main(int argc, char **argv) {
  gdk_set_allowed_backends("x11"); /* the window managers under test are X11 ones */
  gtk_init(&argc, &argv);
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "--windows") && i + 1 < argc) opt_windows = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--main")) opt_main = 1;
    else if (!strcmp(argv[i], "--transparent")) opt_transparent = 1;
    else if (!strcmp(argv[i], "--bare")) opt_bare = 1;
    else if (!strcmp(argv[i], "--no-gravity")) opt_no_gravity = 1;
    else if (!strcmp(argv[i], "--events")) opt_events = 1;
    else {
      fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  GtkWidget *main_window = NULL;
  if (!opt_main) {
    main_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(main_window), 300, 200);
    gtk_window_move(GTK_WINDOW(main_window), 20, 20);
    gtk_widget_show(main_window);
  }
  int wrong = 0;
  for (int i = 0; i < opt_windows; i++) {
    EventPlace place = {0};
    GtkWidget *window = undecorated_window(main_window, &place);
    gtk_widget_show(window);
    settle(window, &place);
    int tx = 0, ty = 0, sx = 0, sy = 0;
    gdk_window_get_position(gtk_widget_get_window(window), &tx, &ty);
    gdk_window_get_origin(gtk_widget_get_window(window), &sx, &sy);
    int jx = opt_events ? place.x : tx, jy = opt_events ? place.y : ty;
    gboolean agrees = (!opt_events || place.known) && jx == sx && jy == sy;
    printf("window %d: toolkit (%d, %d), events (%d, %d)%s, server (%d, %d)%s\n", i + 1, tx, ty, place.x, place.y,
           place.known ? "" : " relative to a frame", sx, sy, agrees ? "" : "  <- differs");
    wrong += !agrees;
    gdk_window_remove_filter(gtk_widget_get_window(window), read_event, &place);
    gtk_widget_destroy(window);
  }
  printf("%d of %d windows: the %s differs from the X server\n", wrong, opt_windows,
         opt_events ? "place from the events" : "toolkit's belief");
  return wrong ? 1 : 0;
}
