/*
 * Saves small pixel grids through VornBitmapSave, gathers the chunks in a WriteSink and judges the
 * finished bytes by reading them back. Decode shows what gdk-pixbuf makes of the file, with
 * colours in red, green, blue, alpha order; LoadBytes goes through VornBitmapLoad, so saving and
 * loading are compared in the stored pixel form. The refusal tests ask for a false result and also
 * for zero callback calls. Each test releases the pixbufs and surfaces it was given.
 */
#include <cairo.h>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>

#include "image/image-fixtures.h"
#include "support/harness.h"

using namespace image_test;
using vorn_test::LogCollector;
using vorn_test::U16;

namespace {

// Three columns, two rows of distinct opaque colours.
std::vector<uint32_t> OpaqueGrid() {
  // The arguments run blue, green, red, alpha, so the first pixel is red 30, green 20, blue 10. At
  // alpha 255 premultiplied and straight colour are the same number.
  return {Stored(10, 20, 30, 255), Stored(255, 0, 0, 255),   Stored(0, 255, 0, 255),
          Stored(0, 0, 255, 255),  Stored(200, 100, 50, 255), Stored(255, 255, 255, 255)};
}

// The sink's address travels as the callback parameter, so the chunks of one call land in that
// sink and can be read once the call returns.
bool Save(WriteSink &sink, int32_t w, int32_t h, const void *bits, const char16_t *ext) {
  return VornBitmapSave(WriteSink::Write, &sink, w, h, bits, ext);
}

} // namespace

TEST(BitmapSave, ExtensionTableChoosesTheEncoder) {
  // The table pins the matching rule: ASCII case is ignored and one leading dot is allowed, but a
  // second dot, a space on either side or a non-ASCII letter makes the save fail.
  struct Case {
    const char *extension;
    const char *format; // gdk-pixbuf format name of the file; null: save fails
  } cases[] = {
      {"PNG", "png"},   {".Png", "png"},   {"png", "png"},   {".png", "png"},
      {"JPG", "jpeg"},  {".jpeg", "jpeg"}, {"Jpeg", "jpeg"}, {".JPG", "jpeg"}, {"jpg", "jpeg"},
      {"bmp", "bmp"},   {".BMP", "bmp"},
      {".jpe", nullptr}, {"tiff", nullptr}, {" png", nullptr}, {"png ", nullptr}, {"", nullptr},
      {".gif", nullptr}, {"..png", nullptr}, {"\xC3\xA9png", nullptr}, {"\xEF\xBC\xB0NG", nullptr},
  };
  const auto pixels = OpaqueGrid();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.extension);
    LogCollector log;
    WriteSink sink;
    // Kept in a named variable because the pointer from c_str() must stay valid through the call
    // below.
    const std::u16string ext = U16(c.extension);
    const bool ok = Save(sink, 3, 2, pixels.data(), ext.c_str());
    // Checked before the branch, so a refused extension has to fail as quietly as an accepted one
    // succeeds.
    EXPECT_TRUE(log.Lines().empty());
    if (!c.format) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(sink.Calls, 0);
      continue;
    }
    ASSERT_TRUE(ok);
    std::string format;
    // The format comes from the bytes themselves, which proves that the extension picked the
    // encoder and not just the return value.
    GdkPixbuf *file = Decode(sink.Data, &format);
    ASSERT_NE(file, nullptr) << "the chunks are not one complete image";
    EXPECT_EQ(format, c.format);
    EXPECT_TRUE(EndsAsComplete(sink.Data, format));
    EXPECT_EQ(gdk_pixbuf_get_width(file), 3);
    EXPECT_EQ(gdk_pixbuf_get_height(file), 2);
    g_object_unref(file);
  }
}

TEST(BitmapSave, NullExtensionFailsWithoutWriting) {
  WriteSink sink;
  const auto pixels = OpaqueGrid();
  EXPECT_FALSE(Save(sink, 3, 2, pixels.data(), nullptr));
  EXPECT_EQ(sink.Calls, 0);
}

TEST(BitmapSave, EmptyOrNegativeSizeFailsWithoutWriting) {
  const auto pixels = OpaqueGrid();
  // One bad side is enough to refuse. The last pair has two negative sides whose true product is
  // positive, so a test of width times height alone would let it through.
  const std::pair<int32_t, int32_t> sizes[] = {{0, 2}, {3, 0}, {0, 0}, {-1, 2}, {3, -5}, {INT_MIN, INT_MIN}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    WriteSink sink;
    EXPECT_FALSE(Save(sink, w, h, pixels.data(), u"png"));
    EXPECT_EQ(sink.Calls, 0);
  }
}

