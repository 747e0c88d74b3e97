// Showing and hiding a window.
#include "window/window-ops-private.h"
#include "window/window-private.h"

using namespace vorn;

extern "C" {

void VornShowWindow(TVornWindow *Window, TVornBool Visible) {
  if (Visible) {
    gtk_widget_show(Window->GtkWindow);
    // Asked again at every show of a topmost window, once it is visible; other windows never get
    // the request here.
    if (IsTopMost(Window)) gtk_window_set_keep_above(GTK_WINDOW(Window->GtkWindow), TRUE);
  } else {
    gtk_widget_hide(Window->GtkWindow);
  }
}

} // extern "C"
