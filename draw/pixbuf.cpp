/*
 * Moves pixels between the pixbuf layout (straight R, G, B, A) and the bitmap layout
 * (premultiplied B, G, R, A), and feeds bytes from memory or a linked-in resource to DecodePixbuf.
 * Loading stops at a pixbuf; turning it into a bitmap is a separate call to PixbufToSurface. The
 * conversions keep no state between calls and leave buffer sizes to the caller.
 */
#include "draw/pixbuf-private.h"

#include <gdk/gdk.h>
#include <gio/gio.h>
#include <cstring>
#include <limits>

#include "api/utf.h"
#include "core/owned.h"
#include "draw/image-decode-private.h"
#include "draw/resources-private.h"

namespace vorn {

namespace {

// Reads the whole stream into a buffer of its announced size and decodes it.
GdkPixbuf *LoadStreamPixbuf(GInputStream *stream, gssize size) {
  // An empty resource ends here with null, before the decoder could log a failure.
  if (size <= 0) return nullptr;
  GMallocPtr<guint8> buffer(static_cast<guint8 *>(g_try_malloc(static_cast<gsize>(size))));
  if (!buffer) return nullptr;
  gsize read = 0;
  // A failed read discards whatever arrived: the decoder then gets zero bytes, logs the error and
  // returns null. A stream that merely ends early is decoded from the bytes it gave.
  if (!g_input_stream_read_all(stream, buffer.get(), static_cast<gsize>(size), &read, nullptr, nullptr))
    read = 0;
  return DecodePixbuf(buffer.get(), read);
}

// c x a / 255, rounded to nearest.
inline uint8_t Premultiply(unsigned c, unsigned a) {
  // Replaces the division by shifts. For c = 255 and a = 128, t is 32768, and (128 + 32768) >> 8
  // gives 128.
  const unsigned t = c * a + 0x80;
  return static_cast<uint8_t>(((t >> 8) + t) >> 8);
}

} // namespace

cairo_surface_t *PixbufToSurface(GdkPixbuf *pixbuf) {
  const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool has_alpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const bool plain = gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 && channels == (has_alpha ? 4 : 3);
  // Cairo reports a failed creation through an error surface, not null. It is returned as it is,
  // and the caller still owns it.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  // Layouts other than 8-bit RGB or RGBA are left to cairo, because the loop below steps by
  // exactly 3 or 4 bytes per pixel.
  if (!plain) {
    CairoPtr cr(cairo_create(surface));
    gdk_cairo_set_source_pixbuf(cr.get(), pixbuf, 0, 0);
    cairo_paint(cr.get());
    return surface;
  }
  // One pass over the pixels, giving exactly what painting the pixbuf onto
  // the empty surface gives: each channel times alpha / 255, rounded.
  const guchar *src = gdk_pixbuf_read_pixels(pixbuf);
  const int src_stride = gdk_pixbuf_get_rowstride(pixbuf);
  unsigned char *dst = cairo_image_surface_get_data(surface);
  const int dst_stride = cairo_image_surface_get_stride(surface);
  // Direct writes must sit between this flush and the mark_dirty below; otherwise cairo may work
  // from stale contents.
  cairo_surface_flush(surface);
  for (int y = 0; y < height; ++y) {
    // Rows can end in padding, so each start comes from the stride and not from width times
    // channels. The cast widens the product before it could overflow an int.
    const guchar *s = src + static_cast<ptrdiff_t>(y) * src_stride;
    uint8_t *d = dst + static_cast<ptrdiff_t>(y) * dst_stride;
    if (has_alpha) {
      for (int x = 0; x < width; ++x, s += 4, d += 4) {
        const unsigned a = s[3];
        d[0] = Premultiply(s[2], a);
        d[1] = Premultiply(s[1], a);
        d[2] = Premultiply(s[0], a);
        d[3] = static_cast<uint8_t>(a);
      }
    } else {
      for (int x = 0; x < width; ++x, s += 3, d += 4) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        d[3] = 255;
      }
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

GdkPixbuf *LoadMemoryPixbuf(const void *data, int32_t size) {
  // A negative count reads nothing (the decoder then reports the failure);
  // it must never reach the stream, which would take it for a C string.
  return DecodePixbuf(data, size > 0 ? static_cast<size_t>(size) : 0);
}

GdkPixbuf *LoadResourcePixbuf(const std::u16string &name) {
  const Resource *resource = FindResource(kRawDataResource, Utf16ToUtf8(name));
  // The stream takes a signed length, and a size beyond its range would turn negative.
  if (!resource || resource->Size > static_cast<size_t>(std::numeric_limits<gssize>::max()))
    return nullptr;
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(
      resource->Data, static_cast<gssize>(resource->Size), nullptr));
  GdkPixbuf *pixbuf = LoadStreamPixbuf(stream.get(), static_cast<gssize>(resource->Size));
  g_input_stream_close(stream.get(), nullptr, nullptr);
  return pixbuf;
}

// Applying it twice restores the input. Alpha is copied and no channel is scaled, so premultiplied
// pixels stay premultiplied.
void SwapRedBlue(const TColor32 *src, TColor32 *dst, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  const auto *s = reinterpret_cast<const uint8_t *>(src);
  auto *d = reinterpret_cast<uint8_t *>(dst);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < count; ++i, s += 4, d += 4) {
    d[0] = s[2];
    d[1] = s[1];
    d[2] = s[0];
    d[3] = s[3];
  }
}

namespace {

// Divides by a, so a must not be 0; StoredToStraightRgba handles that case itself. Rounding loses
// precision: 200 at alpha 128 is stored as 100 and comes back as 199. The cap catches channels
// larger than their alpha: 130 at alpha 128 gives 259, stored as 255.
uint8_t Unpremultiply(uint8_t c, uint8_t a) {
  const unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
  return static_cast<uint8_t>(v > 255u ? 255u : v);
}

} // namespace

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read little-endian");

void StoredToStraightRgba(const uint8_t *src, uint8_t *dst, size_t count) {
  for (size_t i = 0; i < count; ++i, src += 4, dst += 4) {
    uint32_t p;
    // The copy lets src have any alignment; reading through a uint32_t pointer would not.
    std::memcpy(&p, src, 4);
    const uint8_t a = static_cast<uint8_t>(p >> 24);
    if (a == 255) {
      // Little-endian words: swap the first and third bytes.
      p = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
      std::memcpy(dst, &p, 4);
    } else if (a == 0) {
      std::memset(dst, 0, 4);
    } else {
      dst[0] = Unpremultiply(src[2], a);
      dst[1] = Unpremultiply(src[1], a);
      dst[2] = Unpremultiply(src[0], a);
      dst[3] = a;
    }
  }
}

} // namespace vorn
