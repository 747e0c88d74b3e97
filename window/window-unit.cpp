#include "window/window-unit.h"

#include "window/window-private.h"

namespace vorn {

std::vector<TVornWindow *> *WindowList = nullptr;
TVornWindow *MainWindow = nullptr;
TVornWindow *MouseWindow = nullptr;
GtkTargetEntry *DragTargetEntry = nullptr;

GtkWidget *MainGtkWindow() { return MainWindow ? MainWindow->GtkWindow : nullptr; }

void InitWindowUnit() {
  WindowList = new std::vector<TVornWindow *>();
  DragTargetEntry = gtk_target_entry_new("tav-target", GTK_TARGET_SAME_APP, 10);
}

void FinalizeWindowUnit() {
  // Windows still listed are the host's to destroy; only the list goes.
  delete WindowList;
  WindowList = nullptr;
}

} // namespace vorn
