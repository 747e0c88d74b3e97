// Window states: the window manager's reports of maximising, minimising and
// focus, and the host's requests for a state.
#include <gdk/gdkx.h>

#include "window/activation-private.h"
#include "window/input-private.h"
#include "window/state-private.h"

namespace vorn {

namespace {

gboolean WindowStateEvent(GtkWidget *, GdkEventWindowState *event, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  HostCallbackScope scope(w);
  const GdkWindowState changed = event->changed_mask;
  const GdkWindowState now = event->new_window_state;
  if (changed & GDK_WINDOW_STATE_MAXIMIZED)
    NotifyStateChanged(w, (now & GDK_WINDOW_STATE_MAXIMIZED) ? TVornWindowState_Maximized
                                                              : TVornWindowState_Normal);
  if (scope.WindowGone()) return TRUE;
  if (changed & GDK_WINDOW_STATE_ICONIFIED)
    NotifyStateChanged(w, (now & GDK_WINDOW_STATE_ICONIFIED) ? TVornWindowState_Minimized
                                                              : TVornWindowState_Normal);
  if (scope.WindowGone()) return TRUE;
  if (changed & GDK_WINDOW_STATE_FOCUSED) FocusedStateChanged(w, (now & GDK_WINDOW_STATE_FOCUSED) != 0);
  return TRUE;
}

// Brings a minimised window back. The toolkit's deiconify maps the window
// again, which is enough for window managers that unmap minimised windows;
// mutter keeps them mapped and restores one only when it is activated, so
// the window is presented as well. An activation older than the user's last
// input may be refused as focus stealing, hence a fresh X server timestamp
// on X11. A window the host has hidden is left hidden: presenting would
// show it.
void RestoreMinimized(GtkWindow *window) {
  gtk_window_deiconify(window);
  if (!gtk_widget_get_visible(GTK_WIDGET(window))) return;
  GdkWindow *native = gtk_widget_get_window(GTK_WIDGET(window));
  if (native && GDK_IS_X11_DISPLAY(gdk_window_get_display(native)))
    gtk_window_present_with_time(window, gdk_x11_get_server_time(native));
  else
    gtk_window_present(window);
}

// Asks the toolkit for a state; LastState changes only when the window
// manager reports the change.
void ApplyWindowState(TVornWindow *w, TVornWindowState state) {
  GtkWindow *window = GTK_WINDOW(w->GtkWindow);
  switch (state) {
  case TVornWindowState_Normal:
    if (w->LastState == TVornWindowState_Maximized)
      gtk_window_unmaximize(window);
    else if (w->LastState == TVornWindowState_Minimized)
      RestoreMinimized(window);
    break;
  case TVornWindowState_Minimized: gtk_window_iconify(window); break;
  case TVornWindowState_Maximized: gtk_window_maximize(window); break;
  default: break;
  }
}

} // namespace

void NotifyStateChanged(TVornWindow *w, TVornWindowState state) {
  HostCallbackScope scope(w);
  w->CreateStruct.StateChanged(w->CreateStruct.Data, state);
  // Stored after the call, so during StateChanged LastState still holds the previous state; a
  // window destroyed by the host is left untouched.
  if (!scope.WindowGone()) w->LastState = state;
}

} // namespace vorn

void ConnectStateHandler(TVornWindow *w) {
  g_signal_connect_data(w->GtkWindow, "window-state-event", G_CALLBACK(vorn::WindowStateEvent), w,
                        nullptr, GConnectFlags(0));
}

extern "C" void VornSetWindowState(TVornWindow *Window, TVornWindowState State) {
  vorn::ApplyWindowState(Window, State);
}