TEST(BitmapSave, PngHoldsStraightColourOfStoredPixels) {
  const std::vector<uint32_t> pixels = {
      Stored(10, 20, 30, 255), // opaque: only the byte order changes
      Stored(0, 0, 128, 128),  // half-transparent pure red
      Stored(32, 64, 96, 128), // straight 64, 128, 191 (rounded)
      Stored(9, 9, 9, 0),      // transparent, stray colour: written as 0, 0, 0, 0
      Stored(1, 0, 0, 1),      // blue 255 at alpha 1
      Stored(0, 0, 0, 0),
  };
  const auto before = pixels;
  WriteSink sink;
  ASSERT_TRUE(Save(sink, 3, 2, pixels.data(), u".png"));
  EXPECT_EQ(pixels, before) << "the host's pixels are only read";
  GdkPixbuf *file = Decode(sink.Data);
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(gdk_pixbuf_get_has_alpha(file));
  // The wanted values are straight colour, round(channel * 255 / alpha). For Stored(32, 64, 96,
  // 128) that is blue 63.75 to 64, green 127.5 to 128 and red 191.25 to 191, listed here red
  // first.
  struct Case {
    int x, y;
    Rgba want;
  } cases[] = {
      {0, 0, {30, 20, 10, 255}}, {1, 0, {255, 0, 0, 128}}, {2, 0, {191, 128, 64, 128}},
      {0, 1, {0, 0, 0, 0}},      {1, 1, {0, 0, 255, 1}},   {2, 1, {0, 0, 0, 0}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "pixel " << c.x << "," << c.y);
    const Rgba got = PixelAt(file, c.x, c.y);
    EXPECT_EQ(got.R, c.want.R);
    EXPECT_EQ(got.G, c.want.G);
    EXPECT_EQ(got.B, c.want.B);
    EXPECT_EQ(got.A, c.want.A);
  }
  g_object_unref(file);
}

namespace {

// Bitmap stays null when the load fails. The tests read Bits only while Bitmap is alive, and
// release it with cairo_surface_destroy.
struct Loaded {
  TVornBitmap Bitmap = nullptr;
  int32_t Width = 0, Height = 0;
  void *Bits = nullptr;
};

// The source lives on this stack frame, so the loader has to be finished with it on return. The
// caller takes over the bitmap.
Loaded LoadBytes(const Bytes &data) {
  ReadSource src;
  src.Data = data;
  Loaded l;
  l.Bitmap = VornBitmapLoad(ReadSource::Read, &src, &l.Width, &l.Height, &l.Bits);
  return l;
}

} // namespace

TEST(BitmapSave, PngRoundTripGivesBackEveryPremultipliedPixel) {
  // Every alpha value across the columns; each row a different colour ratio,
  // premultiplied as cairo stores it (channel <= alpha).
  const int w = 256;
  // Fractions of alpha for red, green and blue. Adding 0.5 before the cast rounds to nearest: the
  // third row at alpha 128 gives red 32, green 96, blue 128. No fraction exceeds 1, so no channel
  // exceeds its alpha.
  const double ratios[][3] = {{1, 0, 0}, {0, 1, 0.5}, {0.25, 0.75, 1}, {0.1, 0.2, 0.3}, {1, 1, 1}, {0, 0, 0}};
  const int h = static_cast<int>(std::size(ratios));
  std::vector<uint32_t> pixels;
  for (const auto &r : ratios)
    for (int a = 0; a < w; ++a)
      pixels.push_back(Stored(uint8_t(r[2] * a + 0.5), uint8_t(r[1] * a + 0.5), uint8_t(r[0] * a + 0.5),
                              uint8_t(a)));
  WriteSink sink;
  // An exact return is possible although PNG holds straight colour: 96 at alpha 128 is written as
  // 191, and 191 * 128 / 255 = 95.87 rounds back to 96.
  ASSERT_TRUE(Save(sink, w, h, pixels.data(), u"png"));
  Loaded l = LoadBytes(sink.Data);
  ASSERT_NE(l.Bitmap, nullptr);
  ASSERT_EQ(l.Width, w);
  ASSERT_EQ(l.Height, h);
  const auto *got = static_cast<const uint32_t *>(l.Bits);
  int mismatches = 0;
  // Every difference is counted but only the first five are printed. With 256 columns, i % w is
  // both the column and the alpha value.
  for (size_t i = 0; i < pixels.size(); ++i)
    if (got[i] != pixels[i] && ++mismatches <= 5)
      ADD_FAILURE() << "pixel " << i % w << "," << i / w << ": stored " << std::hex << pixels[i] << ", back "
                    << got[i];
  EXPECT_EQ(mismatches, 0);
  cairo_surface_destroy(l.Bitmap);
}

