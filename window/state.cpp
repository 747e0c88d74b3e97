// Window states: the window manager's reports of maximising, minimising and
// focus, and the host's requests for a state.
#include "window/input-private.h"
#include "window/state-private.h"

namespace vorn {

namespace {

// One event may carry several changes, so up to three reports go out, in the order maximised,
// minimised, focus. The scope keeps w readable when the host destroys the window in one of them.
gboolean WindowStateEvent(GtkWidget *, GdkEventWindowState *event, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  HostCallbackScope scope(w);
  // A bit counts only when it is in the changed mask: a focus change on a maximised window reports
  // focus alone, though the maximised bit is still set.
  const GdkWindowState changed = event->changed_mask;
  const GdkWindowState now = event->new_window_state;
  if (changed & GDK_WINDOW_STATE_MAXIMIZED)
    NotifyStateChanged(w, (now & GDK_WINDOW_STATE_MAXIMIZED) ? TVornWindowState_Maximized
                                                              : TVornWindowState_Normal);
  // Teardown has already happened here, so a later report would reach a host that has given the
  // window up.
  if (scope.WindowGone()) return TRUE;
  if (changed & GDK_WINDOW_STATE_ICONIFIED)
    NotifyStateChanged(w, (now & GDK_WINDOW_STATE_ICONIFIED) ? TVornWindowState_Minimized
                                                              : TVornWindowState_Normal);
  if (scope.WindowGone()) return TRUE;
  if (changed & GDK_WINDOW_STATE_FOCUSED) {
    if (now & GDK_WINDOW_STATE_FOCUSED)
      NotifyActivate(w);
    else
      NotifyDeactivate(w);
  }
  return TRUE;
}

// Asks the toolkit for a state; LastState changes only when the window
// manager reports the change.
void ApplyWindowState(TVornWindow *w, TVornWindowState state) {
  GtkWindow *window = GTK_WINDOW(w->GtkWindow);
  switch (state) {
  case TVornWindowState_Normal:
    // Normal undoes whatever LastState says is in force; when LastState is already Normal nothing
    // is requested.
    if (w->LastState == TVornWindowState_Maximized)
      gtk_window_unmaximize(window);
    else if (w->LastState == TVornWindowState_Minimized)
      gtk_window_deiconify(window);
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

void NotifyActivate(TVornWindow *w) { w->CreateStruct.WindowActivate(w->CreateStruct.Data, 1); }

void NotifyDeactivate(TVornWindow *w) { w->CreateStruct.WindowActivate(w->CreateStruct.Data, 0); }

} // namespace vorn

void ConnectStateHandler(TVornWindow *w) {
  g_signal_connect_data(w->GtkWindow, "window-state-event", G_CALLBACK(vorn::WindowStateEvent), w,
                        nullptr, GConnectFlags(0));
}

extern "C" void VornSetWindowState(TVornWindow *Window, TVornWindowState State) {
  vorn::ApplyWindowState(Window, State);
}
