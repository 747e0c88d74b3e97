// The message box: a type icon, the host's text and a chosen set of buttons.
#include <gtk/gtk.h>

#include "api/utf.h"
#include "desktop/dialog-private.h"
#include "vorn.h"

namespace vorn {
namespace {

struct MessageButton {
  uint32_t Bit;
  const char *Caption;
  gint Response;
};

// The order in which the buttons appear, which is not the order of the bits.
constexpr MessageButton MessageButtons[] = {
    {0x10, "Abort", 3},       {0x20, "Retry", 4},     {0x40, "Ignore", 5}, {0x80, "All", 12},
    {0x200, "Yes To All", 14}, {0x100, "No To All", 13}, {0x1, "Yes", 6},     {0x2, "No", 7},
    {0x4, "OK", 1},           {0x8, "Cancel", 2},     {0x400, "Help", 9},  {0x800, "Close", 8},
};

GtkMessageType MessageTypeOf(int32_t dlg_type) {
  switch (dlg_type) {
  case 0: return GTK_MESSAGE_WARNING;
  case 1: return GTK_MESSAGE_ERROR;
  case 3: return GTK_MESSAGE_QUESTION;
  default: return GTK_MESSAGE_INFO;
  }
}

} // namespace
} // namespace vorn

extern "C" int32_t VornMessageDialog(const TVornChar *Text, int32_t DlgType, uint32_t Buttons) {
  using namespace vorn;
  const std::string text = Utf16ToUtf8(Text);
  DialogPtr dialog(gtk_message_dialog_new(DialogParent(), GTK_DIALOG_MODAL, MessageTypeOf(DlgType),
                                          GTK_BUTTONS_NONE, "%s", text.c_str()));
  for (const MessageButton &b : MessageButtons)
    if (Buttons & b.Bit) gtk_dialog_add_button(GTK_DIALOG(dialog.get()), b.Caption, b.Response);
  return gtk_dialog_run(GTK_DIALOG(dialog.get()));
}
