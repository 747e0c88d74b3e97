/*
 * Finds widgets in live GTK dialogs and works them with fake pointer and key input, one small step
 * at a time. The step builders return closures that Tick calls in order from a main-loop timeout,
 * so a script advances while a dialog's own loop is running. Steps look up the dialog and its
 * widgets again on each run, and a lookup that fails simply means another try on the next tick.
 * Closures hold a pointer or reference to the driver, so it must outlive them.
 */
#include "printing/dialog-driver.h"

#include <X11/keysym.h>
#include <cstring>
#include <gtk/gtkunixprint.h>
#include <memory>

#include "support/harness.h"

namespace print_test {

namespace {

// An unmapped widget ends the search of its whole branch, so children on a hidden notebook page
// are not found. Once found is set, the remaining calls return at once.
void Collect(GtkWidget *w, const std::function<bool(GtkWidget *)> &pred, GtkWidget **found) {
  if (*found || !gtk_widget_get_mapped(w)) return;
  if (pred(w)) {
    *found = w;
    return;
  }
  if (!GTK_IS_CONTAINER(w)) return;
  GList *children = gtk_container_get_children(GTK_CONTAINER(w));
  for (GList *i = children; i && !*found; i = i->next) Collect(GTK_WIDGET(i->data), pred, found);
  // Frees only the list cells; the widgets still belong to their container.
  g_list_free(children);
}

// Root position of a point of widget.
void WidgetToRoot(GtkWidget *widget, int x, int y, int *rx, int *ry) {
  GtkWidget *top = gtk_widget_get_toplevel(widget);
  int tx = 0, ty = 0;
  // Goes through the toplevel: a point at (10, 5) in a widget placed at (100, 40) becomes (110,
  // 45), and a window origin of (300, 200) makes it (410, 245) on the root.
  gtk_widget_translate_coordinates(widget, top, x, y, &tx, &ty);
  int ox = 0, oy = 0;
  gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
  *rx = ox + tx;
  *ry = oy + ty;
}

} // namespace

GtkWidget *FindWidget(GtkWidget *root, const std::function<bool(GtkWidget *)> &pred) {
  GtkWidget *found = nullptr;
  if (root) Collect(root, pred, &found);
  return found;
}

GtkWidget *FindButton(GtkWidget *root, const char *label) {
  return FindWidget(root, [label](GtkWidget *w) {
    if (!GTK_IS_BUTTON(w)) return false;
    const char *l = gtk_button_get_label(GTK_BUTTON(w));
    return l && std::strcmp(l, label) == 0;
  });
}

void ClickAt(input_test::FakeInput &input, GtkWidget *widget, int x, int y) {
  int rx = 0, ry = 0;
  WidgetToRoot(widget, x, y, &rx, &ry);
  input.MoveTo(rx, ry);
  input.Click(1);
}

bool ClickPrinterRow(input_test::FakeInput &input, GtkWidget *tree_view, const char *printer_name) {
  GtkTreeView *tv = GTK_TREE_VIEW(tree_view);
  GtkTreeModel *model = gtk_tree_view_get_model(tv);
  const int columns = gtk_tree_model_get_n_columns(model);
  GtkTreeIter iter;
  for (bool ok = gtk_tree_model_get_iter_first(model, &iter); ok; ok = gtk_tree_model_iter_next(model, &iter)) {
    for (int c = 0; c < columns; c++) {
      // The printer column is recognised by its type and content, so no column index of the
      // dialog's model is assumed.
      if (!g_type_is_a(gtk_tree_model_get_column_type(model, c), G_TYPE_OBJECT)) continue;
      GObject *object = nullptr;
      gtk_tree_model_get(model, &iter, c, &object, -1);
      const bool match = object && GTK_IS_PRINTER(object) &&
                         std::strcmp(gtk_printer_get_name(GTK_PRINTER(object)), printer_name) == 0;
      // gtk_tree_model_get hands out a reference of its own. The name is compared before this
      // release, and only the bool is used afterwards.
      if (object) g_object_unref(object);
      if (!match) continue;
      GtkTreePath *path = gtk_tree_model_get_path(model, &iter);
      GdkRectangle cell{};
      // With a null column GTK fills in only the vertical extent and leaves x at 0. The result is
      // in bin window coordinates, which exclude the headers, hence the conversion before the
      // click.
      gtk_tree_view_get_cell_area(tv, path, nullptr, &cell);
      gtk_tree_path_free(path);
      int wx = 0, wy = 0;
      gtk_tree_view_convert_bin_window_to_widget_coords(tv, cell.x + 40, cell.y + cell.height / 2, &wx, &wy);
      ClickAt(input, tree_view, wx, wy);
      return true;
    }
  }
  return false;
}

GtkWidget *PrinterList(GtkWidget *dialog) {
  return FindWidget(dialog, [](GtkWidget *w) { return GTK_IS_TREE_VIEW(w); });
}

GtkWidget *PageRangeEntry(GtkWidget *dialog) {
  GtkWidget *radio = FindButton(dialog, "Pag_es:");
  if (!radio) return nullptr;
  GtkWidget *grid = gtk_widget_get_parent(radio);
  // A spin button is also a GtkEntry, so it has to be excluded by name. Searching from the radio
  // button's parent keeps entries elsewhere in the dialog out.
  return FindWidget(grid, [](GtkWidget *w) { return GTK_IS_ENTRY(w) && !GTK_IS_SPIN_BUTTON(w); });
}

std::vector<Step> ChoosePrinter(DialogDriver &d, const char *printer_name) {
  // Copied because the steps run after this call has returned, when the caller's pointer may no
  // longer be valid.
  const std::string name = printer_name;
  return {
      [&d, name] {
        GtkWidget *list = PrinterList(d.Dialog());
        return list && ClickPrinterRow(d.Input, list, name.c_str());
      },
      [&d, name] {
        GtkPrinter *p = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(d.Dialog()));
        return p && name == gtk_printer_get_name(p);
      },
  };
}

