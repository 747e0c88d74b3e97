/*
 * A plain GTK 3 program, without the library: does gtk_window_deiconify
 * bring a minimised window back? It shows a window, iconifies it, waits
 * until the window manager has minimised it, deiconifies it and then reads
 * the ICCCM WM_STATE of the window from the X server. Under a window manager
 * that unmaps minimised windows (openbox) the toolkit's deiconify maps the
 * window again and it comes back. GNOME's mutter keeps minimised windows
 * mapped, so that map reaches nobody and the window stays iconic. With
 * --present the program also presents the window after the deiconify, with
 * a fresh X server timestamp (an older one may be refused by mutter's
 * focus-stealing prevention), and the window comes back under both:
 *
 *   tests/with-x.sh --wm -- build/tests/toolkit-deiconify [--present]
 *   tests/with-x.sh --mutter -- build/tests/toolkit-deiconify [--present]
 *   tests/wayland/with-mutter-wayland.sh -- build/tests/toolkit-deiconify [--present]
 *
 * Prints the WM_STATE after each step; exits 0 when the window came back
 * (NormalState), 1 when it stayed iconic, 2 when it was never minimised.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>

/* The ICCCM WM_STATE of a window: 1 NormalState, 3 IconicState, 0 none. */
static long wm_state(GtkWidget *window) {
  GdkWindow *gdk = gtk_widget_get_window(window);
  Display *dpy = GDK_WINDOW_XDISPLAY(gdk);
  Atom wm_state = XInternAtom(dpy, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char *data = NULL;
  long state = 0;
  if (XGetWindowProperty(dpy, GDK_WINDOW_XID(gdk), wm_state, 0, 2, False, wm_state, &type, &format,
                         &n, &after, &data) == Success &&
      data && format == 32 && n >= 1)
    state = ((long *)data)[0];
  if (data) XFree(data);
  return state;
}

/* Runs the main loop until WM_STATE is `want`, for at most `ms`. */
static long wait_state(GtkWidget *window, long want, int ms) {
  gint64 end = g_get_monotonic_time() + (gint64)ms * 1000;
  long state = wm_state(window);
  while (state != want && g_get_monotonic_time() < end) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(10000);
    state = wm_state(window);
  }
  return state;
}

int main(int argc, char **argv) {
  gboolean present = argc > 1 && strcmp(argv[1], "--present") == 0;
  gdk_set_allowed_backends("x11"); /* the window managers under test are X11 ones */
  gtk_init(&argc, &argv);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 320, 240);
  gtk_widget_show(window);
  printf("shown: WM_STATE %ld\n", wait_state(window, NormalState, 5000));

  gtk_window_iconify(GTK_WINDOW(window));
  long state = wait_state(window, IconicState, 5000);
  printf("iconified: WM_STATE %ld\n", state);
  if (state != IconicState) return 2;

  gtk_window_deiconify(GTK_WINDOW(window));
  if (present)
    gtk_window_present_with_time(GTK_WINDOW(window),
                                 gdk_x11_get_server_time(gtk_widget_get_window(window)));
  state = wait_state(window, NormalState, 3000);
  printf("deiconified%s: WM_STATE %ld\n", present ? " and presented" : "", state);
  gtk_widget_destroy(window);
  return state == NormalState ? 0 : 1;
}
