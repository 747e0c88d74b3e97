// The input-method context and its four signal handlers.
#include "window/ime-private.h"

#include <string>

#include "api/utf.h"

namespace vorn {

// Shared by the signal handlers below and the exported control functions. OnCommit doubles as the
// switch: while it is null every handler returns without calling the host.
ImeState Ime;

namespace {

void ImePreeditStartHandler(GtkIMContext *, gpointer) {
  if (!Ime.OnCommit) return;
  Ime.OnStart(Ime.Data, nullptr);
}

void ImePreeditChangedHandler(GtkIMContext *context, gpointer) {
  if (!Ime.OnCommit) return;
  gchar *text = nullptr;
  // The string is allocated for the caller and freed once converted; attributes and cursor
  // position are not requested.
  gtk_im_context_get_preedit_string(context, &text, nullptr, nullptr);
  std::u16string converted = Utf8ToUtf16(text);
  g_free(text);
  // The text belongs to this handler, so the host must copy what it wants to keep.
  Ime.OnPreedit(Ime.Data, converted.c_str());
}

void ImeCommitHandler(GtkIMContext *, const gchar *text, gpointer) {
  if (!Ime.OnCommit) return;
  std::u16string converted = Utf8ToUtf16(text);
  Ime.OnCommit(Ime.Data, converted.c_str());
}

void ImePreeditEndHandler(GtkIMContext *, gpointer) {
  if (!Ime.OnCommit) return;
  // Null text tells the end of composition apart from committed text, which comes through the same
  // callback.
  Ime.OnCommit(Ime.Data, nullptr);
}

} // namespace

void ImeInitialize() {
  Ime.Context = gtk_im_multicontext_new();
  Ime.SignalIds[0] = g_signal_connect(Ime.Context, "commit", G_CALLBACK(ImeCommitHandler), nullptr);
  Ime.SignalIds[1] =
      g_signal_connect(Ime.Context, "preedit-start", G_CALLBACK(ImePreeditStartHandler), nullptr);
  Ime.SignalIds[2] =
      g_signal_connect(Ime.Context, "preedit-changed", G_CALLBACK(ImePreeditChangedHandler), nullptr);
  Ime.SignalIds[3] =
      g_signal_connect(Ime.Context, "preedit-end", G_CALLBACK(ImePreeditEndHandler), nullptr);
}

void ImeFinalize() {
  // Makes a second call, or one without ImeInitialize, do nothing.
  if (!Ime.Context) return;
  for (gulong &id : Ime.SignalIds) {
    // Disconnected before the unref, so the handlers stay silent even if something else still
    // holds the context.
    if (id) g_signal_handler_disconnect(Ime.Context, id);
    id = 0;
  }
  g_object_unref(Ime.Context);
  Ime.Context = nullptr;
}

} // namespace vorn
