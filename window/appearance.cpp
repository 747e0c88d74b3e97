// What a window shows of itself: its title, its icon, the tooltip of its
// client area, and the pointer shape over it.
#include <string>

#include "api/utf.h"
#include "core/owned.h"
#include "draw/pixbuf-private.h"
#include "window/window-private.h"

namespace vorn {

namespace {

// Toolkit text of a host string; null gives the empty string.
std::string HostText(const TVornChar *text) { return text ? Utf16ToUtf8(text) : std::string(); }

void ApplyWindowTitle(TVornWindow *w, const TVornChar *title) {
  gtk_window_set_title(GTK_WINDOW(w->GtkWindow), HostText(title).c_str());
}

void ApplyWindowIcon(TVornWindow *w, const void *data, int32_t size) {
  // The native window takes its own reference; the object keeps none.
  GObjectPtr<GdkPixbuf> icon(LoadMemoryPixbuf(data, size));
  w->Icon = icon.get();
  gtk_window_set_icon(GTK_WINDOW(w->GtkWindow), icon.get());
}

void SetTooltip(TVornWindow *w, const TVornChar *text) {
  gtk_widget_set_tooltip_text(w->DrawingArea, HostText(text).c_str());
  gtk_widget_set_has_tooltip(w->DrawingArea, TRUE);
}

void ClearTooltip(TVornWindow *w) { gtk_widget_set_has_tooltip(w->DrawingArea, FALSE); }

// Pointer shapes of the codes -1 (first entry) to -22 (last); kNoCursor
// leaves the window with its parent's default pointer.
constexpr int kNoCursor = -1000;
constexpr int kCursorTypes[22] = {
    GDK_BLANK_CURSOR,      GDK_ARROW,       GDK_CROSS,          GDK_XTERM,
    kNoCursor,             kNoCursor,       GDK_DOUBLE_ARROW,   kNoCursor,
    GDK_SB_H_DOUBLE_ARROW, GDK_CENTER_PTR,  GDK_WATCH,          kNoCursor,
    kNoCursor,             GDK_SB_H_DOUBLE_ARROW, GDK_DOUBLE_ARROW, kNoCursor,
    kNoCursor,             kNoCursor,       kNoCursor,          GDK_QUESTION_ARROW,
    GDK_HAND1,             GDK_FLEUR,
};

int CursorTypeOf(TCursor cursor) {
  if (cursor < -22 || cursor > -1) return kNoCursor;
  return kCursorTypes[-cursor - 1];
}

void ApplyCursor(TVornWindow *w, TCursor code) {
  GdkWindow *window = gtk_widget_get_window(w->GtkWindow);
  if (!window) return;
  GObjectPtr<GdkCursor> cursor;
  const int type = CursorTypeOf(code);
  if (type != kNoCursor)
    cursor.reset(gdk_cursor_new_for_display(gtk_widget_get_display(w->GtkWindow),
                                            static_cast<GdkCursorType>(type)));
  gdk_window_set_cursor(window, cursor.get());
}

} // namespace

} // namespace vorn

extern "C" void VornSetWindowTitle(TVornWindow *Window, const TVornChar *Title) {
  vorn::ApplyWindowTitle(Window, Title);
}

extern "C" void VornSetWindowIcon(TVornWindow *Window, const void *Data, int32_t Size) {
  vorn::ApplyWindowIcon(Window, Data, Size);
}

extern "C" void VornAddTooltip(TVornWindow *Window, const TVornChar *Text) {
  vorn::SetTooltip(Window, Text);
}

extern "C" void VornRemoveTooltip(TVornWindow *Window) { vorn::ClearTooltip(Window); }

extern "C" void VornSetCursor(TCursor Cursor) {
  if (vorn::MouseWindow) vorn::ApplyCursor(vorn::MouseWindow, Cursor);
}
