// Drop targets and the in-application drag. Every report goes to the
// window's Drag callback with its Data; the host's answer (None or any
// operation) becomes the toolkit's drag status and drop result.
#include "window/dnd-private.h"

#include <cstring>

#include "core/owned.h"
#include "window/dnd-owned.h"

namespace vorn {
namespace {

// The target names a drag offers decide how its drop is answered: with this one WindowDragDrop
// reports at once, with only the URI list the report waits for WindowDragDataReceived.
constexpr const char *kInternalTarget = "tav-target";
constexpr const char *kUriTarget = "text/uri-list";

// gdk_atom_name returns a new string, which GCharPtr frees on return.
bool IsTarget(GdkAtom atom, const char *name) {
  GCharPtr atom_name(gdk_atom_name(atom));
  return atom_name && std::strcmp(atom_name.get(), name) == 0;
}

bool OffersTarget(GdkDragContext *context, const char *name) {
  for (GList *t = gdk_drag_context_list_targets(context); t; t = t->next)
    if (IsTarget(GDK_POINTER_TO_ATOM(t->data), name)) return true;
  return false;
}

// Callers set *operation to None first, so a host that leaves it untouched refuses. The files
// array is null-terminated, or null when there is nothing to list.
void Notify(TVornWindow *window, const TVornChar *const *files, bool internal, TVornDragOperation *operation,
            gint x, gint y, TVornDragAction action) {
  window->CreateStruct.Drag(window->CreateStruct.Data, files, internal ? 1 : 0, static_cast<float>(x),
                            static_cast<float>(y), action, operation);
}

void NotifyDragOver(TVornWindow *window, const TVornChar *const *files, bool internal,
                    TVornDragOperation *operation, gint x, gint y) {
  Notify(window, files, internal, operation, x, y, TVornDragAction_Over);
}

void NotifyDragDrop(TVornWindow *window, const TVornChar *const *files, bool internal,
                    TVornDragOperation *operation, gint x, gint y) {
  Notify(window, files, internal, operation, x, y, TVornDragAction_Drop);
}

// Cancel carries no files or position. The answer is discarded, but the host still gets a valid
// pointer to write to.
void NotifyDragCancel(TVornWindow *window) {
  TVornDragOperation ignored = TVornDragOperation_None;
  window->CreateStruct.Drag(window->CreateStruct.Data, nullptr, 1, 0.0f, 0.0f, TVornDragAction_Cancel, &ignored);
}

// G_CALLBACK erases the handler's type, so its parameters must match the signal's, with the window
// last. No destroy notifier is given: the connection does not own w.
template <typename Handler> void Connect(gpointer instance, const char *signal, Handler handler, TVornWindow *w) {
  g_signal_connect_data(instance, signal, G_CALLBACK(handler), w, nullptr, GConnectFlags(0));
}

} // namespace

// Files are null even for a file drag, because the URI list is fetched only at the drop.
gboolean WindowDragMotion(GtkWidget *, GdkDragContext *context, gint x, gint y, guint time, TVornWindow *window) {
  const bool internal = OffersTarget(context, kInternalTarget);
  TVornDragOperation operation = TVornDragOperation_None;
  NotifyDragOver(window, nullptr, internal, &operation, x, y);
  // Action 0 refuses the drag at this point; any other answer is shown as a copy.
  gdk_drag_status(context, operation == TVornDragOperation_None ? GdkDragAction(0) : GDK_ACTION_COPY, time);
  return TRUE; // the drawing area stays the drop zone while it refuses
}

gboolean WindowDragDrop(GtkWidget *widget, GdkDragContext *context, gint x, gint y, guint time,
                        TVornWindow *window) {
  bool internal = false;
  GdkAtom uri_target = GDK_NONE;
  for (GList *t = gdk_drag_context_list_targets(context); t; t = t->next) {
    const GdkAtom atom = GDK_POINTER_TO_ATOM(t->data);
    // The first URI atom is kept, but the loop runs on because the internal target may come later
    // in the list.
    if (uri_target == GDK_NONE && IsTarget(atom, kUriTarget)) uri_target = atom;
    if (IsTarget(atom, kInternalTarget)) internal = true;
  }
  // An in-application drag is reported at once; its data stays with the
  // host. Only a drag that is not one asks for its URI list, so a drag that
  // offers both gets exactly one Drop.
  if (internal || uri_target == GDK_NONE) {
    TVornDragOperation operation = TVornDragOperation_None;
    NotifyDragDrop(window, nullptr, internal, &operation, x, y);
    // The host's answer becomes the success flag; FALSE means the source is not asked to delete
    // its data.
    gtk_drag_finish(context, operation != TVornDragOperation_None, FALSE, time);
  } else {
    // The data arrives later through "drag-data-received", whose handler finishes the drag, so
    // gtk_drag_finish must not be called here.
    gtk_drag_get_data(widget, context, uri_target, time);
  }
  return TRUE;
}

void WindowDragDataReceived(GtkWidget *, GdkDragContext *context, gint x, gint y, GtkSelectionData *data, guint,
                            guint time, TVornWindow *window) {
  GStrvPtr uris(data ? gtk_selection_data_get_uris(data) : nullptr);
  TVornDragOperation operation = TVornDragOperation_None;
  // Without any URI no Drop is reported, and the drag finishes below as unsuccessful because
  // operation is still None.
  if (uris && uris.get()[0]) {
    const std::vector<std::u16string> paths = FilePathsFromUris(uris.get());
    std::vector<const TVornChar *> files;
    files.reserve(paths.size() + 1);
    for (const std::u16string &p : paths) files.push_back(p.c_str());
    files.push_back(nullptr);
    NotifyDragDrop(window, files.data(), false, &operation, x, y);
  }
  gtk_drag_finish(context, operation != TVornDragOperation_None, FALSE, time);
}

void WindowDragEnd(GtkWidget *widget, GdkDragContext *, TVornWindow *window) {
  // "drag-end" also follows a successful drop, so Cancel here says that the drag is over, not that
  // it failed.
  NotifyDragCancel(window);
  g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(WindowDragEnd), window);
}

