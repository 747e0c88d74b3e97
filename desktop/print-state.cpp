// The printing state that lives for the whole process.
#include "desktop/print-private.h"

#include "window/window-private.h"

namespace vorn {

GObjectPtr<GtkPrintSettings> StoredPrintSettings;
GObjectPtr<GtkPageSetup> StoredPageSetup;
// VornPrinterRun sets this before it runs the operation, because the begin-print handler takes the
// number of pages from here.
int32_t PrintPageCount = 0;
bool PrintDialogAccepted = false;
TVornPrintersEnum EnumPrintersProc = nullptr;

void StoreOperationSettings(GtkPrintOperation *operation) {
  GtkPrintSettings *settings = gtk_print_operation_get_print_settings(operation);
  if (!settings) return;
  // The getter lends the operation's own object, so a reference is added for the stored pointer to
  // hold; the settings then outlive the operation and seed the next one.
  StoredPrintSettings.reset(GTK_PRINT_SETTINGS(g_object_ref(settings)));
}

void ApplyStoredState(GtkPrintOperation *operation) {
  if (StoredPrintSettings) gtk_print_operation_set_print_settings(operation, StoredPrintSettings.get());
  if (StoredPageSetup) gtk_print_operation_set_default_page_setup(operation, StoredPageSetup.get());
}

GtkWindow *PrintParentWindow() {
  GtkWidget *main = MainGtkWindow();
  return main ? GTK_WINDOW(main) : nullptr;
}

// Creates the setup on first use; the caller borrows the pointer, since StoredPageSetup keeps the
// reference.
GtkPageSetup *EnsureStoredPageSetup() {
  if (!StoredPageSetup) StoredPageSetup.reset(gtk_page_setup_new());
  return StoredPageSetup.get();
}

} // namespace vorn
