// An owner for a child widget the library makes and places itself: it keeps
// one reference of its own, so the widget stays valid when the container it
// was placed in goes away first, and destroys it when released.
#pragma once

#include <gtk/gtk.h>
#include <memory>

namespace vorn {

struct WidgetDestroy {
  void operator()(GtkWidget *w) const {
    if (!w) return;
    gtk_widget_destroy(w);
    g_object_unref(w);
  }
};
using OwnedWidgetPtr = std::unique_ptr<GtkWidget, WidgetDestroy>;

// Takes the new widget's floating reference as the owner's own.
inline OwnedWidgetPtr AdoptWidget(GtkWidget *w) { return OwnedWidgetPtr(GTK_WIDGET(g_object_ref_sink(w))); }

} // namespace vorn
