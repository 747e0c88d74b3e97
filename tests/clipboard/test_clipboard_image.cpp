// Clipboard images through the exports, against xclip as the other
// application: host pixels are B, G, R, A with premultiplied alpha, the
// clipboard's images straight R, G, B, A.
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "clipboard/clipboard-peer.h"
#include "image/image-fixtures.h"
#include "support/harness.h"
#include "vorn.h"

using namespace clipboard_test;
using image_test::Rgba;

namespace {

using Pixel = std::array<uint8_t, 4>; // B, G, R, A as the host stores them
constexpr uint8_t kUntouched = 0xAB;
constexpr size_t kGuardBytes = 64;

class ClipboardImage : public ::testing::Test {
 protected:
  void SetUp() override { vorn_test::EnsureVornInit(); }
  WaitGuard guard_{20};
};

uint8_t Premultiplied(uint8_t c, uint8_t a) {
  return static_cast<uint8_t>(std::lround(c * a / 255.0));
}

Pixel HostPixel(const Rgba &straight) {
  return {Premultiplied(straight.B, straight.A), Premultiplied(straight.G, straight.A),
          Premultiplied(straight.R, straight.A), straight.A};
}

// Bits as the host lays them out for width x height pixels.
std::vector<uint8_t> HostBits(const std::vector<Pixel> &pixels) {
  std::vector<uint8_t> bits;
  for (const Pixel &p : pixels) bits.insert(bits.end(), p.begin(), p.end());
  return bits;
}

// The two-call read: size query, then a fill call into a buffer of exactly
// width x height x 4 bytes followed by guard bytes that must stay untouched.
struct ReadBack {
  int32_t Width = -1, Height = -1;
  std::vector<uint8_t> Bits;
};

ReadBack ReadImage() {
  ReadBack r;
  VornClipboardGetImage(nullptr, &r.Width, &r.Height);
  if (r.Width <= 0 || r.Height <= 0) return r;
  const size_t size = static_cast<size_t>(r.Width) * r.Height * 4;
  std::vector<uint8_t> buffer(size + kGuardBytes, kUntouched);
  int32_t width = -1, height = -1;
  VornClipboardGetImage(buffer.data(), &width, &height);
  EXPECT_EQ(width, r.Width);
  EXPECT_EQ(height, r.Height);
  for (size_t i = size; i < buffer.size(); ++i)
    if (buffer[i] != kUntouched) {
      ADD_FAILURE() << "byte " << i << " past the image was written";
      break;
    }
  buffer.resize(size);
  r.Bits = std::move(buffer);
  return r;
}

struct OfferCase {
  const char *name;
  const char *target;
  const char *format;
  int width, height;
  std::vector<Rgba> pixels; // straight colour, row-major
  bool alpha;
};

const OfferCase kOffers[] = {
    {"png_with_alpha", "image/png", "png", 3, 2,
     {{30, 20, 10, 255}, {255, 0, 0, 128}, {200, 100, 50, 0},
      {255, 255, 255, 255}, {100, 200, 50, 64}, {1, 2, 3, 1}},
     true},
    {"png_without_alpha_odd_width", "image/png", "png", 3, 3,
     {{30, 20, 10, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {1, 2, 3, 255}, {250, 128, 7, 255},
      {9, 8, 7, 255}, {60, 70, 80, 255}, {255, 0, 255, 255}, {12, 34, 56, 255}},
     false},
    {"bmp_only", "image/bmp", "bmp", 2, 2,
     {{30, 20, 10, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {1, 2, 3, 255}}, false},
};

GdkPixbuf *MakeOfferPixbuf(const OfferCase &c) {
  GdkPixbuf *p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, c.alpha, 8, c.width, c.height);
  const int stride = gdk_pixbuf_get_rowstride(p), channels = gdk_pixbuf_get_n_channels(p);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const Rgba &s = c.pixels[static_cast<size_t>(y * c.width + x)];
      guchar *d = gdk_pixbuf_get_pixels(p) + y * stride + x * channels;
      d[0] = s.R;
      d[1] = s.G;
      d[2] = s.B;
      if (c.alpha) d[3] = s.A;
    }
  return p;
}

class ClipboardImageOffers : public ClipboardImage,
                             public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ClipboardImageOffers, ImageOfAnotherApplicationArrivesPremultipliedBgra) {
  const OfferCase &c = GetParam();
  GdkPixbuf *pixbuf = MakeOfferPixbuf(c);
  const image_test::Bytes encoded = image_test::Encode(pixbuf, c.format);
  g_object_unref(pixbuf);
  ASSERT_FALSE(encoded.empty());
  XclipOffer offer(c.target, encoded);
  ASSERT_TRUE(offer.Owns());

  EXPECT_EQ(VornClipboardHasImage(), 1);
  const ReadBack r = ReadImage();
  ASSERT_EQ(r.Width, c.width);
  ASSERT_EQ(r.Height, c.height);
  std::vector<Pixel> expected;
  for (const Rgba &s : c.pixels) expected.push_back(HostPixel(s));
  EXPECT_EQ(r.Bits, HostBits(expected));
}

