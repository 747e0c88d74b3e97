// The one decoder behind every image the library reads from bytes.
#pragma once

#include <cstddef>
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace vorn {

// Decodes size bytes at data in place with the installed loaders. On failure
// logs "Error loading image" once (the toolkit's own text is not passed on)
// and returns null. The caller owns the returned pixbuf.
GdkPixbuf *DecodePixbuf(const void *data, size_t size);

} // namespace vorn