TEST(BitmapSave, OpaqueJpegAndBmpRoundTrip) {
  // A smooth 32 x 32 gradient, which JPEG at quality 100 keeps closely.
  const int n = 32;
  std::vector<uint32_t> pixels;
  // The largest step is 31 * 8 = 248, so the casts to a byte never wrap.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) pixels.push_back(Stored(uint8_t(x * 8), uint8_t(y * 8), uint8_t(128), 255));
  struct Case {
    const char16_t *ext;
    int tolerance;
  } cases[] = {{u"jpg", 8}, {u"bmp", 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(vorn_test::U8(c.ext));
    WriteSink sink;
    sink.Answer = -1; // the host's answer must not stop the encoder
    ASSERT_TRUE(Save(sink, n, n, pixels.data(), c.ext));
    EXPECT_GE(sink.Calls, 1);
    EXPECT_TRUE(EndsAsComplete(sink.Data, c.ext[0] == u'j' ? "jpeg" : "bmp"));
    Loaded l = LoadBytes(sink.Data);
    ASSERT_NE(l.Bitmap, nullptr);
    ASSERT_EQ(l.Width, n);
    ASSERT_EQ(l.Height, n);
    const auto *got = static_cast<const uint8_t *>(l.Bits);
    const auto *want = reinterpret_cast<const uint8_t *>(pixels.data());
    int worst = 0;
    // Compares all four bytes of each pixel, alpha included, so both formats must also come back
    // opaque: exactly for BMP, within 8 for JPEG.
    for (size_t i = 0; i < pixels.size() * 4; ++i) worst = std::max(worst, std::abs(int(got[i]) - int(want[i])));
    EXPECT_LE(worst, c.tolerance);
    cairo_surface_destroy(l.Bitmap);
  }
}

namespace {

// A write callback that starts a second save on its first chunk.
struct NestedSink {
  WriteSink Outer;
  WriteSink Inner;
  bool InnerResult = false;
  bool Started = false;
};

int32_t NestedWrite(void *param, void *bits, uint32_t length) {
  auto *self = static_cast<NestedSink *>(param);
  if (!self->Started) {
    // Set before the nested save so that later outer chunks skip this branch. The inner save
    // reports to WriteSink::Write, not to this function, and therefore cannot recurse.
    self->Started = true;
    const uint32_t px[4] = {Stored(0, 0, 255, 255), Stored(0, 255, 0, 255), Stored(255, 0, 0, 255),
                            Stored(0, 0, 0, 255)};
    self->InnerResult = VornBitmapSave(WriteSink::Write, &self->Inner, 2, 2, px, u"bmp");
  }
  // The first outer chunk is passed on only after the inner save has run to its end, so it arrives
  // damaged if the two saves share a buffer.
  return WriteSink::Write(&self->Outer, bits, length);
}

} // namespace

TEST(BitmapSave, SaveStartedFromWriteCallbackLeavesOuterSaveWhole) {
  const auto pixels = OpaqueGrid();
  NestedSink sink;
  ASSERT_TRUE(VornBitmapSave(NestedWrite, &sink, 3, 2, pixels.data(), u"png"));
  EXPECT_TRUE(sink.InnerResult);
  GdkPixbuf *outer = Decode(sink.Outer.Data);
  GdkPixbuf *inner = Decode(sink.Inner.Data);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(outer), 3);
  EXPECT_EQ(gdk_pixbuf_get_width(inner), 2);
  // The second pixel is blue in the outer image and green in the inner one, so chunks that went to
  // the wrong save would show here.
  const Rgba o = PixelAt(outer, 1, 0), i = PixelAt(inner, 1, 0);
  EXPECT_EQ((std::array<int, 3>{o.R, o.G, o.B}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ((std::array<int, 3>{i.R, i.G, i.B}), (std::array<int, 3>{0, 255, 0}));
  g_object_unref(outer);
  g_object_unref(inner);
}
