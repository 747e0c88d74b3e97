// Opening the web engine and looking up its functions.
#include <dlfcn.h>

#include "embed/webview-private.h"

namespace vorn {

void *WebKitLibrary = nullptr;
WebKitEntryPointTable WebKitEntryPoints;

namespace {

template <typename Fn> void Resolve(void *library, const char *name, Fn &slot) {
  slot = reinterpret_cast<Fn>(dlsym(library, name));
}

} // namespace

bool LoadWebKit() {
  // Every call opens the file again; a file opened once stays loaded for the
  // life of the process, so each handle stays valid.
  WebKitLibrary = dlopen(kWebKitFileName, RTLD_LAZY);
  if (!WebKitLibrary) return false;
  WebKitEntryPointTable &e = WebKitEntryPoints;
  Resolve(WebKitLibrary, "webkit_web_view_new", e.webkit_web_view_new);
  Resolve(WebKitLibrary, "webkit_web_view_load_uri", e.webkit_web_view_load_uri);
  Resolve(WebKitLibrary, "webkit_web_view_load_string", e.webkit_web_view_load_string);
  Resolve(WebKitLibrary, "webkit_web_view_can_go_back", e.webkit_web_view_can_go_back);
  Resolve(WebKitLibrary, "webkit_web_view_can_go_forward", e.webkit_web_view_can_go_forward);
  Resolve(WebKitLibrary, "webkit_web_view_go_back", e.webkit_web_view_go_back);
  Resolve(WebKitLibrary, "webkit_web_view_go_forward", e.webkit_web_view_go_forward);
  Resolve(WebKitLibrary, "webkit_web_view_reload", e.webkit_web_view_reload);
  Resolve(WebKitLibrary, "webkit_web_view_stop_loading", e.webkit_web_view_stop_loading);
  Resolve(WebKitLibrary, "webkit_web_view_execute_script", e.webkit_web_view_execute_script);
  return true;
}

GtkWidget *WebViewWrapper(WebKitWebView *view) {
  return GTK_WIDGET(g_object_get_data(G_OBJECT(view), kWebScrollKey));
}

} // namespace vorn
