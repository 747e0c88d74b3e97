// Decoding and encoding a 1024 x 1024 image through the exports, against the
// same work done with gdk-pixbuf and cairo directly, in the same run. Prints
// the median time of each and their ratio (export / direct).
//
// "same job" is the ratio that counts: the direct side also turns the
// decoded pixbuf into a premultiplied cairo surface (decode), or starts from
// the stored premultiplied surface (encode), as the export must. "codec
// only" compares with the bare decoder or encoder on ready pixbufs.
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <gdk/gdk.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>
#include <vector>

#include "vorn.h"

namespace {

constexpr int kSize = 1024;
constexpr int kRounds = 15;

using Bytes = std::vector<uint8_t>;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs a and b in alternation, so that both see the same machine load, and
// gives the median time of each.
template <typename A, typename B> std::pair<double, double> Medians(A &&a, B &&b) {
  std::vector<double> ta, tb;
  for (int i = 0; i < kRounds; ++i) {
    double start = Seconds();
    a();
    ta.push_back(Seconds() - start);
    start = Seconds();
    b();
    tb.push_back(Seconds() - start);
  }
  std::sort(ta.begin(), ta.end());
  std::sort(tb.begin(), tb.end());
  return {ta[ta.size() / 2], tb[tb.size() / 2]};
}

// Opaque stored pixels (B, G, R, A): smooth gradients with a little texture,
// the kind of picture an application saves.
std::vector<uint32_t> MakeStoredPixels() {
  std::vector<uint32_t> px(static_cast<size_t>(kSize) * kSize);
  uint32_t seed = 1;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint8_t n = static_cast<uint8_t>((seed >> 24) & 7);
      const uint8_t b = static_cast<uint8_t>(x / 4 + n), g = static_cast<uint8_t>(y / 4 + n),
                    r = static_cast<uint8_t>((x + y) / 8 + n);
      px[static_cast<size_t>(y) * kSize + x] = b | (g << 8) | (r << 16) | 0xFF000000u;
    }
  return px;
}

struct Source {
  const Bytes *Data;
  static int32_t Read(void *param, void *bits, uint32_t length) {
    auto *s = static_cast<Source *>(param);
    if (!bits) return static_cast<int32_t>(s->Data->size());
    std::memcpy(bits, s->Data->data(), length);
    return static_cast<int32_t>(length);
  }
};

struct Sink {
  size_t Total = 0;
  static int32_t Write(void *param, void *, uint32_t length) {
    static_cast<Sink *>(param)->Total += length;
    return 0;
  }
  static gboolean Chunk(const gchar *, gsize count, GError **, gpointer param) {
    static_cast<Sink *>(param)->Total += count;
    return TRUE;
  }
};

Bytes Encode(GdkPixbuf *pixbuf, const char *type, char **keys, char **values) {
  gchar *buffer = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_bufferv(pixbuf, &buffer, &size, type, keys, values, nullptr);
  Bytes out(buffer, buffer + size);
  g_free(buffer);
  return out;
}

void Report(const char *what, double exported, double direct) {
  std::printf("%-26s export %8.2f ms   direct %8.2f ms   ratio %.3f%s\n", what, exported * 1e3,
              direct * 1e3, exported / direct, exported / direct > 1.05 ? "   (above 1.05)" : "");
}

} // namespace

int main() {
  const std::vector<uint32_t> stored = MakeStoredPixels();
  // The same picture as straight R, G, B, A for the direct calls.
  std::vector<uint8_t> rgba(stored.size() * 4);
  for (size_t i = 0; i < stored.size(); ++i) {
    const uint32_t p = stored[i];
    rgba[i * 4 + 0] = (p >> 16) & 0xFF;
    rgba[i * 4 + 1] = (p >> 8) & 0xFF;
    rgba[i * 4 + 2] = p & 0xFF;
    rgba[i * 4 + 3] = p >> 24;
  }
  GdkPixbuf *pixbuf = gdk_pixbuf_new_from_data(rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, kSize, kSize,
                                               kSize * 4, nullptr, nullptr);
  cairo_surface_t *stored_surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char *>(const_cast<uint32_t *>(stored.data())), CAIRO_FORMAT_ARGB32, kSize, kSize,
      kSize * 4);
  char *no_keys[] = {nullptr};
  char quality[] = "quality", hundred[] = "100";
  char *jpeg_keys[] = {quality, nullptr};
  char *jpeg_values[] = {hundred, nullptr};

  struct Format {
    const char *name, *type;
    const char16_t *ext;
    char **keys, **values;
  } formats[] = {{"png", "png", u"png", no_keys, no_keys}, {"jpeg", "jpeg", u"jpg", jpeg_keys, jpeg_values}};

  std::printf("%d x %d, median of %d rounds\n", kSize, kSize, kRounds);
  for (const Format &f : formats) {
    const Bytes file = Encode(pixbuf, f.type, f.keys, f.values);

    auto load = [&] {
      Source src{&file};
      int32_t w, h;
      void *bits;
      TVornBitmap bmp = VornBitmapLoad(Source::Read, &src, &w, &h, &bits);
      cairo_surface_destroy(bmp);
    };
    auto decode = [&] {
      GInputStream *stream = g_memory_input_stream_new_from_data(file.data(), static_cast<gssize>(file.size()), nullptr);
      GdkPixbuf *p = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr);
      g_object_unref(p);
      g_object_unref(stream);
    };
    auto decode_to_surface = [&] {
      GInputStream *stream = g_memory_input_stream_new_from_data(file.data(), static_cast<gssize>(file.size()), nullptr);
      GdkPixbuf *p = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr);
      cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gdk_pixbuf_get_width(p),
                                                      gdk_pixbuf_get_height(p));
      cairo_t *cr = cairo_create(s);
      gdk_cairo_set_source_pixbuf(cr, p, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      cairo_surface_destroy(s);
      g_object_unref(p);
      g_object_unref(stream);
    };
    auto save = [&] {
      Sink sink;
      VornBitmapSave(Sink::Write, &sink, kSize, kSize, stored.data(), f.ext);
    };
    auto encode = [&] {
      Sink sink;
      gdk_pixbuf_save_to_callbackv(pixbuf, Sink::Chunk, &sink, f.type, f.keys, f.values, nullptr);
    };
    auto encode_from_surface = [&] {
      Sink sink;
      GdkPixbuf *p = gdk_pixbuf_get_from_surface(stored_surface, 0, 0, kSize, kSize);
      gdk_pixbuf_save_to_callbackv(p, Sink::Chunk, &sink, f.type, f.keys, f.values, nullptr);
      g_object_unref(p);
    };
    char what[48];
    auto [l1, d1] = Medians(load, decode_to_surface);
    std::snprintf(what, sizeof what, "%s decode, same job", f.name);
    Report(what, l1, d1);
    auto [s1, e1] = Medians(save, encode_from_surface);
    std::snprintf(what, sizeof what, "%s encode, same job", f.name);
    Report(what, s1, e1);
    auto [l2, d2] = Medians(load, decode);
    std::snprintf(what, sizeof what, "%s decode, codec only", f.name);
    Report(what, l2, d2);
    auto [s2, e2] = Medians(save, encode);
    std::snprintf(what, sizeof what, "%s encode, codec only", f.name);
    Report(what, s2, e2);
  }
  cairo_surface_destroy(stored_surface);
  g_object_unref(pixbuf);
  return 0;
}
