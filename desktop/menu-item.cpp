// Building menu items from the host's record and reporting their clicks.
#include "desktop/menu-private.h"

#include <cinttypes>
#include <cstdio>

#include "core/encodings.h"

namespace vorn {

bool MenuUpdating = false;

namespace {

// Any non-null pointer marks a check item; the value itself is not read.
char CheckMarker;

} // namespace

std::string MenuAccelPath(const void *data) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRId64,
                static_cast<int64_t>(reinterpret_cast<intptr_t>(data)));
  return std::string("<menu>/") + digits;
}

// The new widget has a floating reference, which the menu it is added to takes over.
GtkWidget *BuildMenuItem(const TVornMenuItem &item, bool check) {
  const std::string caption = MnemonicCaption(reinterpret_cast<const char16_t *>(item.Text));
  GtkWidget *widget;
  if (check) {
    widget = gtk_check_menu_item_new_with_mnemonic(caption.c_str());
    // Callers ask for a check item only when the record is marked, so the mark starts on.
    gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), TRUE);
    // VornUpdateMenuItem looks for this key to toggle an existing check item instead of rebuilding
    // it.
    g_object_set_data(G_OBJECT(widget), kMenuCheckKey, &CheckMarker);
  } else {
    widget = gtk_menu_item_new_with_mnemonic(caption.c_str());
  }
  g_object_set_data(G_OBJECT(widget), kMenuDataKey, item.Data);
  g_object_set_data(G_OBJECT(widget), kMenuClickKey, reinterpret_cast<gpointer>(item.OnClick));
  if (item.ShortCut != 0) {
    // The path depends on Data alone, so items with equal Data share one accelerator entry, as
    // does a check item that replaces a plain one.
    const std::string path = MenuAccelPath(item.Data);
    gtk_menu_item_set_accel_path(GTK_MENU_ITEM(widget), path.c_str());
    uint32_t key = 0, mods = 0;
    ShortCutToGdkKey(item.ShortCut, key, mods);
    gtk_accel_map_add_entry(path.c_str(), key, static_cast<GdkModifierType>(mods));
  }
  // Connected after the initial check mark, so that setting it reports nothing.
  g_signal_connect_data(widget, "activate", G_CALLBACK(MenuItemActivate), item.Data, nullptr,
                        static_cast<GConnectFlags>(0));
  return widget;
}

void ApplyMenuVisibility(GtkWidget *widget, TVornBool visible) {
  if (visible)
    gtk_widget_show(widget);
  else
    gtk_widget_hide(widget);
}

void MenuItemActivate(GtkWidget *item, gpointer data) {
  // Changing a check mark from code emits "activate" just as a click does, so the handler needs
  // the flag to tell them apart.
  if (MenuUpdating) return;
  auto click = reinterpret_cast<TVornMenuClick>(g_object_get_data(G_OBJECT(item), kMenuClickKey));
  click(data);
}

} // namespace vorn
