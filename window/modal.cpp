// The modal loop: a nested main loop for one window with every other window
// disabled, until the host's modal procedure stores a result.
#include <algorithm>
#include <vector>

#include "core/owned.h"
#include "window/input-private.h"

void SetWindowEnabled(TVornWindow *w, bool enabled) {
  if (w->Enabled == enabled) return;
  w->Enabled = enabled;
  gtk_window_set_accept_focus(GTK_WINDOW(w->GtkWindow), enabled);
}

namespace vorn {

namespace {

// The enabled flag every listed window had when a loop began, given back to
// each of those windows that is still alive when the loop is left, however
// it is left. A loop inside another thus leaves the windows the outer loop
// disabled as they were, and an outermost loop leaves every window enabled.
// Windows made during the loop are not in the record and stay as they are.
//
// A window is known by its native window, on which the record holds a
// reference: a window destroyed meanwhile has left WindowList and is never
// looked at again, and no window made later can have that native window.
class EnabledRecord {
public:
  EnabledRecord() {
    entries_.reserve(WindowList->size());
    for (TVornWindow *w : *WindowList)
      entries_.push_back({GObjectPtr<GtkWidget>(GTK_WIDGET(g_object_ref(w->GtkWindow))), w->Enabled});
  }
  ~EnabledRecord() {
    for (const Entry &e : entries_)
      if (TVornWindow *w = ListedWindowOf(e.Native.get())) SetWindowEnabled(w, e.Enabled);
  }
  EnabledRecord(const EnabledRecord &) = delete;
  EnabledRecord &operator=(const EnabledRecord &) = delete;

private:
  struct Entry {
    GObjectPtr<GtkWidget> Native;
    bool Enabled;
  };

  static TVornWindow *ListedWindowOf(GtkWidget *native) {
    auto it = std::find_if(WindowList->begin(), WindowList->end(),
                           [native](TVornWindow *w) { return w->GtkWindow == native; });
    return it == WindowList->end() ? nullptr : *it;
  }

  std::vector<Entry> entries_;
};

int32_t RunModalLoop(TVornWindow *w, TVornModal proc) {
  // The modal procedure is called with the window's Data after every
  // iteration; a host that destroys the window meanwhile still gets its Data.
  HostCallbackScope scope(w);
  int32_t result = 0;
  EnabledRecord restore;
  // Inside another loop the window may be one that loop disabled (a dialog
  // made before it began); it takes input and focus while its own loop runs.
  SetWindowEnabled(w, true);
  for (TVornWindow *other : *WindowList)
    if (other != w) SetWindowEnabled(other, false);
  do {
    gtk_main_iteration();
    proc(w->CreateStruct.Data, &result);
  } while (result == 0);
  return result;
}

} // namespace

} // namespace vorn

extern "C" int32_t VornShowModal(TVornWindow *Window, TVornModal Proc) {
  return vorn::RunModalLoop(Window, Proc);
}
