/*
 * A plain GTK 3 program, without the library: where the toolkit believes a
 * shown top-level window is (gdk_window_get_position, kept from the
 * ConfigureNotify events the client receives) against where the X server
 * has it (gdk_window_get_origin, asked of the server). Under a window
 * manager that tells clients of moves, as ICCCM asks (openbox), the two
 * agree; under weston's XWayland window manager they do not, since it frames
 * and moves windows without a ConfigureNotify to the client. The library
 * reports the first, so this tells the window manager's part from ours:
 *
 *   tests/with-x.sh --wm -- build/tests/toolkit-window-place
 *   tests/wayland/with-weston.sh -- build/tests/toolkit-window-place
 *
 * Prints both places; exits 0 when they agree, 1 when they differ.
 */
#include <gtk/gtk.h>
#include <stdio.h>

int main(int argc, char **argv) {
  gdk_set_allowed_backends("x11"); /* the window manager under test is an X11 one */
  gtk_init(&argc, &argv);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 320, 240);
  gtk_window_move(GTK_WINDOW(window), 100, 80);
  gtk_widget_show(window);
  gint64 end = g_get_monotonic_time() + G_USEC_PER_SEC;
  while (g_get_monotonic_time() < end) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(10000);
  }
  int px = 0, py = 0, ox = 0, oy = 0;
  gdk_window_get_position(gtk_widget_get_window(window), &px, &py);
  gdk_window_get_origin(gtk_widget_get_window(window), &ox, &oy);
  printf("toolkit believes (%d, %d); X server has (%d, %d)\n", px, py, ox, oy);
  gtk_widget_destroy(window);
  return px == ox && py == oy ? 0 : 1;
}
