// The pixbuf operations that icons, clipboard images and file icons use.
#include <cairo.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "draw/pixbuf-private.h"
#include "image/image-fixtures.h"
#include "support/harness.h"

using namespace image_test;
using vorn_test::LogCollector;

// Every spelling must reach the same 256 x 256 icon without a log line. The test releases the
// reference it receives for each name.
TEST(ResourcePixbuf, DefaultIconIsFoundWhateverTheCase) {
  for (const char16_t *name : {u"app_icon", u"APP_ICON", u"App_Icon", u"aPP_iCON"}) {
    SCOPED_TRACE(vorn_test::U8(name));
    LogCollector log;
    GdkPixbuf *icon = vorn::LoadResourcePixbuf(name);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(icon), 256);
    EXPECT_EQ(gdk_pixbuf_get_height(icon), 256);
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(icon));
    // Transparent around the tile, opaque in the middle of it.
    EXPECT_EQ(PixelAt(icon, 0, 0).A, 0);
    EXPECT_EQ(PixelAt(icon, 255, 0).A, 0);
    EXPECT_EQ(PixelAt(icon, 128, 128).A, 255);
    EXPECT_TRUE(log.Lines().empty());
    g_object_unref(icon);
  }
}

// One name is a character too long and one a character too short, which rules out prefix matching
// in both directions; the leading space shows that names are not trimmed.
TEST(ResourcePixbuf, UnknownNamesGiveNothing) {
  // U+FF21 is a full-width A: only ASCII letters fold.
  for (const char16_t *name : {u"app_icon2", u"app_ico", u"", u" app_icon", u"\uFF21PP_ICON", u"app\u0130con"}) {
    SCOPED_TRACE(vorn_test::U8(name));
    EXPECT_EQ(vorn::LoadResourcePixbuf(name), nullptr);
  }
}

TEST(SwapRedBlue, SwapsRedAndBlueAndKeepsGreenAndAlpha) {
  const uint32_t src[6] = {Stored(1, 2, 3, 4),       Stored(10, 20, 30, 255), Stored(0, 0, 128, 128),
                           Stored(255, 0, 0, 0),     Stored(7, 8, 9, 10),     Stored(200, 150, 100, 50)};
  // Six pixels are written for 3 x 2; the seventh element is a guard whose fill value must
  // survive.
  uint32_t dst[7];
  std::fill(std::begin(dst), std::end(dst), 0xDEADBEEFu);
  vorn::SwapRedBlue(src, dst, 3, 2);
  // The channels are moved as they are, without regard to alpha: Stored(255, 0, 0, 0) becomes
  // Stored(0, 0, 255, 0) although its colour exceeds its alpha.
  const uint32_t want[6] = {Stored(3, 2, 1, 4),       Stored(30, 20, 10, 255), Stored(128, 0, 0, 128),
                            Stored(0, 0, 255, 0),     Stored(9, 8, 7, 10),     Stored(100, 150, 200, 50)};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dst[i], want[i]) << i;
  EXPECT_EQ(dst[6], 0xDEADBEEFu) << "nothing past width x height";
  // And back again.
  uint32_t back[6];
  // Swapping twice is the identity, so the second pass must restore the source: 1, 2, 3 becomes 3,
  // 2, 1 and then 1, 2, 3 again.
  vorn::SwapRedBlue(dst, back, 3, 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(back[i], src[i]) << i;
}

TEST(SwapRedBlue, EmptyOrNegativeSizeWritesNothing) {
  const uint32_t src[1] = {Stored(1, 2, 3, 4)};
  // Naming std::pair in the first element fixes the list's type, and the bare braces after it
  // convert to that type.
  for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {-1, 1}, {1, -1}}) {
    uint32_t dst[1] = {0xDEADBEEFu};
    vorn::SwapRedBlue(src, dst, w, h);
    EXPECT_EQ(dst[0], 0xDEADBEEFu) << w << "x" << h;
  }
}

