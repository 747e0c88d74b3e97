// The web view module's shared state: the engine file, its entry points, and
// the object-data keys a view carries.
#pragma once

#include "embed/webkit-api.h"

namespace vorn {

// File name of the engine, opened by name.
inline constexpr const char *kWebKitFileName = "libwebkitgtk-3.0.so.0";

// Object-data keys on the engine's view widget.
inline constexpr const char *kWebScrollKey = "vorn_scroll";
inline constexpr const char *kWebLoadErrorKey = "vorn_load_error";
inline constexpr const char *kWebLoadStartedKey = "vorn_load_started";
inline constexpr const char *kWebLoadFinishedKey = "vorn_load_finished";

// Handle of the engine file from the last successful open; never closed.
extern void *WebKitLibrary;
// The engine functions from the last successful open.
extern WebKitEntryPointTable WebKitEntryPoints;

// Opens the engine file and looks up its functions again. False when the
// file cannot be opened; the entry points then keep what they held.
bool LoadWebKit();

// The scrolled window that wraps a view.
GtkWidget *WebViewWrapper(WebKitWebView *view);

} // namespace vorn
