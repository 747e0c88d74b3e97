// The part of the WebKitGTK (GTK 3, WebKit1) interface that the web view
// uses: the view type and the ten functions it calls, declared here from
// their C signatures. The engine is opened at run time and never linked, so
// these are only the types of the pointers looked up in it.
#pragma once

#include <gtk/gtk.h>

#include "api/vorn.h"

// The engine's view widget; a GtkWidget subclass. The handle the host holds.
typedef struct _WebKitWebView WebKitWebView;

namespace vorn {

using WebKitWebViewNewFn = GtkWidget *(*)();
using WebKitLoadUriFn = void (*)(WebKitWebView *view, const gchar *uri);
using WebKitLoadStringFn = void (*)(WebKitWebView *view, const gchar *content, const gchar *mime_type,
                                    const gchar *encoding, const gchar *base_uri);
using WebKitCanGoFn = gboolean (*)(WebKitWebView *view);
using WebKitViewFn = void (*)(WebKitWebView *view);
using WebKitExecuteScriptFn = void (*)(WebKitWebView *view, const gchar *script);

// The engine functions, in the order they are looked up. A name the engine
// file does not provide leaves its entry null.
struct WebKitEntryPointTable {
  WebKitWebViewNewFn webkit_web_view_new = nullptr;
  WebKitLoadUriFn webkit_web_view_load_uri = nullptr;
  WebKitLoadStringFn webkit_web_view_load_string = nullptr;
  WebKitCanGoFn webkit_web_view_can_go_back = nullptr;
  WebKitCanGoFn webkit_web_view_can_go_forward = nullptr;
  WebKitViewFn webkit_web_view_go_back = nullptr;
  WebKitViewFn webkit_web_view_go_forward = nullptr;
  WebKitViewFn webkit_web_view_reload = nullptr;
  WebKitViewFn webkit_web_view_stop_loading = nullptr;
  WebKitExecuteScriptFn webkit_web_view_execute_script = nullptr;
};

} // namespace vorn
