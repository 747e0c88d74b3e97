// Pointer, button, wheel and key signals of a window's client widget, turned
// into the host's Motion and Key calls.
#include <cmath>
#include <string>

#include "api/utf.h"
#include "core/encodings.h"
#include "core/owned.h"
#include "window/input-dispatch-private.h"
#include "window/input-private.h"

namespace vorn {

namespace {

// True when the client widget's pixel under the screen point (root_x,
// root_y) is fully transparent. The sample is taken in the coordinates of the
// client widget's own window, which are the units of the root coordinates, so
// the pixel read is the one under the pointer whatever the resolution scale.
// A failed read counts as opaque.
bool IsTransparentAt(TVornWindow *w, double root_x, double root_y) {
  GdkWindow *window = gtk_widget_get_window(w->DrawingArea);
  if (!window) return false;
  gint origin_x = 0, origin_y = 0;
  gdk_window_get_origin(window, &origin_x, &origin_y);
  const int x = static_cast<int>(std::floor(root_x - origin_x));
  const int y = static_cast<int>(std::floor(root_y - origin_y));
  if (x < 0 || y < 0 || x >= gdk_window_get_width(window) || y >= gdk_window_get_height(window))
    return false;
  GObjectPtr<GdkPixbuf> sample(gdk_pixbuf_get_from_window(window, x, y, 1, 1));
  if (!sample || !gdk_pixbuf_get_has_alpha(sample.get())) return false;
  const guchar *pixel = gdk_pixbuf_read_pixels(sample.get());
  return pixel[3] == 0;
}

// The text of a key event in UTF-8. The toolkit gives it in the encoding of
// the process's locale; in a locale that is not UTF-8 it is converted, and a
// character the locale cannot hold (the toolkit then gives no text) is taken
// from the key value, unless Control was held, under which the toolkit's
// text is a control code or nothing.
std::string KeyEventText(const GdkEventKey *event) {
  const char *text = event->string ? event->string : "";
  if (g_get_charset(nullptr)) return text;
  if (*text) {
    GCharPtr converted(g_locale_to_utf8(text, -1, nullptr, nullptr, nullptr));
    if (converted) return converted.get();
  }
  const gunichar c = gdk_keyval_to_unicode(event->keyval);
  if (c < 0x20 || c == 0x7F || (event->state & GDK_CONTROL_MASK)) return *text ? "?" : "";
  char buffer[8] = {};
  g_unichar_to_utf8(c, buffer);
  return buffer;
}

gboolean WindowMotionEvent(GtkWidget *, GdkEventMotion *event, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  if (!w->Enabled) return TRUE;
  MouseWindow = w;
  return DispatchPointerEvent(w, TVornMotionKind_Move, static_cast<float>(event->x_root),
                              static_cast<float>(event->y_root), ModifiersToShiftState(event->state),
                              event->x_root, event->y_root);
}

// A button event's shift state: double click, the button itself, and the
// modifiers and buttons held.
int32_t ButtonEventShiftState(const GdkEventButton *event) {
  return EventTypeToShiftState(event->type) | ButtonToShiftState(event->button) | ModifiersToShiftState(event->state);
}

gboolean WindowButtonPressEvent(GtkWidget *, GdkEventButton *event, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  if (!w->Enabled) return TRUE;
  gtk_widget_grab_focus(w->DrawingArea);
  const int32_t state = ButtonEventShiftState(event);
  DispatchPointerEvent(w, TVornMotionKind_Down, static_cast<float>(event->x_root),
                       static_cast<float>(event->y_root), state, event->x_root, event->y_root);
  return TRUE;
}

gboolean WindowButtonReleaseEvent(GtkWidget *, GdkEventButton *event, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  if (!w->Enabled) return TRUE;
  const int32_t state = ButtonEventShiftState(event);
  DispatchPointerEvent(w, TVornMotionKind_Up, static_cast<float>(event->x_root),
                       static_cast<float>(event->y_root), state, event->x_root, event->y_root);
  return TRUE;
}

gboolean WindowScrollEvent(GtkWidget *, GdkEventScroll *event, gpointer user_data) {
  auto *w = static_cast<TVornWindow *>(user_data);
  if (!w->Enabled) return TRUE;
  const int32_t state = ModifiersToShiftState(event->state);
  gdouble dx = 0, dy = 0;
  if (gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent *>(event), &dx, &dy)) {
    DispatchPointerEvent(w, TVornMotionKind_Scroll, static_cast<float>(dx), static_cast<float>(dy),
                         state, event->x_root, event->y_root);
    return TRUE;
  }
  switch (event->direction) {
  case GDK_SCROLL_UP:
    DispatchPointerEvent(w, TVornMotionKind_Scroll, 0.0f, 120.0f, state, event->x_root,
                         event->y_root);
    break;
  case GDK_SCROLL_DOWN:
    DispatchPointerEvent(w, TVornMotionKind_Scroll, 0.0f, -120.0f, state, event->x_root,
                         event->y_root);
    break;
  default: break; // horizontal notches are not reported
  }
  return TRUE;
}

gboolean WindowKeyPressEvent(GtkWidget *, GdkEventKey *event, gpointer user_data) {
  DispatchKeyEvent(event, static_cast<TVornWindow *>(user_data), TVornKeyKind_Down);
  return FALSE;
}

gboolean WindowKeyReleaseEvent(GtkWidget *, GdkEventKey *event, gpointer user_data) {
  DispatchKeyEvent(event, static_cast<TVornWindow *>(user_data), TVornKeyKind_Up);
  return FALSE;
}

} // namespace

