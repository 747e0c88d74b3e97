// Updating an item's check mark, caption and visibility, rebuilding a plain
// item as a check item in the same place when it gains a mark.
#include "api/vorn.h"
#include "core/owned.h"
#include "desktop/menu-owned.h"
#include "desktop/menu-private.h"

namespace {

// Holds MenuUpdating for the length of one update, however it ends.
class UpdatingScope {
public:
  UpdatingScope() { vorn::MenuUpdating = true; }
  ~UpdatingScope() { vorn::MenuUpdating = false; }
  UpdatingScope(const UpdatingScope &) = delete;
  UpdatingScope &operator=(const UpdatingScope &) = delete;
};

// Replaces the plain item by a check item built from the record, at the
// same position in the same menu, and answers the new item. The old item
// is released.
GtkWidget *ReplaceWithCheckItem(GtkWidget *current, const TVornMenuItem &item) {
  GtkWidget *parent = gtk_widget_get_parent(current);
  GtkWidget *check = vorn::BuildMenuItem(item, true);
  if (!parent) {
    // Not in any menu yet: nothing to keep a place in. The host held the
    // only handle of the old item, which the update replaces.
    vorn::GObjectPtr<GtkWidget> old(GTK_WIDGET(g_object_ref_sink(current)));
    gtk_widget_destroy(current);
    return check;
  }
  vorn::GListPtr children(gtk_container_get_children(GTK_CONTAINER(parent)));
  const gint index = g_list_index(children.get(), current);
  children.reset();
  gtk_container_remove(GTK_CONTAINER(parent), current);
  gtk_menu_shell_insert(GTK_MENU_SHELL(parent), check, index);
  return check;
}

} // namespace

extern "C" TVornWidget VornUpdateMenuItem(TVornWidget Widget, const TVornMenuItem *Item) {
  UpdatingScope updating;
  GtkWidget *current = Widget;
  const bool is_check = g_object_get_data(G_OBJECT(current), vorn::kMenuCheckKey) != nullptr;
  if (Item->Checked && !is_check) {
    current = ReplaceWithCheckItem(current, *Item);
  } else if (GTK_IS_CHECK_MENU_ITEM(current)) {
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(current), Item->Checked != 0);
  }
  const std::string caption = vorn::MnemonicCaption(reinterpret_cast<const char16_t *>(Item->Text));
  gtk_menu_item_set_label(GTK_MENU_ITEM(current), caption.c_str());
  vorn::ApplyMenuVisibility(current, Item->Visible);
  return current;
}
