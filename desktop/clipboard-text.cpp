// Clipboard text: UTF-16 at the interface, UTF-8 towards the toolkit. Every
// call waits in a nested main loop until the clipboard owner answers.
#include <gtk/gtk.h>
#include <string>

#include "api/utf.h"
#include "api/vorn.h"
#include "core/owned.h"
#include "desktop/clipboard-private.h"

namespace {

// The text handed out by the last VornClipboardGetText; it stays valid until
// the next call replaces it.
std::u16string &TextSlot() {
  static std::u16string slot;
  return slot;
}

} // namespace

extern "C" TVornBool VornClipboardHasText(void) {
  return gtk_clipboard_wait_is_text_available(vorn::SystemClipboard()) ? 1 : 0;
}

extern "C" const TVornChar *VornClipboardGetText(void) {
  GtkClipboard *clipboard = vorn::SystemClipboard();
  if (!gtk_clipboard_wait_is_text_available(clipboard)) return nullptr;
  // Text announced but not delivered counts as empty.
  vorn::GCharPtr text(gtk_clipboard_wait_for_text(clipboard));
  std::u16string &slot = TextSlot();
  slot = vorn::Utf8ToUtf16(text.get());
  return slot.c_str();
}

extern "C" void VornClipboardSetText(const TVornChar *Text) {
  const std::string text = vorn::Utf16ToUtf8(Text);
  gtk_clipboard_set_text(vorn::SystemClipboard(), text.data(), static_cast<gint>(text.size()));
}
