// VornBitmapLoad: an encoded image read through the host's callback, decoded
// into a new bitmap.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "api/vorn.h"
#include "core/owned.h"
#include "draw/image-decode-private.h"
#include "draw/pixbuf-private.h"

extern "C" TVornBitmap VornBitmapLoad(TVornReadFunc Read, void *Param, int32_t *Width,
                                      int32_t *Height, void **Bits) {
  *Width = 0;
  *Height = 0;
  *Bits = nullptr;
  const int32_t size = Read(Param, nullptr, 0);
  if (size <= 0) return nullptr;
  // The announced size may be more than can be had: then nothing is read.
  // The buffer starts zeroed: a Read that writes fewer bytes than it
  // announced (a short read from a file or a socket) leaves zeros behind
  // what it wrote, never memory nobody wrote, for the decoder to see.
  vorn::GMallocPtr<guint8> buffer(static_cast<guint8 *>(g_try_malloc0(static_cast<gsize>(size))));
  if (!buffer) return nullptr;
  // Its result is not read: hosts may answer anything here.
  Read(Param, buffer.get(), static_cast<uint32_t>(size));
  vorn::GObjectPtr<GdkPixbuf> pixbuf(vorn::DecodePixbuf(buffer.get(), static_cast<size_t>(size)));
  if (!pixbuf) return nullptr;
  cairo_surface_t *bitmap = vorn::PixbufToSurface(pixbuf.get());
  *Width = cairo_image_surface_get_width(bitmap);
  *Height = cairo_image_surface_get_height(bitmap);
  *Bits = cairo_image_surface_get_data(bitmap);
  return bitmap;
}
