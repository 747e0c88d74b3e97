// File icons from the icon theme as bitmaps, and content types as text.
#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "shell/desktop-fixture.h"
#include "support/harness.h"
#include "vorn.h"

using shell_test::Docs;
using shell_test::IconColor;
using shell_test::MakeFile;
using vorn_test::U16;
using vorn_test::U8;

namespace {

// The bytes of a small PNG picture.
std::string PngBytes() {
  GdkPixbuf *pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 2, 2);
  // The fill colour is 0xRRGGBBAA, with alpha last, unlike the 0xAARRGGBB used by Straight and
  // IconColor.
  gdk_pixbuf_fill(pixbuf, 0x336699FF);
  gchar *data = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(pixbuf, &data, &size, "png", nullptr, nullptr);
  g_object_unref(pixbuf);
  // PNG data contains NUL bytes, so the string is built from pointer and size.
  std::string bytes(data ? data : "", size);
  g_free(data);
  return bytes;
}

// A directory that already exists is accepted and keeps its content.
std::string MakeDir(const std::string &name) {
  const std::string path = Docs() + "/" + name;
  g_mkdir_with_parents(path.c_str(), 0700);
  return path;
}

// The target need not exist, which the dangling-link tests use. An older link of that name is
// removed first, because symlink fails on an existing path.
std::string MakeLink(const std::string &name, const std::string &target) {
  const std::string path = Docs() + "/" + name;
  unlink(path.c_str());
  if (symlink(target.c_str(), path.c_str()) != 0) ADD_FAILURE() << "symlink " << path;
  return path;
}

// A bitmap pixel (premultiplied B, G, R, A in memory) as straight 0xAARRGGBB.
uint32_t Straight(cairo_surface_t *s, int x, int y) {
  const unsigned char *p =
      cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4;
  const uint32_t a = p[3];
  // A fully transparent pixel keeps no colour, and dividing by its alpha would be a division by
  // zero.
  if (a == 0) return 0;
  // Undoes the premultiplication, rounding to nearest. At alpha 128 a channel of 240 is stored as
  // about 120, and (120 * 255 + 64) / 128 gives 239, one off; ExpectColor's tolerance of 2 absorbs
  // this.
  auto un = [a](uint32_t c) { return (c * 255 + a / 2) / a; };
  return a << 24 | un(p[2]) << 16 | un(p[1]) << 8 | un(p[0]);
}

// Channels equal within the loss of premultiplication at half alpha.
void ExpectColor(uint32_t got, uint32_t want) {
  // Compares blue, green, red and alpha in turn, so a carry or a small error in one channel cannot
  // hide in another.
  for (int shift = 0; shift < 32; shift += 8) {
    const int g = (got >> shift) & 0xFF, w = (want >> shift) & 0xFF;
    EXPECT_LE(std::abs(g - w), 2) << std::hex << "got " << got << " want " << want;
  }
}

struct IconCase {
  const char *what;
  std::string path;
  int32_t size;
  const char *icon; // picture expected
  int delivered;    // its size; 0: any size the theme has
};

// The bitmap is the theme's picture for the request: its size, its pixels.
TEST(FileIcon, IsTheThemePictureForTheRequest) {
  const std::string doc = MakeFile("icon.vorntest");
  const std::string dir = MakeDir("a folder");
  // The 16-pixel directory row expects 48 because the theme has its folder picture at that size
  // only. The link rows expect the icon of the target.
  const IconCase cases[] = {
      {"file at 48", doc, 48, "application-x-vorn-test", 48},
      {"file at 16", doc, 16, "application-x-vorn-test", 16},
      {"directory at 16", MakeDir("another folder"), 16, "folder", 48},
      // No size is forced: for a size the theme lacks, the picture the theme
      // picks comes as it is.
      {"file at 20", doc, 20, "application-x-vorn-test", 0},
      {"file at 300", doc, 300, "application-x-vorn-test", 0},
      {"file at 0", doc, 0, "application-x-vorn-test", 0},
      {"file at -1", doc, -1, "application-x-vorn-test", 0},
      {"file at the least size", doc, INT32_MIN, "application-x-vorn-test", 0},
      {"directory at 48", dir, 48, "folder", 48},
      {"link to a file", MakeLink("icon link.vorntest", doc), 48, "application-x-vorn-test", 48},
      {"link to a directory", MakeLink("folder link", dir), 48, "folder", 48},
  };
  for (const IconCase &c : cases) {
    SCOPED_TRACE(c.what);
    TVornBitmap bitmap = VornGetFileIcon(U16(c.path.c_str()).c_str(), c.size);
    ASSERT_NE(bitmap, nullptr);
    // The pixel reads below need an image surface, so a different type ends the test here.
    ASSERT_EQ(cairo_surface_get_type(bitmap), CAIRO_SURFACE_TYPE_IMAGE);
    EXPECT_EQ(cairo_image_surface_get_format(bitmap), CAIRO_FORMAT_ARGB32);
    const int width = cairo_image_surface_get_width(bitmap);
    // The test type has pictures at 16 and 48 only, so an unforced size must be one of these.
    if (c.delivered)
      ASSERT_EQ(width, c.delivered);
    else
      ASSERT_TRUE(width == 16 || width == 48) << width;
    // The picture must be square, since last serves as the limit for both x and y below.
    ASSERT_EQ(cairo_image_surface_get_height(bitmap), width);
    EXPECT_EQ(cairo_image_surface_get_stride(bitmap), 4 * width);
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(bitmap);
    const int last = width - 1;
    // Samples the edges and both sides of the seam. For width 48, last is 47 and the columns are
    // 0, 22, 24 and 47, the right half starting at 24; for width 16 they are 0, 6, 8 and 15.
    // IconColor is asked with the delivered width, so the expected picture is the one that came.
    for (int y : {0, last / 2, last})
      for (int x : {0, last / 2 - 1, last / 2 + 1, last})
        ExpectColor(Straight(bitmap, x, y), IconColor(c.icon, width, x));
    VornBitmapDestroy(bitmap);
  }
}

