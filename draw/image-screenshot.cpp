// VornTakeScreenshot: the whole root window, across all monitors, in device
// pixels, as a new bitmap.
#include <gdk/gdk.h>

#include "api/vorn.h"
#include "core/owned.h"
#include "draw/pixbuf-private.h"

extern "C" TVornBitmap VornTakeScreenshot(void) {
  GdkWindow *root = gdk_get_default_root_window();
  if (!root) return nullptr;
  gint x = 0, y = 0;
  gdk_window_get_position(root, &x, &y);
  const int width = gdk_window_get_width(root);
  const int height = gdk_window_get_height(root);
  if (width <= 0 || height <= 0) return nullptr;
  vorn::GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_get_from_window(root, x, y, width, height));
  if (!pixbuf) return nullptr;
  return vorn::PixbufToSurface(pixbuf.get());
}