INSTANTIATE_TEST_SUITE_P(, ClipboardImageOffers, ::testing::ValuesIn(kOffers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClipboardImage, SetImageReachesAnotherApplicationAsStraightRgba) {
  // The host's premultiplied bytes reach other applications as straight
  // colour: opaque pixels only swap red and blue, partly transparent ones are
  // un-premultiplied (0, 0, 128, 128 is red 255 at half alpha), fully
  // transparent ones are 0, 0, 0, 0.
  const std::vector<Pixel> pixels = {
      {10, 20, 30, 255}, {0, 0, 128, 128}, {255, 255, 255, 255},
      {0, 0, 0, 0}, {7, 8, 9, 200}, {250, 1, 2, 255}};
  {
    std::vector<uint8_t> bits = HostBits(pixels);
    VornClipboardSetImage(bits.data(), 3, 2);
    // The host may reuse and free its pixels at once.
    std::fill(bits.begin(), bits.end(), 0xEE);
  }
  EXPECT_EQ(VornClipboardHasImage(), 1);
  const auto png = XclipRead("image/png");
  ASSERT_TRUE(png.has_value());
  GdkPixbuf *decoded = image_test::Decode(*png);
  ASSERT_NE(decoded, nullptr);
  ASSERT_EQ(gdk_pixbuf_get_width(decoded), 3);
  ASSERT_EQ(gdk_pixbuf_get_height(decoded), 2);
  ASSERT_TRUE(gdk_pixbuf_get_has_alpha(decoded));
  const std::vector<Pixel> straight = {
      {10, 20, 30, 255}, {0, 0, 255, 128}, {255, 255, 255, 255},
      {0, 0, 0, 0}, {9, 10, 11, 200}, {250, 1, 2, 255}};
  for (int i = 0; i < 6; ++i) {
    const Rgba got = image_test::PixelAt(decoded, i % 3, i / 3);
    const Pixel &p = straight[static_cast<size_t>(i)];
    EXPECT_EQ((Pixel{got.B, got.G, got.R, got.A}), p) << "pixel " << i;
  }
  g_object_unref(decoded);
}

TEST_F(ClipboardImage, SetThenGetGivesBackTheStoredPixels) {
  const std::vector<Pixel> in = {{10, 20, 30, 255}, {0, 0, 128, 128}, {200, 100, 50, 0}};
  std::vector<uint8_t> bits = HostBits(in);
  VornClipboardSetImage(bits.data(), 3, 1);
  const ReadBack r = ReadImage();
  ASSERT_EQ(r.Width, 3);
  ASSERT_EQ(r.Height, 1);
  // A pixel with colour but no alpha is not a premultiplied pixel; it comes
  // back as the transparent black it stands for.
  EXPECT_EQ(r.Bits, HostBits({{10, 20, 30, 255}, {0, 0, 128, 128}, {0, 0, 0, 0}}));
}

TEST_F(ClipboardImage, NoImageLeavesSizeZeroAndBufferUntouched) {
  XclipOffer offer("UTF8_STRING", ToBytes("only text"));
  ASSERT_TRUE(offer.Owns());
  EXPECT_EQ(VornClipboardHasImage(), 0);
  int32_t width = -1, height = -1;
  VornClipboardGetImage(nullptr, &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  std::vector<uint8_t> buffer(256, kUntouched);
  width = height = -1;
  VornClipboardGetImage(buffer.data(), &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(buffer, std::vector<uint8_t>(256, kUntouched));
}

TEST_F(ClipboardImage, ImageThatCannotBeWrappedLeavesTheClipboardAsItWas) {
  std::vector<uint8_t> bits(64, 0x55);
  struct Case {
    const void *bits;
    int32_t width, height;
  };
  const Case cases[] = {
      {bits.data(), 0, 4},  {bits.data(), 4, 0},  {bits.data(), -2, -2},
      {bits.data(), 2, -8}, {nullptr, 2, 2},
      // A row of 4 x width bytes would not fit the toolkit's row stride.
      {bits.data(), 0x20000000, 1},
  };
  for (const Case &c : cases) {
    VornClipboardSetText(u"kept");
    VornClipboardSetImage(c.bits, c.width, c.height);
    EXPECT_EQ(VornClipboardHasImage(), 0) << c.width << " x " << c.height;
    const TVornChar *text = VornClipboardGetText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"kept");
  }
}

TEST_F(ClipboardImage, FillCallWritesNothingWhenTheImageChangedSize) {
  const std::vector<Pixel> small(3 * 2, Pixel{1, 2, 3, 255});
  std::vector<uint8_t> small_bits = HostBits(small);
  VornClipboardSetImage(small_bits.data(), 3, 2);
  int32_t width = -1, height = -1;
  VornClipboardGetImage(nullptr, &width, &height);
  ASSERT_EQ(width, 3);
  ASSERT_EQ(height, 2);

  // Another application puts a larger image there before the fill call.
  GdkPixbuf *large = image_test::MakeSolidRgbPixbuf(5, 4, 30, 20, 10);
  XclipOffer offer("image/png", image_test::Encode(large, "png"));
  g_object_unref(large);
  ASSERT_TRUE(offer.Owns());

  std::vector<uint8_t> buffer(3 * 2 * 4 + kGuardBytes, kUntouched);
  VornClipboardGetImage(buffer.data(), &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(buffer, std::vector<uint8_t>(buffer.size(), kUntouched));

  // Asking again gives the new size, and its fill call the pixels.
  const ReadBack r = ReadImage();
  ASSERT_EQ(r.Width, 5);
  ASSERT_EQ(r.Height, 4);
  EXPECT_EQ(r.Bits, HostBits(std::vector<Pixel>(5 * 4, Pixel{10, 20, 30, 255})));
}

// Large enough that the selection moves in increments between the programs.
TEST_F(ClipboardImage, LargeImageCrossesBothWays) {
  constexpr int kWidth = 641, kHeight = 403;
  std::vector<Pixel> pixels;
  uint32_t seed = 12345;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    seed = seed * 1103515245u + 12345u;
    pixels.push_back({uint8_t(seed >> 8), uint8_t(seed >> 16), uint8_t(seed >> 24), 255});
  }
  const std::vector<uint8_t> bits = HostBits(pixels);
  VornClipboardSetImage(bits.data(), kWidth, kHeight);
  const auto png = XclipRead("image/png");
  ASSERT_TRUE(png.has_value());
  ASSERT_GT(png->size(), 300000u);

  XclipOffer offer("image/png", *png);
  ASSERT_TRUE(offer.Owns());
  const ReadBack r = ReadImage();
  ASSERT_EQ(r.Width, kWidth);
  ASSERT_EQ(r.Height, kHeight);
  EXPECT_TRUE(r.Bits == bits);
}

TEST_F(ClipboardImage, SizeQueryWithoutOutputsDoesNotFail) {
  std::vector<uint8_t> bits = HostBits({{10, 20, 30, 255}});
  VornClipboardSetImage(bits.data(), 1, 1);
  VornClipboardGetImage(nullptr, nullptr, nullptr);
  const ReadBack r = ReadImage();
  EXPECT_EQ(r.Width, 1);
  EXPECT_EQ(r.Bits, bits);
}

TEST_F(ClipboardImage, TextAndImageExcludeEachOther) {
  std::vector<uint8_t> bits = HostBits({{10, 20, 30, 255}});
  VornClipboardSetImage(bits.data(), 1, 1);
  EXPECT_EQ(VornClipboardHasImage(), 1);
  EXPECT_EQ(VornClipboardHasText(), 0);
  EXPECT_EQ(VornClipboardGetText(), nullptr);
  VornClipboardSetText(u"text");
  EXPECT_EQ(VornClipboardHasText(), 1);
  EXPECT_EQ(VornClipboardHasImage(), 0);
}

} // namespace
