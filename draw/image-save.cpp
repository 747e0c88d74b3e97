// VornBitmapSave: bitmap pixels encoded as BMP, PNG or JPEG and handed to the
// host's write callback chunk by chunk.
#include <climits>
#include <cstdint>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "api/vorn.h"
#include "core/owned.h"
#include "draw/image-encoders-private.h"

namespace vorn {

namespace {

// The write function of the save in progress; null when none runs.
TVornWriteFunc SaveWriteFunc = nullptr;

// Keeps the slot for one save and gives the previous holder's function back
// afterwards, so that a save started from inside a write callback cannot
// leave the outer save without its function.
class SaveWriteScope {
public:
  explicit SaveWriteScope(TVornWriteFunc write) : previous_(SaveWriteFunc) { SaveWriteFunc = write; }
  ~SaveWriteScope() { SaveWriteFunc = previous_; }
  SaveWriteScope(const SaveWriteScope &) = delete;
  SaveWriteScope &operator=(const SaveWriteScope &) = delete;

private:
  TVornWriteFunc previous_;
};

// Hands one chunk to the host; the host's answer never stops the encoder.
gboolean BitmapSaveChunk(const gchar *chunk, gsize count, GError **, gpointer param) {
  SaveWriteFunc(param, const_cast<gchar *>(chunk), static_cast<uint32_t>(count));
  return TRUE;
}

uint8_t Unpremultiply(uint8_t c, uint8_t a) {
  const unsigned v = (static_cast<unsigned>(c) * 255u + a / 2u) / a;
  return static_cast<uint8_t>(v > 255u ? 255u : v);
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixel words are read little-endian");

// Stored pixels (B, G, R, A, premultiplied) to the straight R, G, B, A that
// encoders expect. Opaque pixels only change byte order; fully transparent
// ones become 0, 0, 0, 0.
void StoredToStraightRgba(const uint8_t *src, uint8_t *dst, size_t count) {
  for (size_t i = 0; i < count; ++i, src += 4, dst += 4) {
    uint32_t p;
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

} // namespace

} // namespace vorn

extern "C" TVornBool VornBitmapSave(TVornWriteFunc Write, void *Param, int32_t Width, int32_t Height,
                                    const void *Bits, const TVornChar *Extension) {
  using namespace vorn;
  // No image to write: an empty pixel grid has no pixbuf.
  if (Width <= 0 || Height <= 0) return false;
  const ImageEncoder *encoder = FindImageEncoder(Extension);
  if (!encoder) return false;
  const int64_t stride = static_cast<int64_t>(Width) * 4;
  if (stride > INT_MAX) return false;
  const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
  GMallocPtr<guint8> buffer(static_cast<guint8 *>(g_try_malloc(count * 4)));
  if (!buffer) return false;
  StoredToStraightRgba(static_cast<const uint8_t *>(Bits), buffer.get(), count);

  GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_data(buffer.get(), GDK_COLORSPACE_RGB, TRUE, 8, Width,
                                                        Height, static_cast<int>(stride), nullptr, nullptr));
  if (!pixbuf) return false;
  GError *raw_error = nullptr;
  {
    SaveWriteScope scope(Write);
    gdk_pixbuf_save_to_callbackv(pixbuf.get(), BitmapSaveChunk, Param, encoder->Type,
                                 const_cast<char **>(encoder->Keys), const_cast<char **>(encoder->Values),
                                 &raw_error);
  }
  GErrorPtr error(raw_error);
  return !error;
}
