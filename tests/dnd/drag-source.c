/* A second application for the drag tests: a 100x100 popup at a given
 * position that can be dragged from with button 1, offering the given
 * targets. It tells the test what happens on standard output, one line each:
 *   ready              the window is on screen
 *   get TARGET         the drop site asked for the data of TARGET
 *   delete             the drop site asked the source to delete its data
 *   failed             the drag ended without a drop (no site took it)
 *   end SUCCEEDED      the drag ended; SUCCEEDED is 1 when no drop site
 *                      reported a failed drop
 *
 *   drag-source X Y TARGET[,TARGET...] [URI...]
 * "text/uri-list" carries the URIs, any other target the text "dragged". */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static gchar **Uris;

static void Say(const char *line) {
  printf("%s\n", line);
  fflush(stdout);
}

static gboolean OnMap(GtkWidget *w, GdkEvent *e, gpointer d) {
  Say("ready");
  return FALSE;
}

static void OnDataGet(GtkWidget *w, GdkDragContext *c, GtkSelectionData *data, guint info, guint time, gpointer d) {
  gchar *name = gdk_atom_name(gtk_selection_data_get_target(data));
  gchar *line = g_strdup_printf("get %s", name);
  Say(line);
  if (strcmp(name, "text/uri-list") == 0)
    gtk_selection_data_set_uris(data, Uris);
  else
    gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8, (const guchar *)"dragged", 7);
  g_free(line);
  g_free(name);
}

static void OnDataDelete(GtkWidget *w, GdkDragContext *c, gpointer d) { Say("delete"); }

static gboolean OnDragFailed(GtkWidget *w, GdkDragContext *c, GtkDragResult result, gpointer d) {
  Say("failed");
  return TRUE; /* no animation back to the source */
}

static void OnDragEnd(GtkWidget *w, GdkDragContext *c, gpointer d) {
  Say(gdk_drag_drop_succeeded(c) ? "end 1" : "end 0");
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  if (argc < 4) return 2;
  const int x = atoi(argv[1]), y = atoi(argv[2]);
  gchar **names = g_strsplit(argv[3], ",", -1);
  const guint n = g_strv_length(names);
  GtkTargetEntry *targets = g_new0(GtkTargetEntry, n);
  for (guint i = 0; i < n; i++) {
    targets[i].target = names[i];
    targets[i].info = i;
  }
  Uris = g_new0(gchar *, argc - 3);
  for (int i = 4; i < argc; i++) Uris[i - 4] = argv[i];

  GtkWidget *window = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_move(GTK_WINDOW(window), x, y);
  gtk_window_set_default_size(GTK_WINDOW(window), 100, 100);
  GtkWidget *area = gtk_event_box_new();
  gtk_widget_set_size_request(area, 100, 100);
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, targets, n, GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK);
  g_signal_connect(area, "drag-data-get", G_CALLBACK(OnDataGet), NULL);
  g_signal_connect(area, "drag-data-delete", G_CALLBACK(OnDataDelete), NULL);
  g_signal_connect(area, "drag-failed", G_CALLBACK(OnDragFailed), NULL);
  g_signal_connect(area, "drag-end", G_CALLBACK(OnDragEnd), NULL);
  g_signal_connect(window, "map-event", G_CALLBACK(OnMap), NULL);
  gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
