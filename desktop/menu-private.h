// Menu items: captions, accelerator paths, building an item from the host's
// record, and the "activate" handler that reports clicks to the host.
#pragma once

#include <gtk/gtk.h>
#include <string>

#include "api/vorn.h"

namespace vorn {

// True only while VornUpdateMenuItem runs; activations the update causes
// are then not reported.
extern bool MenuUpdating;

// Object data keys on plain and check items.
inline constexpr const char *kMenuDataKey = "vorn";
inline constexpr const char *kMenuClickKey = "vorn_click";
inline constexpr const char *kMenuCheckKey = "vorn_check";

// The host's caption in the toolkit's mnemonic form: '&x' makes x the
// mnemonic, "&&" and a lone '&' at the end are a literal '&', and every
// '_' of the host's text stays a literal '_'. Null gives the empty string.
std::string MnemonicCaption(const char16_t *text);

// "<menu>/" followed by the pointer's value as a signed decimal number.
std::string MenuAccelPath(const void *data);

// A plain or check item from the record, with its object data, accelerator
// and "activate" handler, neither shown nor hidden yet.
GtkWidget *BuildMenuItem(const TVornMenuItem &item, bool check);

// Shows the widget when visible is non-zero, else hides it.
void ApplyMenuVisibility(GtkWidget *widget, TVornBool visible);

// "activate" of every plain and check item; data is the item's Data.
void MenuItemActivate(GtkWidget *item, gpointer data);

} // namespace vorn
