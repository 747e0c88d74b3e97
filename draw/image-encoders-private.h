// The image encoders a save can use, chosen by file extension.
#pragma once

namespace vorn {

struct ImageEncoder {
  const char *Type;          // gdk-pixbuf encoder name
  const char *const *Keys;   // option keys, null-terminated
  const char *const *Values; // option values, null-terminated
};

// The encoder for an extension ("png", ".PNG", ".jpeg", ...), compared after
// lower-casing ASCII letters, exactly and with no trimming; null for any
// other extension, the empty one and a null pointer.
const ImageEncoder *FindImageEncoder(const char16_t *extension);

} // namespace vorn