TEST(PixbufToSurface, PremultipliesAndHonoursThePixbufRowStride) {
  // An RGB pixbuf of width 3 has padded rows (9 bytes of pixels in 12).
  GdkPixbuf *rgb = MakeSolidRgbPixbuf(3, 2, 30, 20, 10);
  // Guards the premise of the test. Without padding, a converter that steps 9 bytes per row would
  // pass too; with 12-byte rows it starts the second row 3 bytes early.
  ASSERT_GT(gdk_pixbuf_get_rowstride(rgb), 9);
  GdkPixbuf *rgba = MakePixbuf(2, 1, {{255, 0, 0, 128}, {0, 0, 0, 0}});
  cairo_surface_t *a = vorn::PixbufToSurface(rgb);
  cairo_surface_t *b = vorn::PixbufToSurface(rgba);
  ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(a), 3);
  EXPECT_EQ(cairo_image_surface_get_height(a), 2);
  const auto *pa = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(a));
  // A pixbuf without alpha must come out at alpha 255. The flat index works because three 4-byte
  // pixels fill a cairo row with no padding.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pa[i], Stored(10, 20, 30, 255)) << i;
  const auto *pb = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(b));
  // Red 255 at alpha 128 premultiplies to 255 * 128 / 255 = 128.
  EXPECT_EQ(pb[0], Stored(0, 0, 128, 128));
  EXPECT_EQ(pb[1], Stored(0, 0, 0, 0));
  // The pixbufs stay the caller's.
  EXPECT_EQ(G_OBJECT(rgb)->ref_count, 1u);
  // A count still at one means that the conversion neither kept a reference nor dropped the
  // caller's.
  EXPECT_EQ(G_OBJECT(rgba)->ref_count, 1u);
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  g_object_unref(rgb);
  g_object_unref(rgba);
}

// Every colour value at every alpha: the same bytes as painting the pixbuf
// onto an empty surface with gdk and cairo.
TEST(PixbufToSurface, MatchesPaintingThePixbufForEveryValue) {
  // Rows are alpha and columns are colour. The three straight channel values differ from one
  // another at every c, so a mixed-up channel cannot hide behind equal numbers.
  std::vector<Rgba> all;
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) all.push_back({uint8_t(c), uint8_t(255 - c), uint8_t(c ^ 0x5A), uint8_t(a)});
  GdkPixbuf *p = MakePixbuf(256, 256, all);
  cairo_surface_t *mine = vorn::PixbufToSurface(p);
  // A new image surface starts fully transparent, so painting over it leaves just the
  // premultiplied source, which serves as the reference.
  cairo_surface_t *painted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 256, 256);
  cairo_t *cr = cairo_create(painted);
  gdk_cairo_set_source_pixbuf(cr, p, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface's memory is read directly, or pending drawing could
  // be absent from it.
  cairo_surface_flush(painted);
  const auto *m = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(mine));
  const auto *w = reinterpret_cast<const uint32_t *>(cairo_image_surface_get_data(painted));
  int mismatches = 0;
  for (int i = 0; i < 256 * 256; ++i)
    if (m[i] != w[i] && ++mismatches <= 5)
      ADD_FAILURE() << "colour " << i % 256 << " alpha " << i / 256 << ": " << std::hex << m[i] << " vs " << w[i];
  EXPECT_EQ(mismatches, 0);
  cairo_surface_destroy(mine);
  cairo_surface_destroy(painted);
  g_object_unref(p);
}

TEST(MemoryPixbuf, DecodesInPlaceAndLogsOncePerFailure) {
  GdkPixbuf *p = MakePixbuf(2, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  const Bytes png = Encode(p, "png");
  g_object_unref(p);
  {
    LogCollector log;
    GdkPixbuf *back = vorn::LoadMemoryPixbuf(png.data(), static_cast<int32_t>(png.size()));
    ASSERT_NE(back, nullptr);
    const Rgba px = PixelAt(back, 1, 1);
    // PNG keeps straight colour, so even a pixel with alpha 16 returns its exact values.
    EXPECT_EQ((std::array<int, 4>{px.R, px.G, px.B, px.A}), (std::array<int, 4>{13, 14, 15, 16}));
    EXPECT_TRUE(log.Lines().empty());
    g_object_unref(back);
  }
  // A file cut in half, an empty one and a negative size must all end alike: null, and one log
  // line.
  for (int32_t size : {static_cast<int32_t>(png.size() / 2), 0, -1}) {
    SCOPED_TRACE(size);
    LogCollector log;
    EXPECT_EQ(vorn::LoadMemoryPixbuf(png.data(), size), nullptr);
    // Comparing the whole list also catches a second line for the same failure. The collector is
    // new in each round, so lines do not add up across sizes.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Error loading image"});
  }
}
