// Owners for the toolkit values the drag-and-drop code holds.
#pragma once

#include <gtk/gtk.h>
#include <memory>

namespace vorn {

struct GtkTargetListUnref {
  void operator()(GtkTargetList *l) const {
    if (l) gtk_target_list_unref(l);
  }
};
using GtkTargetListPtr = std::unique_ptr<GtkTargetList, GtkTargetListUnref>;

struct GStrvFree {
  void operator()(gchar **v) const { g_strfreev(v); }
};
using GStrvPtr = std::unique_ptr<gchar *, GStrvFree>;

} // namespace vorn
