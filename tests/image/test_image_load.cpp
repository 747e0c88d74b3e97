/*
 * Checks VornBitmapLoad from encoded bytes to stored pixels. Images are encoded with gdk-pixbuf
 * into a ReadSource, and Load passes its callback to the library and gathers the bitmap with its
 * out-parameters in a Loaded. Good images are compared byte by byte as premultiplied B, G, R, A,
 * while empty or broken input must give null, zero sizes and the right number of log lines. A
 * bitmap that was loaded is destroyed by the test.
 */
#include <algorithm>
#include <cairo.h>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>

#include "image/image-fixtures.h"
#include "support/harness.h"

using namespace image_test;
using vorn_test::LogCollector;

namespace {

// The starting values are ones the loader would not produce, so the failure tests can tell outputs
// set to zero and null from outputs left untouched.
struct Loaded {
  TVornBitmap Bitmap = nullptr;
  int32_t Width = -7, Height = -7;
  void *Bits = reinterpret_cast<void *>(1);
};

Loaded Load(ReadSource &src) {
  Loaded l;
  l.Bitmap = VornBitmapLoad(ReadSource::Read, &src, &l.Width, &l.Height, &l.Bits);
  return l;
}

// Assumes rows without padding, 4 bytes per pixel. The PNG test confirms this with a stride of 12
// for width 3.
const uint8_t *PixelBytes(const Loaded &l, int x, int y) {
  return static_cast<const uint8_t *>(l.Bits) + (y * l.Width + x) * 4;
}

} // namespace

