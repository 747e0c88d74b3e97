/*
 * Turns the fixed number 69 into an atom without a lookup by name, then asks the toolkit for that
 * selection's clipboard.
 */
#include "desktop/clipboard-private.h"

namespace vorn {

namespace {
constexpr int kClipboardAtom = 69;
} // namespace

GdkAtom IntToAtom(int number) { return GDK_POINTER_TO_ATOM(GINT_TO_POINTER(number)); }

GdkAtom MakeAtom(int number) { return IntToAtom(number); }

GdkAtom ClipboardSelection() { return MakeAtom(kClipboardAtom); }

GtkClipboard *SystemClipboard() { return gtk_clipboard_get(ClipboardSelection()); }

} // namespace vorn
