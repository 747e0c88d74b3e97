// Host side of the menu tests: item records whose click callback records
// the Data it receives, and real pointer and key input through XTest.
#pragma once

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>

#include "vorn.h"

namespace menu_test {

// Every click callback of the tests appends its Data here.
extern std::vector<void *> Clicks;
void RecordClick(void *data);

// An item record; the text is kept alive by the record.
struct ItemRecord {
  explicit ItemRecord(const char *text, void *data = nullptr, int32_t shortcut = 0, bool checked = false,
                      bool visible = true);
  ItemRecord(const ItemRecord &) = delete;
  ItemRecord &operator=(const ItemRecord &) = delete;
  const TVornMenuItem *Get() const { return &Rec; }
  std::u16string Text;
  TVornMenuItem Rec{};
};

// The children of a menu shell, in order.
std::vector<GtkWidget *> Children(GtkWidget *shell);
// The label widget inside an item, or null.
GtkLabel *LabelOf(GtkWidget *item);

// Counts "destroy" emissions of a widget into *count.
void CountDestroy(GtkWidget *widget, int *count);

// XTest on a display connection of the test's own.
struct Input {
  Input();
  ~Input();
  // Clicks the left button over the middle of a mapped widget, releasing
  // it hold_ms after the press.
  void ClickWidget(GtkWidget *widget, int hold_ms = 30);
  // Presses the modifiers, taps the key, releases them again.
  void Chord(const std::vector<KeySym> &modifiers, KeySym key);
  Display *Dpy = nullptr;
};

} // namespace menu_test
