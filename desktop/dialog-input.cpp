// The one-line question: a prompt, an entry with the host's text and the
// keyboard focus, OK and Cancel; Enter in the entry confirms as OK does.
#include <algorithm>
#include <gtk/gtk.h>

#include "api/utf.h"
#include "desktop/dialog-private.h"
#include "vorn.h"

extern "C" TVornBool VornInputQuery(const TVornChar *Prompt, const TVornChar *Ignored, TVornChar *Value,
                                    int32_t MaxLen) {
  using namespace vorn;
  const std::string prompt = Utf16ToUtf8(Prompt);
  const std::string initial = Utf16ToUtf8(Value);
  DialogPtr dialog(gtk_message_dialog_new(DialogParent(), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                          GTK_BUTTONS_OK_CANCEL, "%s", prompt.c_str()));
  GtkWidget *entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), initial.c_str());
  gtk_widget_show(entry);
  // As an action widget the entry ends the run with its own response when
  // it is activated (Enter); that confirms the answer as OK does. Cancel,
  // Escape and the window manager's close answer with other responses.
  constexpr gint kEntryActivated = 0;
  gtk_dialog_add_action_widget(GTK_DIALOG(dialog.get()), entry, kEntryActivated);
  // The entry has the keyboard focus when the question appears, so what the
  // user types goes there at once. Taking the focus selects all its text,
  // as the toolkit does for a focused entry: typing replaces the initial
  // text, and Enter confirms it unchanged.
  gtk_widget_grab_focus(entry);
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog.get()));
  const bool accepted = response == GTK_RESPONSE_OK || response == kEntryActivated;
  // Value held the initial text, so it has room for at least the NUL, even
  // when MaxLen is negative.
  if (accepted) CopyToHostBuffer(Utf8ToUtf16(gtk_entry_get_text(GTK_ENTRY(entry))), Value, std::max(MaxLen, 0));
  return accepted;
}
