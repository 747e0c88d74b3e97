// Shared helpers of the modal dialogs: the owner of a running dialog and the
// copy of an answer into a host text buffer.
#pragma once

#include <gtk/gtk.h>
#include <memory>
#include <string_view>

#include "vorn.h"

namespace vorn {

// Destroys a dialog when the export that runs it returns, whichever way.
struct DialogDestroy {
  void operator()(GtkWidget *dialog) const {
    if (dialog) gtk_widget_destroy(dialog);
  }
};
using DialogPtr = std::unique_ptr<GtkWidget, DialogDestroy>;

// The main window as a dialog parent, or null when there is none.
GtkWindow *DialogParent();

// Copies text into a host buffer that holds max_len + 1 units: at most
// max_len units, then a NUL after the last one copied. A max_len of 0
// writes only the NUL; a negative one means a buffer of no unit at all, so
// nothing is written.
void CopyToHostBuffer(std::u16string_view text, TVornChar *buffer, int32_t max_len);

} // namespace vorn
