// Web views: the engine's view widget wrapped in a scrolled window, placed
// in a window's fixed container, and its three load signals.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/owned.h"
#include "embed/webview-private.h"
#include "window/window-private.h"

using namespace vorn;

namespace {

using HostProc = TVornWebProc;

HostProc HostProcOf(gpointer view, const char *key) {
  return reinterpret_cast<HostProc>(g_object_get_data(G_OBJECT(view), key));
}

// The host functions are looked up at every emission; user data is the
// host's Data given at creation.
void WebViewLoadStartedHandler(GtkWidget *view, gpointer frame, gpointer data) {
  HostProcOf(view, kWebLoadStartedKey)(data);
}

void WebViewLoadFinishedHandler(GtkWidget *view, gpointer frame, gpointer data) {
  HostProcOf(view, kWebLoadFinishedKey)(data);
}

// Answers TRUE: the failure is handled, so the engine shows no error page.
gboolean WebViewLoadErrorHandler(GtkWidget *view, gpointer frame, gchar *uri, gpointer error, gpointer data) {
  HostProcOf(view, kWebLoadErrorKey)(data);
  return TRUE;
}

// A size request from a difference of two host coordinates: an inverted
// rectangle asks for nothing rather than for the widget's natural size (-1)
// or an invalid request.
gint SizeFromSpan(int32_t from, int32_t to) {
  const int64_t span = static_cast<int64_t>(to) - from;
  return static_cast<gint>(std::clamp<int64_t>(span, 0, INT_MAX));
}

} // namespace

extern "C" {

TVornBool VornIsWebViewInstalled(void) { return LoadWebKit() ? 1 : 0; }

TVornWebView VornCreateWebView(void *Data, const TVornWebViewCallbacks *Callbacks) {
  if (!LoadWebKit()) return nullptr;
  // An engine file without its constructor cannot make a view.
  if (!WebKitEntryPoints.webkit_web_view_new) return nullptr;

  // The library holds one reference on the wrapper and one on the view for
  // the handle's lifetime, so that VornDestroyWebView is safe both before
  // and after the window that holds the view has been destroyed.
  GtkWidget *wrapper = gtk_scrolled_window_new(nullptr, nullptr);
  g_object_ref_sink(wrapper);
  gtk_widget_set_size_request(wrapper, 100, 100);
  gtk_widget_hide(wrapper);

  GtkWidget *view = WebKitEntryPoints.webkit_web_view_new();
  g_object_ref_sink(view);
  g_object_set_data(G_OBJECT(view), kWebScrollKey, wrapper);
  gtk_widget_set_size_request(view, 100, 100);
  gtk_widget_hide(view);
  gtk_container_add(GTK_CONTAINER(wrapper), view);

  g_object_set_data(G_OBJECT(view), kWebLoadErrorKey, reinterpret_cast<gpointer>(Callbacks->OnLoadError));
  g_object_set_data(G_OBJECT(view), kWebLoadStartedKey, reinterpret_cast<gpointer>(Callbacks->OnLoadStarted));
  g_object_set_data(G_OBJECT(view), kWebLoadFinishedKey, reinterpret_cast<gpointer>(Callbacks->OnLoadFinished));

  g_signal_connect_data(view, "load-started", G_CALLBACK(WebViewLoadStartedHandler), Data, nullptr,
                        static_cast<GConnectFlags>(0));
  g_signal_connect_data(view, "load-finished", G_CALLBACK(WebViewLoadFinishedHandler), Data, nullptr,
                        static_cast<GConnectFlags>(0));
  g_signal_connect_data(view, "load-error", G_CALLBACK(WebViewLoadErrorHandler), Data, nullptr,
                        static_cast<GConnectFlags>(0));
  return reinterpret_cast<TVornWebView>(view);
}

void VornDestroyWebView(TVornWebView View) {
  GObjectPtr<GObject> view(G_OBJECT(View));
  GObjectPtr<GObject> wrapper(G_OBJECT(WebViewWrapper(View)));
  // The host hears nothing from the view once it has let it go, not even a
  // failure the engine reports while the view is torn down.
  g_signal_handlers_disconnect_matched(view.get(), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(WebViewLoadStartedHandler), nullptr);
  g_signal_handlers_disconnect_matched(view.get(), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(WebViewLoadFinishedHandler), nullptr);
  g_signal_handlers_disconnect_matched(view.get(), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(WebViewLoadErrorHandler), nullptr);
  // A wrapper still placed, or never placed, is destroyed here; one whose
  // window has been destroyed was torn down with it and is only released.
  GtkWidget *w = GTK_WIDGET(wrapper.get());
  if (gtk_widget_get_parent(w) || gtk_bin_get_child(GTK_BIN(w)) == GTK_WIDGET(view.get())) gtk_widget_destroy(w);
}

void VornWebViewShow(TVornWebView View, TVornBool Visible) {
  GtkWidget *wrapper = WebViewWrapper(View);
  if (Visible)
    gtk_widget_show_all(wrapper);
  else
    gtk_widget_hide(wrapper);
}

void VornWebViewSetBounds(TVornWebView View, TVornWindow *Window, TRect Bounds) {
  GtkWidget *wrapper = WebViewWrapper(View);
  gtk_widget_set_size_request(wrapper, SizeFromSpan(Bounds.Left, Bounds.Right), SizeFromSpan(Bounds.Top, Bounds.Bottom));
  // Placed once, in the first window; later calls only move it there.
  if (!gtk_widget_get_parent(wrapper)) gtk_fixed_put(GTK_FIXED(Window->Fixed), wrapper, 0, 0);
  if (GtkWidget *parent = gtk_widget_get_parent(wrapper))
    gtk_fixed_move(GTK_FIXED(parent), wrapper, Bounds.Left, Bounds.Top);
}

} // extern "C"