void RegisterDropTarget(TVornWindow *w) {
  // With no default behaviours GTK neither answers motion nor finishes drops itself, so the
  // handlers below must do both.
  gtk_drag_dest_set(w->DrawingArea, GtkDestDefaults(0), DragTargetEntry, 1,
                    GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK));
  // Must follow gtk_drag_dest_set, which replaces the widget's target list.
  gtk_drag_dest_add_uri_targets(w->DrawingArea);
  Connect(w->DrawingArea, "drag-motion", WindowDragMotion, w);
  Connect(w->DrawingArea, "drag-drop", WindowDragDrop, w);
  Connect(w->DrawingArea, "drag-data-received", WindowDragDataReceived, w);
}

void StartDrag(TVornWindow *w) {
  GtkTargetListPtr targets(gtk_target_list_new(DragTargetEntry, 1));
  // GTK holds its own reference to the list during the drag, so ours can go at return. There is no
  // triggering event; button 1 is named as the one held, and -1, -1 leaves the start point to GTK.
  gtk_drag_begin_with_coordinates(w->GtkWindow, targets.get(), GDK_ACTION_COPY, 1, nullptr, -1, -1);
  // One end handler at a time: it reports the end once and removes itself.
  if (!g_signal_handler_find(w->GtkWindow, GSignalMatchType(G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA), 0, 0,
                             nullptr, reinterpret_cast<gpointer>(WindowDragEnd), w))
    Connect(w->GtkWindow, "drag-end", WindowDragEnd, w);
}

} // namespace vorn

extern "C" void VornBeginDragDrop(TVornWindow *Window, void *, void *) {
  if (Window) vorn::StartDrag(Window);
}
