// Print jobs whose pages the host draws, one call of its page procedure a
// page, on the print context's own drawing context.
#include "desktop/print-private.h"

#include <gtk/gtkunixprint.h>

namespace vorn {

namespace {

// What the page handler needs for the length of one job.
struct PrintJob {
  void *Data;
  TVornPrintProc Proc;
};

void PrintRunBeginPrint(GtkPrintOperation *operation, GtkPrintContext *, gpointer) {
  // The toolkit refuses a count below one with a critical warning; without
  // a count the job ends with no page drawn, as it would after the refusal.
  if (PrintPageCount > 0) gtk_print_operation_set_n_pages(operation, PrintPageCount);
}

// Without its dialog the toolkit sends a job only to a real printer, never to
// a virtual one such as the file printer, and waits until one turns up:
// where there is none (no print server, only the file printer) that wait
// never ends. Such a job therefore runs only when a real printer exists.
gboolean NoteRealPrinter(GtkPrinter *printer, gpointer found) {
  if (!gtk_printer_is_virtual(printer)) *static_cast<bool *>(found) = true;
  return FALSE; // go on through the list
}

bool HasRealPrinter() {
  bool found = false;
  gtk_enumerate_printers(NoteRealPrinter, &found, nullptr, TRUE);
  return found;
}

void PrintRunDrawPage(GtkPrintOperation *, GtkPrintContext *context, gint page, gpointer data) {
  const PrintJob *job = static_cast<const PrintJob *>(data);
  job->Proc(page, job->Data, context);
}

} // namespace

} // namespace vorn

extern "C" {

TVornBool VornPrinterRun(TVornBool ShowDialog, int32_t PageCount, void *Data, TVornPrintProc Proc) {
  using namespace vorn;
  if (!ShowDialog && !HasRealPrinter()) return 0;
  GObjectPtr<GtkPrintOperation> operation(gtk_print_operation_new());
  PrintJob job{Data, Proc};
  g_signal_connect(operation.get(), "begin-print", G_CALLBACK(PrintRunBeginPrint), &job);
  g_signal_connect(operation.get(), "draw-page", G_CALLBACK(PrintRunDrawPage), &job);
  ApplyStoredState(operation.get());
  PrintPageCount = PageCount;
  gtk_print_operation_set_allow_async(operation.get(), FALSE);

  const GtkPrintOperationAction action =
      ShowDialog ? GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG : GTK_PRINT_OPERATION_ACTION_PRINT;
  const GtkPrintOperationResult result =
      gtk_print_operation_run(operation.get(), action, PrintParentWindow(), nullptr);
  const bool applied = result == GTK_PRINT_OPERATION_RESULT_APPLY;
  if (applied) StoreOperationSettings(operation.get());
  return applied ? 1 : 0;
}

TVornContext VornCreatePrinterContext(TVornPrintContext Context, float *Width, float *Height) {
  *Width = static_cast<float>(gtk_print_context_get_width(Context));
  *Height = static_cast<float>(gtk_print_context_get_height(Context));
  return gtk_print_context_get_cairo_context(Context);
}

} // extern "C"
