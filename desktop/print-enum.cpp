// The system's printers, listed to the host one by one.
#include <gtk/gtkunixprint.h>

#include "api/utf.h"
#include "desktop/print-private.h"

namespace vorn {

namespace {

gboolean EnumPrinterCallback(GtkPrinter *printer, gpointer data) {
  // A printer without a name is listed with an empty title.
  const std::u16string title = Utf8ToUtf16(gtk_printer_get_name(printer));
  // The host may keep the printer for later calls, so the reference stays.
  g_object_ref(printer);
  EnumPrintersProc(data, printer, reinterpret_cast<const TVornChar *>(title.c_str()));
  return FALSE; // go on to the next printer
}

} // namespace

} // namespace vorn

extern "C" {

void VornEnumPrinters(TVornPrintersEnum Proc, void *Data) {
  // The toolkit lists the printers from inside its own loop and returns
  // when every backend has listed all of its printers.
  vorn::EnumPrintersProc = Proc;
  gtk_enumerate_printers(vorn::EnumPrinterCallback, Data, nullptr, TRUE);
  vorn::EnumPrintersProc = nullptr;
}

TVornBool VornIsDefaultPrinter(TVornPrinter Printer) {
  return gtk_printer_is_default(Printer) ? 1 : 0;
}

} // extern "C"
