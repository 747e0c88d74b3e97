// Process-wide printing state shared by the printer, print-job and page
// setup files: the settings and page setup carried from one dialog or job to
// the next, and the single slots of the operation that is running.
#pragma once

#include <gtk/gtk.h>

#include "api/vorn.h"
#include "core/owned.h"

namespace vorn {

// Settings carried between print dialogs and print jobs, or null.
extern GObjectPtr<GtkPrintSettings> StoredPrintSettings;
// The default page setup of every print operation, or null.
extern GObjectPtr<GtkPageSetup> StoredPageSetup;
// Page count of the job being run, read when the job begins.
extern int32_t PrintPageCount;
// Set when the print dialog's operation begins to print.
extern bool PrintDialogAccepted;
// The host callback of the printer enumeration in progress, or null.
extern TVornPrintersEnum EnumPrintersProc;

// Replaces StoredPrintSettings by the operation's settings (a reference of
// its own); nothing changes when the operation has none.
void StoreOperationSettings(GtkPrintOperation *operation);

// Gives the stored settings and page setup, where they exist, to a new
// print operation.
void ApplyStoredState(GtkPrintOperation *operation);

// The window dialogs are parented to: the main window, or null.
GtkWindow *PrintParentWindow();

// The toolkit's print-pages value for a host range; false for a range the
// host's enumeration does not have, which leaves the setting as it is.
bool PrintRangeToPrintPages(TPrintRange range, GtkPrintPages *pages);
// The host range for the toolkit's print-pages value; false for CURRENT and
// any other value, which leaves the host's range as it was.
bool PrintPagesToPrintRange(GtkPrintPages pages, TPrintRange *range);

// The toolkit length unit for a host measure unit.
GtkUnit PageUnitToGtkUnit(TPageMeasureUnits units);

// The page setup every page setup export works on, created on first use.
GtkPageSetup *EnsureStoredPageSetup();

} // namespace vorn
