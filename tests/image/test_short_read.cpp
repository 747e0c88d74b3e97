// A host Read that writes fewer bytes than it announced, as a short read
// from a file or a socket does: what is decoded is the bytes it wrote
// followed by zeros, whatever memory the buffer came from, so every call
// gives the same answer. The suite also runs this program under valgrind's
// memcheck, which fails on any decision taken on bytes nobody wrote.
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "image/image-fixtures.h"
#include "support/harness.h"

using namespace image_test;

namespace {

// All a host can see of one load.
struct Outcome {
  bool Loaded = false;
  int32_t Width = -1, Height = -1;
  Bytes Pixels;
  std::vector<std::string> Log;
  bool operator==(const Outcome &o) const {
    return Loaded == o.Loaded && Width == o.Width && Height == o.Height && Pixels == o.Pixels && Log == o.Log;
  }
};

std::ostream &operator<<(std::ostream &os, const Outcome &o) {
  os << (o.Loaded ? "bitmap " : "null ") << o.Width << "x" << o.Height;
  for (const std::string &line : o.Log) os << " log \"" << line << "\"";
  if (!o.Pixels.empty()) {
    os << " pixels";
    for (size_t i = 0; i < std::min<size_t>(o.Pixels.size(), 16); ++i) os << ' ' << int(o.Pixels[i]);
  }
  return os;
}

Outcome Load(ReadSource &src) {
  vorn_test::LogCollector log;
  Outcome o;
  void *bits = nullptr;
  TVornBitmap bitmap = VornBitmapLoad(ReadSource::Read, &src, &o.Width, &o.Height, &bits);
  o.Log = log.Lines();
  if (bitmap) {
    o.Loaded = true;
    const auto *p = static_cast<const uint8_t *>(bits);
    o.Pixels.assign(p, p + size_t(o.Width) * size_t(o.Height) * 4);
    cairo_surface_destroy(bitmap);
  }
  return o;
}

// Frees a block of n bytes filled with b: the next allocation of that size
// is likely to be handed that block again, with b still in it.
void LeaveFreedBlock(size_t n, uint8_t b) {
  void *p = std::malloc(n);
  ASSERT_NE(p, nullptr);
  std::memset(p, b, n);
  asm volatile("" : : "r"(p) : "memory"); // keep the fill and the block
  std::free(p);
}

// A noisy image, so that every part of the file matters to the decoder.
Bytes NoisyFile(int side, const char *type) {
  std::vector<Rgba> noise;
  uint32_t seed = 2024;
  for (int i = 0; i < side * side; ++i) {
    seed = seed * 1103515245u + 12345u;
    noise.push_back({uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), uint8_t(128 + (seed >> 25))});
  }
  GdkPixbuf *p = MakePixbuf(side, side, noise);
  Bytes file = Encode(p, type);
  g_object_unref(p);
  return file;
}

TEST(BitmapLoadShortRead, DecodesTheWrittenBytesFollowedByZeros) {
  // Small files, so that the buffer comes from the heap's free blocks.
  const struct {
    const char *Type;
    int Side;
  } formats[] = {{"png", 20}, {"bmp", 20}, {"jpeg", 24}};
  for (const auto &f : formats) {
    SCOPED_TRACE(f.Type);
    const Bytes file = NoisyFile(f.Side, f.Type);
    ASSERT_FALSE(file.empty());
    const size_t half = file.size() / 2;

    // What the host meant the library to see: the first half, then zeros.
    ReadSource whole;
    whole.Data = Bytes(file.begin(), file.begin() + half);
    whole.Data.resize(file.size(), 0);
    const Outcome expected = Load(whole);

    for (uint8_t leftover : {0x00, 0x55, 0xAA, 0xFF}) {
      SCOPED_TRACE(testing::Message() << "heap left holding " << int(leftover));
      ReadSource shorted;
      shorted.Data = file;
      shorted.Fill = static_cast<int64_t>(half);
      LeaveFreedBlock(file.size(), leftover);
      EXPECT_EQ(Load(shorted), expected);
      // The announced size is still what the buffer holds and is asked for.
      EXPECT_EQ(shorted.Calls, 2);
      EXPECT_EQ(shorted.Lengths, (std::vector<uint32_t>{0, uint32_t(file.size())}));
    }
  }
}

} // namespace
