/*
 * Lower-cases the extension into a small stack buffer and scans a constant table for an exact
 * match, so the result points at static data that the caller must not free.
 */
#include "draw/image-encoders-private.h"

#include <string_view>

namespace vorn {

namespace {

const char *const NoOptions[] = {nullptr};
const char *const JpegKeys[] = {"quality", nullptr};
const char *const JpegValues[] = {"100", nullptr};

const ImageEncoder Bmp{"bmp", NoOptions, NoOptions};
const ImageEncoder Png{"png", NoOptions, NoOptions};
const ImageEncoder Jpeg{"jpeg", JpegKeys, JpegValues};

struct Entry {
  std::u16string_view Extension;
  const ImageEncoder *Encoder;
};

const Entry Table[] = {
    {u".bmp", &Bmp},   {u"bmp", &Bmp},   {u".png", &Png},   {u"png", &Png},
    {u".jpg", &Jpeg},  {u".jpeg", &Jpeg}, {u"jpg", &Jpeg}, {u"jpeg", &Jpeg},
};

constexpr size_t kLongestExtension = 5;

} // namespace

const ImageEncoder *FindImageEncoder(const char16_t *extension) {
  if (!extension) return nullptr;
  char16_t lower[kLongestExtension];
  size_t n = 0;
  for (; extension[n]; ++n) {
    // Reached only when a sixth character exists: ".jpeg" fills the buffer and still passes, while
    // ".jpegs" is refused before anything is written past the end. A longer table entry needs a
    // larger kLongestExtension.
    if (n == kLongestExtension) return nullptr;
    const char16_t c = extension[n];
    lower[n] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
  }
  const std::u16string_view key(lower, n);
  for (const Entry &e : Table)
    if (e.Extension == key) return e.Encoder;
  return nullptr;
}

} // namespace vorn
