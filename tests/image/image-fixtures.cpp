/*
 * Builds small images in memory, turns them into encoded bytes and back through gdk-pixbuf, and
 * stands in for the two ends of a byte stream. Pixbufs returned here carry a reference the caller
 * must release. The stream callbacks get their object through the untyped param and record what
 * they were asked, so a test can inspect the calls afterwards.
 */
#include "image/image-fixtures.h"

#include <algorithm>
#include <cstring>

namespace image_test {

// The pixels are read row by row, so the vector must hold at least width * height entries.
GdkPixbuf *MakePixbuf(int width, int height, const std::vector<Rgba> &pixels) {
  GdkPixbuf *p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height);
  // Rows may be padded, so the step between them comes from the stride, not from width * 4.
  const int stride = gdk_pixbuf_get_rowstride(p);
  guchar *data = gdk_pixbuf_get_pixels(p);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgba &c = pixels[static_cast<size_t>(y * width + x)];
      guchar *d = data + y * stride + x * 4;
      d[0] = c.R;
      d[1] = c.G;
      d[2] = c.B;
      d[3] = c.A;
    }
  return p;
}

GdkPixbuf *MakeSolidRgbPixbuf(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
  GdkPixbuf *p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
  // The fill colour is packed as RGBA: 1, 2, 3 gives 0x010203FF.
  gdk_pixbuf_fill(p, (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | 0xFF);
  return p;
}

// A failed save yields an empty vector.
Bytes Encode(GdkPixbuf *pixbuf, const char *type) {
  gchar *buffer = nullptr;
  gsize size = 0;
  GError *error = nullptr;
  if (!gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, &error, nullptr)) {
    if (error) g_error_free(error);
    return {};
  }
  Bytes out(reinterpret_cast<uint8_t *>(buffer), reinterpret_cast<uint8_t *>(buffer) + size);
  g_free(buffer);
  return out;
}

GdkPixbuf *Decode(const Bytes &bytes, std::string *format) {
  GdkPixbufLoader *loader = gdk_pixbuf_loader_new();
  bool ok = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  // Close comes first in the condition so that it runs even after a failed write; a loader must be
  // closed before its last reference goes.
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf *p = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (p) {
    // The loader owns the pixbuf, so without this reference the unref below would free it.
    g_object_ref(p);
    if (format) {
      GdkPixbufFormat *f = gdk_pixbuf_loader_get_format(loader);
      gchar *name = f ? gdk_pixbuf_format_get_name(f) : nullptr;
      *format = name ? name : "";
      g_free(name);
    }
  }
  g_object_unref(loader);
  return p;
}

bool EndsAsComplete(const Bytes &b, const std::string &format) {
  if (format == "png") {
    static const uint8_t iend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    return b.size() >= 12 && std::equal(iend, iend + 12, b.end() - 12);
  }
  if (format == "jpeg") return b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[b.size() - 2] == 0xFF && b.back() == 0xD9;
  if (format == "bmp") {
    if (b.size() < 6 || b[0] != 'B' || b[1] != 'M') return false;
    // Little-endian: bytes 0x36, 0x01, 0, 0 give 54 + 256 = 310.
    const uint32_t size = b[2] | (b[3] << 8) | (b[4] << 16) | (uint32_t(b[5]) << 24);
    return size == b.size();
  }
  return false;
}

Rgba PixelAt(GdkPixbuf *pixbuf, int x, int y) {
  const guchar *p = gdk_pixbuf_get_pixels(pixbuf) + y * gdk_pixbuf_get_rowstride(pixbuf) +
                    x * gdk_pixbuf_get_n_channels(pixbuf);
  return Rgba{p[0], p[1], p[2], gdk_pixbuf_get_has_alpha(pixbuf) ? p[3] : uint8_t(255)};
}

int32_t ReadSource::Read(void *param, void *bits, uint32_t length) {
  auto *self = static_cast<ReadSource *>(param);
  ++self->Calls;
  self->Lengths.push_back(length);
  if (self->Calls == 1) {
    if (bits != nullptr || length != 0) self->NullBitsOnFirstCall = false;
    return self->UseAnnounce ? self->Announce : static_cast<int32_t>(self->Data.size());
  }
  size_t n = std::min<size_t>(length, self->Data.size());
  // A negative Fill sets no cap. With length 100, 60 bytes of Data and Fill 10, 10 bytes are
  // copied but 100 is returned.
  if (self->Fill >= 0) n = std::min<size_t>(n, static_cast<size_t>(self->Fill));
  std::memcpy(bits, self->Data.data(), n);
  return static_cast<int32_t>(length);
}

int32_t WriteSink::Write(void *param, void *bits, uint32_t length) {
  auto *self = static_cast<WriteSink *>(param);
  ++self->Calls;
  const auto *b = static_cast<const uint8_t *>(bits);
  self->Data.insert(self->Data.end(), b, b + length);
  return self->Answer;
}

} // namespace image_test
