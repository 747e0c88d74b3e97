// The modal loop: a nested main loop for one window with every other window
// disabled, until the host's modal procedure stores a result.
#include "window/input-private.h"

void SetWindowEnabled(TVornWindow *w, bool enabled) {
  if (w->Enabled == enabled) return;
  w->Enabled = enabled;
  gtk_window_set_accept_focus(GTK_WINDOW(w->GtkWindow), enabled);
}

namespace vorn {

namespace {

// Sets the enabled flag of every listed window but one.
void SetOthersEnabled(TVornWindow *except, bool enabled) {
  for (TVornWindow *other : *WindowList)
    if (other != except) SetWindowEnabled(other, enabled);
}

// Enables every other window again when the loop is left, however it is left.
struct ReenableOthers {
  TVornWindow *Modal;
  ~ReenableOthers() { SetOthersEnabled(Modal, true); }
};

int32_t RunModalLoop(TVornWindow *w, TVornModal proc) {
  // The modal procedure is called with the window's Data after every
  // iteration; a host that destroys the window meanwhile still gets its Data.
  HostCallbackScope scope(w);
  int32_t result = 0;
  SetOthersEnabled(w, false);
  ReenableOthers reenable{w};
  do {
    gtk_main_iteration();
    proc(w->CreateStruct.Data, &result);
  } while (result == 0);
  return result;
}

} // namespace

} // namespace vorn

extern "C" int32_t VornShowModal(TVornWindow *Window, TVornModal Proc) {
  return vorn::RunModalLoop(Window, Proc);
}
