// Activation: which of its windows the host hears are active.
//
// A window manager that publishes _NET_WM_STATE_FOCUSED (mutter, kwin,
// xfwm4, metacity, icewm) says which window is focused, and the toolkit
// turns that into the focused bit of the window state: there the bit alone
// decides. Window managers that publish no such state (openbox, fluxbox)
// leave the toolkit to mark every window focused once, when it is mapped,
// and never to clear the bit again; there the toolkit window's own keyboard
// focus ("is-active", which follows the X focus events) decides instead.
// Which of the two applies is asked at every change, since the window
// manager can be replaced while the program runs; the other source is then
// not looked at. Each window reports a change once: a report equal to the
// last one is dropped, so a source taking over from the other repeats
// nothing. Back ends other than X11 keep the focused bit.
#include <gdk/gdkx.h>

#include "window/activation-private.h"
#include "window/input-private.h"

namespace vorn {

namespace {

// Whether the window manager of the window's screen publishes the focused
// state now. The toolkit reads the supported hints again once the window
// manager's check window is gone and another has taken its place.
bool FocusedStatePublished(const TVornWindow *w) {
  GdkScreen *screen = gtk_widget_get_screen(w->GtkWindow);
  if (!GDK_IS_X11_SCREEN(screen)) return true;
  return gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_WM_STATE_FOCUSED"));
}

// Calls WindowActivate when `active` differs from what was reported last.
// ReportedActive is set first: the host may destroy the window in the call.
void ReportActivation(TVornWindow *w, bool active) {
  if (w->ReportedActive == active) return;
  w->ReportedActive = active;
  w->CreateStruct.WindowActivate(w->CreateStruct.Data, active ? 1 : 0);
}

void WindowActiveNotify(GObject *, GParamSpec *, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  if (FocusedStatePublished(w)) return;
  HostCallbackScope scope(w);
  ReportActivation(w, gtk_window_is_active(GTK_WINDOW(w->GtkWindow)) != FALSE);
}

} // namespace

void FocusedStateChanged(TVornWindow *w, bool focused) {
  if (FocusedStatePublished(w)) ReportActivation(w, focused);
}

} // namespace vorn

void ConnectActivationHandler(TVornWindow *w) {
  g_signal_connect_data(w->GtkWindow, "notify::is-active", G_CALLBACK(vorn::WindowActiveNotify), w, nullptr,
                        GConnectFlags(0));
}