bool DispatchPointerEvent(TVornWindow *w, TVornMotionKind kind, float x, float y, int32_t state,
                          double root_x, double root_y) {
  if (w->CreateStruct.Transparency && IsTransparentAt(w, root_x, root_y)) return false;
  w->CreateStruct.Motion(w->CreateStruct.Data, kind, x, y, state);
  return true;
}

void NotifyKey(TVornWindow *w, TVornKeyKind kind, uint16_t key, char16_t key_char, int32_t state) {
  w->CreateStruct.Key(w->CreateStruct.Data, kind, key, key_char, state);
}

void DispatchKeyEvent(const GdkEventKey *event, TVornWindow *w, TVornKeyKind kind) {
  const int32_t state = ModifiersToShiftState(event->state);
  const uint16_t key = KeyvalToVirtualKey(event->keyval);
  if (key != 0) {
    NotifyKey(w, kind, key, 0, state);
    return;
  }
  // Copied first: the host's callback may reenter the loop and the event
  // must not be read after that.
  const std::u16string text = Utf8ToUtf16(KeyEventText(event));
  HostCallbackScope scope(w);
  for (char16_t unit : text) {
    NotifyKey(w, kind, 0, unit, state);
    if (scope.WindowGone()) break;
  }
}

} // namespace vorn

void ConnectInputHandlers(TVornWindow *w) {
  using namespace vorn;
  GtkWidget *area = w->DrawingArea;
  g_signal_connect_data(area, "motion-notify-event", G_CALLBACK(WindowMotionEvent), w, nullptr,
                        GConnectFlags(0));
  g_signal_connect_data(area, "button-press-event", G_CALLBACK(WindowButtonPressEvent), w, nullptr,
                        GConnectFlags(0));
  g_signal_connect_data(area, "button-release-event", G_CALLBACK(WindowButtonReleaseEvent), w,
                        nullptr, GConnectFlags(0));
  g_signal_connect_data(area, "key-press-event", G_CALLBACK(WindowKeyPressEvent), w, nullptr,
                        GConnectFlags(0));
  g_signal_connect_data(area, "key-release-event", G_CALLBACK(WindowKeyReleaseEvent), w, nullptr,
                        GConnectFlags(0));
  g_signal_connect_data(area, "scroll-event", G_CALLBACK(WindowScrollEvent), w, nullptr,
                        GConnectFlags(0));
}
