// Print jobs whose pages the host draws, one call of its page procedure a
// page, on the print context's own drawing context.
#include "desktop/print-private.h"

#include <gtk/gtkunixprint.h>

namespace vorn {

namespace {

// What the handlers need for the length of one job.
struct PrintJob {
  void *Data;
  TVornPrintProc Proc;
  // Set once a print server reports the job as its own: waiting, held,
  // printing or printed.
  bool Taken = false;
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

// Where the job has got to. A print server that takes the job gives it a
// job of its own, which the toolkit follows; one that refuses it leaves the
// toolkit nothing to follow, and it marks the job finished at once.
void PrintRunStatusChanged(GtkPrintOperation *operation, gpointer data) {
  switch (gtk_print_operation_get_status(operation)) {
  case GTK_PRINT_STATUS_PENDING:
  case GTK_PRINT_STATUS_PENDING_ISSUE:
  case GTK_PRINT_STATUS_PRINTING: static_cast<PrintJob *>(data)->Taken = true; break;
  default: break;
  }
}

// The toolkit is done with the job: it was printed, handed to a printer
// that keeps no jobs, refused or aborted.
bool JobEnded(GtkPrintStatus status) {
  return status == GTK_PRINT_STATUS_FINISHED || status == GTK_PRINT_STATUS_FINISHED_ABORTED;
}

gboolean WakeLoop(gpointer) { return G_SOURCE_CONTINUE; }

// The run returns once the job's data has been handed over, normally with
// the server's answer already in; should it not be, the answer is awaited
// for a bounded time.
void AwaitServerAnswer(GtkPrintOperation *operation, const PrintJob &job) {
  const gint64 end = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  const guint wake = g_timeout_add(50, WakeLoop, nullptr);
  while (!job.Taken && !JobEnded(gtk_print_operation_get_status(operation)) && g_get_monotonic_time() < end)
    g_main_context_iteration(nullptr, TRUE);
  g_source_remove(wake);
}

struct PrinterKind {
  const char *Name;
  bool Found = false;
  bool Virtual = false;
};

gboolean NotePrinterKind(GtkPrinter *printer, gpointer data) {
  auto *kind = static_cast<PrinterKind *>(data);
  if (g_strcmp0(gtk_printer_get_name(printer), kind->Name) != 0) return FALSE;
  kind->Found = true;
  kind->Virtual = gtk_printer_is_virtual(printer);
  return TRUE; // found: the list ends here
}

// Whether the job went to a printer: a print server took it, or a printer
// that keeps no jobs (such as the file printer) has written it. A job the
// toolkit marked finished without a print server ever taking it went to
// such a printer, or to a server that refused it.
bool JobAccepted(GtkPrintOperation *operation, const PrintJob &job) {
  AwaitServerAnswer(operation, job);
  if (job.Taken) return true;
  if (gtk_print_operation_get_status(operation) != GTK_PRINT_STATUS_FINISHED) return false;
  GtkPrintSettings *settings = gtk_print_operation_get_print_settings(operation);
  PrinterKind kind{settings ? gtk_print_settings_get_printer(settings) : nullptr};
  if (!kind.Name) return false;
  gtk_enumerate_printers(NotePrinterKind, &kind, nullptr, TRUE);
  return kind.Found && kind.Virtual;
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
  g_signal_connect(operation.get(), "status-changed", G_CALLBACK(PrintRunStatusChanged), &job);
  ApplyStoredState(operation.get());
  PrintPageCount = PageCount;
  gtk_print_operation_set_allow_async(operation.get(), FALSE);
  // The toolkit reports a job as applied once its data is handed over, also
  // when the print server refuses it; following the job's status tells the
  // two apart.
  gtk_print_operation_set_track_print_status(operation.get(), TRUE);

  const GtkPrintOperationAction action =
      ShowDialog ? GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG : GTK_PRINT_OPERATION_ACTION_PRINT;
  const GtkPrintOperationResult result =
      gtk_print_operation_run(operation.get(), action, PrintParentWindow(), nullptr);
  const bool applied = result == GTK_PRINT_OPERATION_RESULT_APPLY && JobAccepted(operation.get(), job);
  if (applied) StoreOperationSettings(operation.get());
  // The toolkit may go on following the job after the call; the handlers'
  // record ends with it.
  g_signal_handlers_disconnect_by_data(operation.get(), &job);
  return applied ? 1 : 0;
}

TVornContext VornCreatePrinterContext(TVornPrintContext Context, float *Width, float *Height) {
  *Width = static_cast<float>(gtk_print_context_get_width(Context));
  *Height = static_cast<float>(gtk_print_context_get_height(Context));
  return gtk_print_context_get_cairo_context(Context);
}

} // extern "C"