TEST(BitmapLoad, PngWithPartialAlphaGivesPremultipliedBgra) {
  // Width 3 so that rows are not a power of two apart.
  GdkPixbuf *p = MakePixbuf(3, 2,
                            {{255, 0, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 0},
                             {10, 20, 30, 255}, {200, 100, 50, 64}, {255, 255, 255, 1}});
  ReadSource src;
  src.Data = Encode(p, "png");
  g_object_unref(p);
  ASSERT_FALSE(src.Data.empty());

  LogCollector log;
  Loaded l = Load(src);
  ASSERT_NE(l.Bitmap, nullptr);
  EXPECT_EQ(l.Width, 3);
  EXPECT_EQ(l.Height, 2);
  // Bits points into the surface's own memory and not at a copy, so it is valid only until the
  // bitmap is destroyed.
  EXPECT_EQ(l.Bits, cairo_image_surface_get_data(l.Bitmap));
  EXPECT_EQ(cairo_image_surface_get_format(l.Bitmap), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(cairo_image_surface_get_stride(l.Bitmap), 12);
  // The first call asks for the size and the second fetches the bytes, with exactly the announced
  // length.
  EXPECT_EQ(src.Calls, 2);
  EXPECT_TRUE(src.NullBitsOnFirstCall);
  ASSERT_EQ(src.Lengths.size(), 2u);
  EXPECT_EQ(src.Lengths[1], src.Data.size());

  // Colours are multiplied by alpha / 255 and rounded to nearest. At alpha 64, red 200 gives 50.2
  // and is stored as 50, green 100 gives 25.1 as 25, and blue 50 gives 12.5 as 13. A pixel with
  // alpha 0 loses its colour completely.
  struct Case {
    int x, y;
    uint8_t b, g, r, a;
  } cases[] = {
      {0, 0, 0, 0, 128, 128},   // red 255 at alpha 128
      {1, 0, 0, 255, 0, 255},   // opaque green
      {2, 0, 0, 0, 0, 0},       // fully transparent
      {0, 1, 30, 20, 10, 255},  // opaque, byte order B, G, R
      {1, 1, 13, 25, 50, 64},   // 50, 100, 200 scaled by 64/255
      {2, 1, 1, 1, 1, 1},
  };
  for (const Case &c : cases) {
    const uint8_t *px = PixelBytes(l, c.x, c.y);
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
    EXPECT_EQ(px[0], c.b);
    EXPECT_EQ(px[1], c.g);
    EXPECT_EQ(px[2], c.r);
    EXPECT_EQ(px[3], c.a);
  }
  EXPECT_TRUE(log.Lines().empty());
  cairo_surface_destroy(l.Bitmap);
}

TEST(BitmapLoad, OpaqueJpegAndBmpGiveOpaquePixels) {
  struct Case {
    const char *type;
    // JPEG is lossy, so its colours may be off by a few steps, while BMP has to match exactly.
    int tolerance;
  } cases[] = {{"jpeg", 3}, {"bmp", 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    // At width 17 a row of three-byte pixels takes 51 bytes, which BMP pads to 52, so a reader
    // that ignored the padding would skew the rows.
    GdkPixbuf *p = MakeSolidRgbPixbuf(17, 9, 40, 160, 220);
    ReadSource src;
    src.Data = Encode(p, c.type);
    g_object_unref(p);
    ASSERT_FALSE(src.Data.empty());
    Loaded l = Load(src);
    ASSERT_NE(l.Bitmap, nullptr);
    EXPECT_EQ(l.Width, 17);
    EXPECT_EQ(l.Height, 9);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 17; ++x) {
        const uint8_t *px = PixelBytes(l, x, y);
        ASSERT_NEAR(px[0], 220, c.tolerance) << x << "," << y;
        ASSERT_NEAR(px[1], 160, c.tolerance) << x << "," << y;
        ASSERT_NEAR(px[2], 40, c.tolerance) << x << "," << y;
        ASSERT_EQ(px[3], 255) << x << "," << y;
      }
    cairo_surface_destroy(l.Bitmap);
  }
}

TEST(BitmapLoad, EmptyOrNegativeSizeReadsOnceAndLogsNothing) {
  for (int32_t announce : {0, -1, INT_MIN}) {
    SCOPED_TRACE(announce);
    LogCollector log;
    ReadSource src;
    // Data is not empty, so the single call shows that the announced size decides. INT_MIN is
    // included as the extreme negative value.
    src.Data = {1, 2, 3};
    src.UseAnnounce = true;
    src.Announce = announce;
    Loaded l = Load(src);
    EXPECT_EQ(l.Bitmap, nullptr);
    EXPECT_EQ(l.Width, 0);
    EXPECT_EQ(l.Height, 0);
    EXPECT_EQ(l.Bits, nullptr);
    EXPECT_EQ(src.Calls, 1);
    EXPECT_TRUE(log.Lines().empty());
  }
}

namespace {

// Returns the offset of the first match, or b.size() when there is none, so callers assert that
// the result is less than the size.
size_t Find(const Bytes &b, std::initializer_list<uint8_t> pattern) {
  auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
  return static_cast<size_t>(it - b.begin());
}

} // namespace

// The loaders report data that ends before the pixel data starts (a cut
// further on decodes to a partly filled image, as the toolkit reads it).
TEST(BitmapLoad, UndecodableBytesLogOnceAndGiveNull) {
  // Noise, so that the files are not trivially short.
  std::vector<Rgba> noise;
  // A fixed seed gives the same files on each run, and the unsigned arithmetic wraps without
  // undefined behaviour.
  uint32_t seed = 12345;
  for (int i = 0; i < 64 * 64; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.push_back({uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), 255});
  }
  GdkPixbuf *p = MakePixbuf(64, 64, noise);
  const Bytes png = Encode(p, "png");
  const Bytes jpeg = Encode(p, "jpeg");
  const Bytes bmp = Encode(p, "bmp");
  g_object_unref(p);
  const size_t idat = Find(png, {'I', 'D', 'A', 'T'});
  const size_t sos = Find(jpeg, {0xFF, 0xDA});
  ASSERT_LT(idat, png.size());
  ASSERT_LT(sos, jpeg.size());
  auto head = [](const Bytes &b, size_t n) { return Bytes(b.begin(), b.begin() + n); };
  // A PNG chunk's type follows a 4 byte length, so idat - 4 removes the whole chunk. A cut at 20
  // keeps the 8 byte signature, the length and type of the header chunk and 4 bytes of its
  // contents. The BMP cut at 14 keeps the file header and none of the image header after it.
  struct Case {
    const char *name;
    Bytes data;
  } cases[] = {
      {"png cut before its first data chunk", head(png, idat - 4)},
      {"png cut inside its header chunk", head(png, 20)},
      {"png signature only", head(png, 8)},
      {"jpeg cut at the start of scan", head(jpeg, sos)},
      {"jpeg start marker only", head(jpeg, 2)},
      {"bmp file header only", head(bmp, 14)},
      {"not an image", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LogCollector log;
    ReadSource src;
    src.Data = c.data;
    Loaded l = Load(src);
    EXPECT_EQ(l.Bitmap, nullptr);
    EXPECT_EQ(l.Width, 0);
    EXPECT_EQ(l.Height, 0);
    EXPECT_EQ(l.Bits, nullptr);
    // The sizes are positive here, so the bytes are fetched as usual and the failure comes from
    // decoding. That separates these cases from the empty ones, which stop after one call without
    // logging.
    EXPECT_EQ(src.Calls, 2);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error loading image"});
  }
}
