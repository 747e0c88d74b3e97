// The pointer position in screen pixels.
#include <gtk/gtk.h>

#include "api/vorn.h"

extern "C" TPointF VornGetMousePos(void) {
  GdkDisplay *display = gdk_display_get_default();
  if (!display) return TPointF{0, 0};
  // A display without a pointer device (a compositor with no seat) has no
  // client pointer either; the toolkit would be asked about nothing.
  GdkSeat *seat = gdk_display_get_default_seat(display);
  if (!seat || !gdk_seat_get_pointer(seat)) return TPointF{0, 0};
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GdkDeviceManager *manager = gdk_display_get_device_manager(display);
  GdkDevice *pointer = manager ? gdk_device_manager_get_client_pointer(manager) : nullptr;
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!pointer) return TPointF{0, 0};
  gint x = 0, y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return TPointF{static_cast<float>(x), static_cast<float>(y)};
}
