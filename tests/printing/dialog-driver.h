// Drives the toolkit's print and page setup dialogs from inside the export
// that runs them: a script of steps runs on a main-loop timeout scheduled
// before the call, moves the pointer and types through XTest, and a guard
// cancels the dialog when the script does not finish in time.
#pragma once

#include <functional>
#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "input/host-window.h"

namespace print_test {

// A step answers true when it is done; a step that waits answers false and
// runs again on the next tick.
using Step = std::function<bool()>;

class DialogDriver {
public:
  // dialog_type: the toolkit type of the dialog the script works on. The
  // script runs from the next main-loop iteration on, so steps are added
  // right after construction, before the export that runs the dialog.
  explicit DialogDriver(GType dialog_type, int guard_ms = 20000);
  DialogDriver &Add(Step step);
  DialogDriver &Add(const std::vector<Step> &steps);
  ~DialogDriver();
  DialogDriver(const DialogDriver &) = delete;
  DialogDriver &operator=(const DialogDriver &) = delete;

  // The mapped dialog of the type, or null.
  GtkWidget *Dialog() const;
  bool Finished() const { return Next == Steps.size(); }
  bool TimedOut = false;

  // Steps.
  Step WaitForDialog();
  Step ClickWidget(std::function<GtkWidget *()> find);
  Step ClickResponse(int response);
  Step Type(const std::string &text);
  Step Tap(unsigned long keysym);
  Step Pause(int ms);
  Step Run(std::function<void()> action); // runs once, for checks

  input_test::FakeInput Input;

private:
  static gboolean Tick(gpointer self);
  static gboolean Guard(gpointer self);
  GType DialogType;
  std::vector<Step> Steps;
  size_t Next = 0;
  guint TickSource = 0;
  guint GuardSource = 0;
};

// The first mapped widget under root that satisfies pred, depth first.
GtkWidget *FindWidget(GtkWidget *root, const std::function<bool(GtkWidget *)> &pred);
// The first mapped button whose label is label (mnemonic underscores kept).
GtkWidget *FindButton(GtkWidget *root, const char *label);
// Clicks the point (x, y) of widget, in its own allocation's coordinates.
void ClickAt(input_test::FakeInput &input, GtkWidget *widget, int x, int y);
// Clicks the row of the tree view whose GtkPrinter column holds a printer of
// the given name; false when there is no such row.
bool ClickPrinterRow(input_test::FakeInput &input, GtkWidget *tree_view, const char *printer_name);

// Widgets of the print dialog: its printer list and the entry of the page
// range beside the "Pages" radio button.
GtkWidget *PrinterList(GtkWidget *dialog);
GtkWidget *PageRangeEntry(GtkWidget *dialog);
// Steps that select the printer of that name by a click on its row (the
// row may appear late: printers are listed as the print server answers)
// and wait until the dialog has taken it.
std::vector<Step> ChoosePrinter(DialogDriver &d, const char *printer_name);
// The orientation radio button of the page setup dialog whose label reads
// text.
GtkWidget *OrientationButton(GtkWidget *dialog, const char *text);
// Steps that click the page setup dialog's orientation button labelled text
// and wait until it is the chosen one.
std::vector<Step> ChooseOrientation(DialogDriver &d, const char *text);

} // namespace print_test
