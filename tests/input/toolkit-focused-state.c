/*
 * A plain GTK 3 program, without the library: does the toolkit's focused
 * window-state bit follow the focus? It shows two windows and moves the
 * focus between them with `xdotool windowactivate`, printing after each
 * move whether the window manager publishes _NET_WM_STATE_FOCUSED, and for
 * each window its GDK_WINDOW_STATE_FOCUSED bit and gtk_window_is_active.
 * Under mutter, which publishes the hint, the bit is on for the window
 * focused only. Under openbox and fluxbox, which do not, the toolkit marks
 * both windows focused and leaves them so, while is-active (from the X
 * focus events) follows the focus under all three:
 *
 *   tests/with-x.sh --wm -- build/tests/toolkit-focused-state
 *   tests/with-x.sh --fluxbox -- build/tests/toolkit-focused-state
 *   tests/with-x.sh --mutter -- build/tests/toolkit-focused-state
 *
 * Exits 0 when the focused bit followed every move, 1 when it did not, 2
 * when is-active did not follow (the focus was never moved).
 */
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdio.h>

static void pump(int ms) {
  gint64 end = g_get_monotonic_time() + (gint64)ms * 1000;
  while (g_get_monotonic_time() < end) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(10000);
  }
}

static gboolean focused_bit(GtkWidget *w) {
  return (gdk_window_get_state(gtk_widget_get_window(w)) & GDK_WINDOW_STATE_FOCUSED) != 0;
}

int main(int argc, char **argv) {
  gdk_set_allowed_backends("x11"); /* the window managers under test are X11 ones */
  gtk_init(&argc, &argv);
  GtkWidget *w[2];
  for (int i = 0; i < 2; i++) {
    w[i] = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(w[i]), 200, 150);
    gtk_window_move(GTK_WINDOW(w[i]), 100 + 400 * i, 100);
    gtk_widget_show(w[i]);
    pump(700);
  }
  gboolean hint = gdk_x11_screen_supports_net_wm_hint(
      gtk_widget_get_screen(w[0]), gdk_atom_intern_static_string("_NET_WM_STATE_FOCUSED"));
  printf("the window manager publishes _NET_WM_STATE_FOCUSED: %s\n", hint ? "yes" : "no");
  int bit_followed = 1, active_followed = 1;
  for (int move = 0; move < 4; move++) {
    int to = move % 2;
    char *cmd = g_strdup_printf("xdotool windowactivate %lu", GDK_WINDOW_XID(gtk_widget_get_window(w[to])));
    gboolean ran = g_spawn_command_line_sync(cmd, NULL, NULL, NULL, NULL);
    g_free(cmd);
    pump(700);
    printf("activated %c%s: focused bit A %d B %d, is-active A %d B %d\n", 'A' + to, ran ? "" : " (xdotool failed)",
           focused_bit(w[0]), focused_bit(w[1]), gtk_window_is_active(GTK_WINDOW(w[0])),
           gtk_window_is_active(GTK_WINDOW(w[1])));
    bit_followed &= focused_bit(w[to]) && !focused_bit(w[1 - to]);
    active_followed &= gtk_window_is_active(GTK_WINDOW(w[to])) && !gtk_window_is_active(GTK_WINDOW(w[1 - to]));
  }
  gtk_widget_destroy(w[0]);
  gtk_widget_destroy(w[1]);
  if (!active_followed) return 2;
  return bit_followed ? 0 : 1;
}
