// VornBitmapSave: bitmap pixels encoded as BMP, PNG or JPEG and handed to the
// host's write callback chunk by chunk.
#include <climits>
#include <cstdint>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "api/vorn.h"
#include "core/owned.h"
#include "draw/image-encoders-private.h"
#include "draw/pixbuf-private.h"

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
