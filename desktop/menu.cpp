// Menu bars, menus and items: creation and assembly.
#include "api/vorn.h"
#include "desktop/menu-private.h"
#include "window/geometry-private.h"
#include "window/window-private.h"

extern "C" TVornWidget VornCreateMainMenu(TVornWindow *Window) {
  GtkWidget *bar = gtk_menu_bar_new();
  gtk_widget_show(bar);
  if (!Window) return bar;
  // The old bar takes its menus and items with it.
  if (Window->MenuBar) gtk_widget_destroy(Window->MenuBar);
  gtk_box_pack_start(GTK_BOX(Window->Box), bar, FALSE, FALSE, 0);
  vorn::SetMenuBar(Window, bar);
  return bar;
}

extern "C" TVornWidget VornCreateMenu(TVornWindow *Window) {
  GtkWidget *menu = gtk_menu_new();
  // Without a window the menu still works; its items' shortcuts do not.
  if (Window) gtk_menu_set_accel_group(GTK_MENU(menu), Window->AccelGroup);
  gtk_widget_show(menu);
  return menu;
}

extern "C" TVornWidget VornCreateMenuItem(const TVornMenuItem *Item) {
  const char16_t *text = reinterpret_cast<const char16_t *>(Item->Text);
  GtkWidget *widget;
  if (text && text[0] == u'-' && text[1] == 0)
    widget = gtk_separator_menu_item_new();
  else
    widget = vorn::BuildMenuItem(*Item, Item->Checked != 0);
  vorn::ApplyMenuVisibility(widget, Item->Visible);
  return widget;
}

extern "C" void VornMenuAddItem(TVornWidget Menu, TVornWidget Item) {
  gtk_menu_shell_append(GTK_MENU_SHELL(Menu), Item);
}

extern "C" void VornSetSubmenu(TVornWidget Item, TVornWidget Submenu) {
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(Item), Submenu);
}
