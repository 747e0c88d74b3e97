// The system clipboard shared by the text and image exports.
#pragma once

#include <gtk/gtk.h>

namespace vorn {

// An atom given by its predefined number, taken unchanged.
GdkAtom IntToAtom(int number);
// The predefined atom of that number.
GdkAtom MakeAtom(int number);
// The CLIPBOARD selection (predefined atom 69); PRIMARY is never used.
GdkAtom ClipboardSelection();

// The toolkit's clipboard object for the CLIPBOARD selection of the default
// display, looked up afresh on every call. It stays the toolkit's.
GtkClipboard *SystemClipboard();

} // namespace vorn
