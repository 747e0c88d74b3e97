// Pixbuf operations shared by icons, clipboard images, file icons and
// screenshots.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <string>

#include "api/vorn.h"

namespace vorn {

// A new ARGB32 bitmap holding the pixbuf's pixels (premultiplied, B, G, R,
// A); the pixbuf stays the caller's.
cairo_surface_t *PixbufToSurface(GdkPixbuf *pixbuf);

// Decodes size bytes at data; null (and "Error loading image" on the log)
// when no loader reads them. The caller owns the returned pixbuf.
GdkPixbuf *LoadMemoryPixbuf(const void *data, int32_t size);

// Decodes the linked-in resource of that name (compared without regard to
// ASCII case: "app_icon" finds "APP_ICON"), or null. The caller owns it.
GdkPixbuf *LoadResourcePixbuf(const std::u16string &name);

// Stored pixels (B, G, R, A, premultiplied) to the straight R, G, B, A that
// encoders and other applications expect. Opaque pixels only change byte
// order; fully transparent ones become 0, 0, 0, 0; src and dst distinct.
void StoredToStraightRgba(const uint8_t *src, uint8_t *dst, size_t count);

// B, G, R, A <-> R, G, B, A for width x height pixels; src and dst distinct.
void SwapRedBlue(const TColor32 *src, TColor32 *dst, int32_t width, int32_t height);

} // namespace vorn
