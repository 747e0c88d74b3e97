#include "draw/image-decode-private.h"

#include <gio/gio.h>

#include "core/log.h"
#include "core/owned.h"

namespace vorn {

GdkPixbuf *DecodePixbuf(const void *data, size_t size) {
  // No copy and no destroy function: the bytes stay the caller's and must
  // outlive the stream, which is closed before returning.
  GObjectPtr<GInputStream> stream(
      g_memory_input_stream_new_from_data(size ? data : "", static_cast<gssize>(size), nullptr));
  GError *raw_error = nullptr;
  GdkPixbuf *pixbuf = gdk_pixbuf_new_from_stream(stream.get(), nullptr, &raw_error);
  GErrorPtr error(raw_error);
  if (error || !pixbuf) {
    Log(u"Error loading image");
    if (pixbuf) g_object_unref(pixbuf);
    pixbuf = nullptr;
  }
  g_input_stream_close(stream.get(), nullptr, nullptr);
  return pixbuf;
}

} // namespace vorn
