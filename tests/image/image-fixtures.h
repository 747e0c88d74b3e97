// Encoded images made in the test with gdk-pixbuf, and host-side read and
// write callbacks that record how the library calls them.
#pragma once

#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <string>
#include <vector>

#include "vorn.h"

namespace image_test {

using Bytes = std::vector<uint8_t>;

// One straight-alpha pixel as an encoder sees it.
struct Rgba {
  uint8_t R, G, B, A;
};

// A width x height RGBA pixbuf (straight alpha) from row-major pixels.
GdkPixbuf *MakePixbuf(int width, int height, const std::vector<Rgba> &pixels);
// A width x height RGB pixbuf without alpha, every pixel the same colour.
GdkPixbuf *MakeSolidRgbPixbuf(int width, int height, uint8_t r, uint8_t g, uint8_t b);

// The pixbuf encoded by gdk-pixbuf ("png", "jpeg", "bmp").
Bytes Encode(GdkPixbuf *pixbuf, const char *type);

// Decodes bytes with gdk-pixbuf; null when they are not one complete image.
// format receives the loader's format name.
GdkPixbuf *Decode(const Bytes &bytes, std::string *format = nullptr);

// True when bytes end where a complete file of that format ("png", "jpeg",
// "bmp") ends: the PNG end chunk, the JPEG end marker, the BMP's own size.
bool EndsAsComplete(const Bytes &bytes, const std::string &format);

// Pixel (x, y) of a pixbuf as straight R, G, B, A (A = 255 without alpha).
Rgba PixelAt(GdkPixbuf *pixbuf, int x, int y);

// A TVornReadFunc source: announces Announce bytes (the data's size unless
// set) and copies Data on the second call, or only its first Fill bytes (a
// short read).
struct ReadSource {
  Bytes Data;
  int32_t Announce = -1; // -1: announce Data.size()
  bool UseAnnounce = false;
  int64_t Fill = -1;     // -1: write all that fits
  int Calls = 0;
  std::vector<uint32_t> Lengths;
  bool NullBitsOnFirstCall = true;

  static int32_t Read(void *param, void *bits, uint32_t length);
};

// A TVornWriteFunc sink: concatenates every chunk.
struct WriteSink {
  Bytes Data;
  int Calls = 0;
  int32_t Answer = 0; // what Write returns; the library must ignore it

  static int32_t Write(void *param, void *bits, uint32_t length);
};

// Stored bitmap bytes (B, G, R, A) for one pixel.
inline uint32_t Stored(uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
  uint32_t v;
  const uint8_t bytes[4] = {b, g, r, a};
  __builtin_memcpy(&v, bytes, 4);
  return v;
}

} // namespace image_test