GtkWidget *OrientationButton(GtkWidget *dialog, const char *text) {
  return FindWidget(dialog, [text](GtkWidget *w) {
    if (!GTK_IS_RADIO_BUTTON(w)) return false;
    // The text is read from the label inside the button, so the comparison is with the displayed
    // text, without mnemonic underscores.
    GtkWidget *label = FindWidget(w, [](GtkWidget *c) { return GTK_IS_LABEL(c); });
    return label && std::strcmp(gtk_label_get_text(GTK_LABEL(label)), text) == 0;
  });
}

std::vector<Step> ChooseOrientation(DialogDriver &d, const char *text) {
  const std::string label = text;
  return {
      d.ClickWidget([&d, label] { return OrientationButton(d.Dialog(), label.c_str()); }),
      [&d, label] {
        GtkWidget *b = OrientationButton(d.Dialog(), label.c_str());
        return b && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(b));
      },
  };
}

DialogDriver::DialogDriver(GType dialog_type, int guard_ms) : DialogType(dialog_type) {
  // Both timeouts carry a raw pointer to this object, which is why the destructor has to remove
  // whichever is still pending.
  TickSource = g_timeout_add(60, Tick, this);
  GuardSource = g_timeout_add(guard_ms, Guard, this);
}

DialogDriver &DialogDriver::Add(Step step) {
  Steps.push_back(std::move(step));
  return *this;
}

DialogDriver &DialogDriver::Add(const std::vector<Step> &steps) {
  for (const Step &s : steps) Steps.push_back(s);
  return *this;
}

DialogDriver::~DialogDriver() {
  if (TickSource) g_source_remove(TickSource);
  if (GuardSource) g_source_remove(GuardSource);
}

GtkWidget *DialogDriver::Dialog() const {
  GtkWidget *found = nullptr;
  GList *tops = gtk_window_list_toplevels();
  for (GList *i = tops; i && !found; i = i->next)
    if (G_TYPE_CHECK_INSTANCE_TYPE(i->data, DialogType) && gtk_widget_get_mapped(GTK_WIDGET(i->data)))
      found = GTK_WIDGET(i->data);
  // The list is ours to free but its windows are not, so the returned pointer is borrowed.
  g_list_free(tops);
  return found;
}

gboolean DialogDriver::Tick(gpointer self) {
  auto *d = static_cast<DialogDriver *>(self);
  // Runs at most one step per tick, which gives the dialog time to handle the input of one step
  // before the next begins. A step answering false keeps its place.
  if (d->Next < d->Steps.size() && d->Steps[d->Next]()) d->Next++;
  // An empty script counts as finished on the first tick and stops the timeout, so steps added
  // after that would not run.
  if (d->Next < d->Steps.size()) return G_SOURCE_CONTINUE;
  // Cleared because returning G_SOURCE_REMOVE destroys the source; the destructor must not remove
  // that id again.
  d->TickSource = 0;
  return G_SOURCE_REMOVE;
}

gboolean DialogDriver::Guard(gpointer self) {
  auto *d = static_cast<DialogDriver *>(self);
  d->TimedOut = true;
  // The cancel response lets the call that runs the dialog return, so a stuck script does not
  // block the test. TimedOut is set even when no dialog is mapped.
  if (GtkWidget *dialog = d->Dialog()) gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  d->GuardSource = 0;
  return G_SOURCE_REMOVE;
}

Step DialogDriver::WaitForDialog() {
  return [this] {
    GtkWidget *dialog = Dialog();
    if (!dialog) return false;
    // Wait until the dialog is on screen and has the keyboard focus.
    return gtk_window_is_active(GTK_WINDOW(dialog)) != FALSE;
  };
}

Step DialogDriver::ClickWidget(std::function<GtkWidget *()> find) {
  return [this, find] {
    GtkWidget *w = find();
    if (!w) return false;
    GtkAllocation a{};
    gtk_widget_get_allocation(w, &a);
    // Aims at the middle: a widget of 80 by 30 is clicked at (40, 15).
    ClickAt(Input, w, a.width / 2, a.height / 2);
    return true;
  };
}

Step DialogDriver::ClickResponse(int response) {
  return ClickWidget([this, response]() -> GtkWidget * {
    GtkWidget *dialog = Dialog();
    if (!dialog) return nullptr;
    GtkWidget *button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
    // An insensitive button is treated as not found, so the step waits until the dialog enables
    // it.
    return button && gtk_widget_is_sensitive(button) ? button : nullptr;
  });
}

Step DialogDriver::Type(const std::string &text) {
  return [this, text] {
    for (char c : text) {
      const KeySym sym = c == '-' ? XK_minus : c == ',' ? XK_comma : static_cast<KeySym>(c);
      Input.Tap(sym);
    }
    return true;
  };
}

Step DialogDriver::Tap(unsigned long keysym) {
  return [this, keysym] {
    Input.Tap(keysym);
    return true;
  };
}

Step DialogDriver::Pause(int ms) {
  // Shared, so that copies of the step made by std::function keep one deadline. It is set on the
  // first run, not when the script is built: Pause(500) first run at 12.0 s is done at the first
  // tick from 12.5 s on.
  auto until = std::make_shared<double>(0);
  return [until, ms] {
    if (*until == 0) *until = vorn_test::Now() + ms / 1000.0;
    return vorn_test::Now() >= *until;
  };
}

Step DialogDriver::Run(std::function<void()> action) {
  return [action] {
    action();
    return true;
  };
}

} // namespace print_test
