// Drag and drop: every window's client widget is a drop target for drags
// started in the application ("tav-target") and for file drags from other
// applications ("text/uri-list"); a window can start an in-application drag.
#pragma once

#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "api/vorn.h"
#include "window/window-private.h"

namespace vorn {

// Makes the window's drawing area a drop target and connects its handlers.
// Called once, as the last step of the window's construction.
void RegisterDropTarget(TVornWindow *w);

// Starts an in-application drag from the window's native window.
void StartDrag(TVornWindow *w);

// The file paths of a dropped URI list: the URIs that contain "file://", in
// their order, with the first seven characters removed and the percent
// escapes of the rest decoded. Other URIs are skipped.
std::vector<std::u16string> FilePathsFromUris(const gchar *const *uris);

gboolean WindowDragMotion(GtkWidget *widget, GdkDragContext *context, gint x, gint y, guint time,
                          TVornWindow *window);
gboolean WindowDragDrop(GtkWidget *widget, GdkDragContext *context, gint x, gint y, guint time,
                        TVornWindow *window);
void WindowDragDataReceived(GtkWidget *widget, GdkDragContext *context, gint x, gint y,
                            GtkSelectionData *data, guint info, guint time, TVornWindow *window);
void WindowDragEnd(GtkWidget *widget, GdkDragContext *context, TVornWindow *window);

} // namespace vorn

extern "C" void VornBeginDragDrop(TVornWindow *Window, void *Ignored1, void *Ignored2);
