// The print dialog: collects collation, copies and the page range into the
// stored settings, renders nothing.
#include "desktop/print-private.h"

namespace vorn {

namespace {

void PrintDialogBeginPrint(GtkPrintOperation *, GtkPrintContext *, gpointer) {
  PrintDialogAccepted = true;
}

// Writes the host's choices into the stored settings. The page ranges the
// dialog shows are those already stored.
void WriteHostChoices(GtkPrintSettings *settings, const TVornBool *collate, const int32_t *copies,
                      const TPrintRange *range) {
  gtk_print_settings_set_collate(settings, *collate != 0);
  gtk_print_settings_set_n_copies(settings, *copies);
  GtkPrintPages pages;
  if (PrintRangeToPrintPages(*range, &pages)) gtk_print_settings_set_print_pages(settings, pages);
}

// Writes the confirmed settings back to the host; only the first page range
// is reported, 0-based with its end included.
void ReadDialogChoices(GtkPrintSettings *settings, TVornBool *collate, int32_t *from_page,
                       int32_t *to_page, int32_t *copies, TPrintRange *range) {
  *collate = gtk_print_settings_get_collate(settings) ? 1 : 0;
  *copies = gtk_print_settings_get_n_copies(settings);
  const GtkPrintPages pages = gtk_print_settings_get_print_pages(settings);
  if (!PrintPagesToPrintRange(pages, range)) return;
  if (pages != GTK_PRINT_PAGES_RANGES) return;
  gint count = 0;
  GMallocPtr<GtkPageRange> ranges(gtk_print_settings_get_page_ranges(settings, &count));
  if (ranges && count > 0) {
    *from_page = ranges.get()[0].start;
    *to_page = ranges.get()[0].end;
  }
}

} // namespace

} // namespace vorn

extern "C" TVornBool VornPrintDialog(TVornBool *Collate, void *Ignored2, int32_t *FromPage,
                                     int32_t *ToPage, int32_t *Copies, int32_t Ignored6,
                                     int32_t Ignored7, TPrintRange *PrintRange) {
  using namespace vorn;
  GObjectPtr<GtkPrintOperation> operation(gtk_print_operation_new());
  g_signal_connect(operation.get(), "begin-print", G_CALLBACK(PrintDialogBeginPrint), nullptr);
  if (!StoredPrintSettings) StoredPrintSettings.reset(gtk_print_settings_new());
  if (StoredPageSetup) gtk_print_operation_set_default_page_setup(operation.get(), StoredPageSetup.get());
  WriteHostChoices(StoredPrintSettings.get(), Collate, Copies, PrintRange);
  gtk_print_operation_set_print_settings(operation.get(), StoredPrintSettings.get());

  PrintDialogAccepted = false;
  gtk_print_operation_run(operation.get(), GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, PrintParentWindow(),
                          nullptr);
  const bool accepted = PrintDialogAccepted;
  if (accepted) {
    StoreOperationSettings(operation.get());
    if (GtkPrintSettings *settings = gtk_print_operation_get_print_settings(operation.get()))
      ReadDialogChoices(settings, Collate, FromPage, ToPage, Copies, PrintRange);
  }
  return accepted ? 1 : 0;
}