// Each call hands out a new bitmap of its own.
TEST(FileIcon, EachCallGivesANewBitmap) {
  const std::string doc = MakeFile("own.vorntest");
  TVornBitmap a = VornGetFileIcon(U16(doc.c_str()).c_str(), 48);
  TVornBitmap b = VornGetFileIcon(U16(doc.c_str()).c_str(), 48);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Two different handles could still share one pixel buffer, so the data pointers are compared as
  // well.
  EXPECT_NE(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b));
  // One bitmap is destroyed before the other is read, to show that the second does not depend on
  // the first.
  VornBitmapDestroy(a);
  ExpectColor(Straight(b, 0, 0), IconColor("application-x-vorn-test", 48, 0));
  VornBitmapDestroy(b);
}

TEST(FileIcon, NothingUnderThePathGivesNull) {
  // Installed before the calls, so the last check covers all of them: a path without a file gives
  // null and logs nothing.
  vorn_test::LogCollector log;
  EXPECT_EQ(VornGetFileIcon(U16((Docs() + "/missing.vorntest").c_str()).c_str(), 48), nullptr);
  EXPECT_EQ(VornGetFileIcon(U16("").c_str(), 48), nullptr);
  EXPECT_EQ(VornGetFileIcon(nullptr, 48), nullptr);
  EXPECT_EQ(VornGetFileIcon(U16(MakeLink("dangling", Docs() + "/gone").c_str()).c_str(), 48),
            nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

struct TypeCase {
  const char *what;
  std::string path;
  const char *type;
};

TEST(FileType, IsTheContentTypeOfTheFile) {
  const std::string doc = MakeFile("notes.txt");
  // The file "picture" has no extension, so its type has to come from the PNG bytes. In the last
  // row the comma operator makes the file and then yields the bare name, which resolves because
  // MakeDesktop made docs/ the current directory.
  const TypeCase cases[] = {
      {"text by name", doc, "text/plain"},
      {"registered type", MakeFile("mine.vorntest"), "application/x-vorn-test"},
      {"picture by content", MakeFile("picture", PngBytes()),
       "image/png"},
      {"directory", MakeDir("types"), "inode/directory"},
      {"link followed", MakeLink("notes link", doc), "text/plain"},
      {"non-ASCII name", MakeFile("Grüße 日本.txt"), "text/plain"},
      {"relative path", (MakeFile("relative.txt"), "relative.txt"), "text/plain"},
  };
  for (const TypeCase &c : cases) {
    SCOPED_TRACE(c.what);
    const TVornChar *type = VornGetFileType(U16(c.path.c_str()).c_str());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(U8(type), c.type);
  }
}

// The dangling link itself exists, so null for it shows that the lookup follows links to their
// target.
TEST(FileType, NothingUnderThePathGivesNull) {
  EXPECT_EQ(VornGetFileType(U16((Docs() + "/missing.txt").c_str()).c_str()), nullptr);
  EXPECT_EQ(VornGetFileType(U16("").c_str()), nullptr);
  EXPECT_EQ(VornGetFileType(nullptr), nullptr);
  EXPECT_EQ(VornGetFileType(U16(MakeLink("dangling type", Docs() + "/gone").c_str()).c_str()),
            nullptr);
}

// The text stays valid until the next call, which replaces it.
TEST(FileType, NextCallReplacesTheText) {
  const std::string text = MakeFile("first.txt");
  const std::string dir = MakeDir("second");
  const TVornChar *first = VornGetFileType(U16(text.c_str()).c_str());
  ASSERT_NE(first, nullptr);
  // Copied now, because the later successful call replaces the text that first points to.
  const std::string firstText = U8(first);
  VornGetFileType(U16((Docs() + "/missing").c_str()).c_str()); // no result, slot kept
  // Reading first again is valid only because a call without a result leaves the earlier text in
  // place.
  EXPECT_EQ(U8(first), firstText);
  // From here on first must not be read; the checks below use the copy.
  const TVornChar *second = VornGetFileType(U16(dir.c_str()).c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(firstText, "text/plain");
  EXPECT_EQ(U8(second), "inode/directory");
}

} // namespace
