// Loading, history, reload, stop and scripts: each forwards to the engine
// function of the same role. A function the engine file lacks makes its
// export do nothing (and the two questions answer false).
#include <string>

#include "api/utf.h"
#include "embed/webview-private.h"

using namespace vorn;

namespace {

WebKitWebView *Engine(TVornWebView view) { return reinterpret_cast<WebKitWebView *>(view); }

void CallView(WebKitViewFn fn, TVornWebView view) {
  if (fn) fn(Engine(view));
}

TVornBool Ask(WebKitCanGoFn fn, TVornWebView view) { return fn && fn(Engine(view)) != 0 ? 1 : 0; }

} // namespace

extern "C" {

// Null host strings reach the engine as "", never as null.
void VornWebViewNavigate(TVornWebView View, const TVornChar *Url) {
  if (!WebKitEntryPoints.webkit_web_view_load_uri) return;
  const std::string url = Utf16ToUtf8(Url);
  WebKitEntryPoints.webkit_web_view_load_uri(Engine(View), url.c_str());
}

void VornWebViewLoadText(TVornWebView View, const TVornChar *Text, const TVornChar *BaseUrl) {
  if (!WebKitEntryPoints.webkit_web_view_load_string) return;
  const std::string text = Utf16ToUtf8(Text);
  const std::string base = Utf16ToUtf8(BaseUrl);
  // Mime type and encoding are left to the engine's defaults.
  WebKitEntryPoints.webkit_web_view_load_string(Engine(View), text.c_str(), nullptr, nullptr, base.c_str());
}

TVornBool VornWebViewCanGoBack(TVornWebView View) { return Ask(WebKitEntryPoints.webkit_web_view_can_go_back, View); }

TVornBool VornWebViewCanGoForward(TVornWebView View) {
  return Ask(WebKitEntryPoints.webkit_web_view_can_go_forward, View);
}

void VornWebViewGoBack(TVornWebView View) { CallView(WebKitEntryPoints.webkit_web_view_go_back, View); }

void VornWebViewGoForward(TVornWebView View) { CallView(WebKitEntryPoints.webkit_web_view_go_forward, View); }

void VornWebViewReload(TVornWebView View) { CallView(WebKitEntryPoints.webkit_web_view_reload, View); }

void VornWebViewStop(TVornWebView View) { CallView(WebKitEntryPoints.webkit_web_view_stop_loading, View); }

// The engine runs the script; no result comes back to the host.
void VornEvaluateJavaScript(TVornWebView View, const TVornChar *Script) {
  if (!WebKitEntryPoints.webkit_web_view_execute_script) return;
  const std::string script = Utf16ToUtf8(Script);
  WebKitEntryPoints.webkit_web_view_execute_script(Engine(View), script.c_str());
}

} // extern "C"
