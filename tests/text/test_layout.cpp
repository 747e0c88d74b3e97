// Text layouts through the exports: the font record, the box rows, the
// decorations, the rectangle and drawing with the context's source.
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/harness.h"
#include "text/text-fixture.h"

using namespace vorn_test;

namespace {

// A missing family comes back as "<null>", so it can't be mistaken for the empty family that the
// row with a null name expects. The text is copied, since the string itself belongs to the
// layout's description.
std::string FamilyOf(PangoLayout *l) {
  const char *f = pango_font_description_get_family(pango_layout_get_font_description(l));
  return f ? f : "<null>";
}

// One row pairs a font record with the description it must produce. Weight and slant are plain
// integers rather than enum values, so that rows can carry ordinals outside the enums, such as 11
// or -1.
struct DescCase {
  const char16_t *family;
  float size;
  int32_t weight;
  int32_t slant;
  const char *want_family;
  // In Pango units, 1024 to the pixel: a size of 12.5 gives 12.5 * 1024 = 12800.
  int want_size;
  int want_weight;
  PangoStyle want_style;
};

// The rounding rows near the end are built from exact halves: 1/2048, 3/2048 and 5/2048 of a pixel
// are 0.5, 1.5 and 2.5 units and must become 0, 2 and 2. Rounding halves up would give 1, 2 and 3,
// and cutting them off 0, 1 and 2, so the three rows together tell the modes apart.
const DescCase kDescCases[] = {
    {u"DejaVu Sans", 12.5f, TVornFontWeight_Regular, TVornFontSlant_Regular, "DejaVu Sans", 12800, 400, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_Thin, TVornFontSlant_Italic, "DejaVu Sans", 12288, 100, PANGO_STYLE_ITALIC},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_UltraLight, TVornFontSlant_Oblique, "DejaVu Sans", 12288, 200, PANGO_STYLE_OBLIQUE},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_Light, 0, "DejaVu Sans", 12288, 300, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_SemiLight, 0, "DejaVu Sans", 12288, 380, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_Medium, 0, "DejaVu Sans", 12288, 500, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_Semibold, 0, "DejaVu Sans", 12288, 600, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_Bold, 0, "DejaVu Sans", 12288, 700, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_UltraBold, 0, "DejaVu Sans", 12288, 800, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_Black, 0, "DejaVu Sans", 12288, 900, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f, TVornFontWeight_UltraBlack, 0, "DejaVu Sans", 12288, 1000, PANGO_STYLE_NORMAL},
    // Unknown ordinals keep what the family text names; the family is the
    // whole text all the same.
    {u"Sans Bold", 12.0f, 11, 3, "Sans Bold", 12288, 700, PANGO_STYLE_NORMAL},
    {u"Sans Bold Italic", 12.0f, -1, -1, "Sans Bold Italic", 12288, 700, PANGO_STYLE_ITALIC},
    {u"Sans Bold Italic", 12.0f, TVornFontWeight_Light, TVornFontSlant_Regular, "Sans Bold Italic", 12288, 300, PANGO_STYLE_NORMAL},
    // A size in the text is replaced by the record's.
    {u"Sans 30", 10.0f, 4, 0, "Sans 30", 10240, 400, PANGO_STYLE_NORMAL},
    {nullptr, 12.0f, 4, 0, "", 12288, 400, PANGO_STYLE_NORMAL},
    // Pixels to units: halves go to the even neighbour.
    {u"DejaVu Sans", 1.0f / 2048, 4, 0, "DejaVu Sans", 0, 400, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 3.0f / 2048, 4, 0, "DejaVu Sans", 2, 400, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 5.0f / 2048, 4, 0, "DejaVu Sans", 2, 400, PANGO_STYLE_NORMAL},
    {u"DejaVu Sans", 12.0f + 1.0f / 1024, 4, 0, "DejaVu Sans", 12289, 400, PANGO_STYLE_NORMAL},
};

TEST(TextLayout, FontRecordBecomesTheDescription) {
  for (const DescCase &c : kDescCases) {
    // Most rows share a family, so a failure needs the numbers too. The expected family stands in
    // for the given one, which may be null and is UTF-16.
    SCOPED_TRACE(std::string(c.want_family) + " size " + std::to_string(c.size) + " weight " +
                 std::to_string(c.weight) + " slant " + std::to_string(c.slant));
    TVornFont f = Font(c.family, c.size, c.weight, c.slant);
    Layout l(VornCreateTextLayout(u"x", &f, 100, 100, taLeading, 0, 0));
    const PangoFontDescription *d = pango_layout_get_font_description(l.get());
    // Stops here when the layout has no description, because the checks below read from it.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(FamilyOf(l.get()), c.want_family);
    EXPECT_EQ(pango_font_description_get_size(d), c.want_size);
    // An absolute size is in device units. A size in points would be scaled by the font map's
    // resolution, and the same record would then give different text on different screens.
    EXPECT_TRUE(pango_font_description_get_size_is_absolute(d));
    EXPECT_EQ(static_cast<int>(pango_font_description_get_weight(d)), c.want_weight);
    EXPECT_EQ(pango_font_description_get_style(d), c.want_style);
  }
}

// Ordinals outside the three named ones, here 5 and -1, must fall back to left alignment.
TEST(TextLayout, AlignmentOrdinals) {
  const struct {
    int32_t align;
    PangoAlignment want;
  } cases[] = {{taCenter, PANGO_ALIGN_CENTER}, {taLeading, PANGO_ALIGN_LEFT}, {taTrailing, PANGO_ALIGN_RIGHT},
               {5, PANGO_ALIGN_LEFT}, {-1, PANGO_ALIGN_LEFT}};
  for (const auto &c : cases) {
    TVornFont f = Font(u"DejaVu Sans", 12);
    Layout l(VornCreateTextLayout(u"x", &f, 100, 100, c.align, 0, 1));
    EXPECT_EQ(pango_layout_get_alignment(l.get()), c.want) << "align " << c.align;
  }
}

// Height in pixels of the text on one line. With neither wrapping nor trimming the box doesn't
// limit the layout, so a box of 0 by 0 will do.
float NaturalHeight(const char16_t *text, const TVornFont &f) {
  Layout l(VornCreateTextLayout(text, &f, 0, 0, taLeading, TVornTextTrimming_None, 0));
  TRectF r;
  VornGetTextLayoutRect(l.get(), &r);
  return r.Bottom - r.Top;
}

TEST(TextLayout, WrapAndTrimmingRows) {
  const char16_t *text = u"The quick brown fox jumps over the lazy dog";
  TVornFont f = Font(u"DejaVu Sans", 16);
  // The rectangle holds whole pixels, so the cast loses nothing and the product is the height in
  // Pango units.
  const int natural = static_cast<int>(NaturalHeight(text, f)) * 1024;
  ASSERT_GT(natural, 0);
  // The box of 100 by 50 pixels is 102400 by 51200 units. Trimming without wrapping replaces the
  // box height with the height of one line, so that the text is cut there instead of flowing on.
  // Without either, the width is -1, Pango's value for no limit. The unknown trimming ordinal 7
  // behaves like a trimming one.
  const struct {
    bool wrap;
    int32_t trimming;
    int want_width, want_height;
    PangoEllipsizeMode want_ellipsize;
  } rows[] = {
      {true, TVornTextTrimming_None, 102400, 51200, PANGO_ELLIPSIZE_NONE},
      {true, TVornTextTrimming_Word, 102400, 51200, PANGO_ELLIPSIZE_END},
      {true, TVornTextTrimming_Character, 102400, 51200, PANGO_ELLIPSIZE_END},
      {false, TVornTextTrimming_Word, 102400, natural, PANGO_ELLIPSIZE_END},
      {false, 7, 102400, natural, PANGO_ELLIPSIZE_END},
      {false, TVornTextTrimming_None, -1, 51200, PANGO_ELLIPSIZE_NONE},
  };
  for (const auto &r : rows) {
    SCOPED_TRACE("wrap " + std::to_string(r.wrap) + " trimming " + std::to_string(r.trimming));
    Layout l(VornCreateTextLayout(text, &f, 100, 50, taLeading, r.trimming, r.wrap));
    EXPECT_EQ(pango_layout_get_width(l.get()), r.want_width);
    EXPECT_EQ(pango_layout_get_height(l.get()), r.want_height);
    EXPECT_EQ(pango_layout_get_ellipsize(l.get()), r.want_ellipsize);
    // Word wrapping is set on the unwrapped rows too; what keeps those on one line is the missing
    // width or the one-line height.
    EXPECT_EQ(pango_layout_get_wrap(l.get()), PANGO_WRAP_WORD);
  }
}

TEST(TextLayout, UnwrappedTrimmedTextIsOneCutLineWhateverTheHeight) {
  const char16_t *text = u"The quick brown fox jumps over the lazy dog";
  TVornFont f = Font(u"DejaVu Sans", 16);
  // Less than a line, down to nothing, and room for many lines: the height given must make no
  // difference.
  for (float max_height : {0.0f, 5.0f, 1000.0f}) {
    SCOPED_TRACE(max_height);
    Layout l(VornCreateTextLayout(text, &f, 100, max_height, taLeading, TVornTextTrimming_Word, 0));
    EXPECT_EQ(pango_layout_get_line_count(l.get()), 1);
    EXPECT_TRUE(pango_layout_is_ellipsized(l.get()));
    TRectF r;
    VornGetTextLayoutRect(l.get(), &r);
    // The upper bound is the box. The lower one shows that the text was cut near the box edge and
    // not reduced to little more than the ellipsis.
    EXPECT_LE(r.Right - r.Left, 100.0f);
    EXPECT_GT(r.Right - r.Left, 50.0f);
  }
}

TEST(TextLayout, UnwrappedUntrimmedTextIgnoresTheBox) {
  TVornFont f = Font(u"DejaVu Sans", 16);
  Layout l(VornCreateTextLayout(u"The quick brown fox jumps over the lazy dog", &f, 10, 5, taLeading, 0, 0));
  EXPECT_EQ(pango_layout_get_line_count(l.get()), 1);
  EXPECT_FALSE(pango_layout_is_ellipsized(l.get()));
  TRectF r;
  VornGetTextLayoutRect(l.get(), &r);
  // Far wider than the box of 10, so the box neither wrapped nor cut the line.
  EXPECT_GT(r.Right - r.Left, 200.0f);
}

TEST(TextLayout, WrappedLinesStayWithinTheWidth) {
  TVornFont f = Font(u"DejaVu Sans", 16);
  Layout l(VornCreateTextLayout(u"The quick brown fox jumps over the lazy dog", &f, 100, 1000, taLeading, 0, 1));
  const int lines = pango_layout_get_line_count(l.get());
  // Proves that wrapping took place; otherwise the width check in the loop would say little.
  EXPECT_GE(lines, 3);
  EXPECT_FALSE(pango_layout_is_ellipsized(l.get()));
  for (int i = 0; i < lines; ++i) {
    PangoRectangle ink, logical;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(l.get(), i), &ink, &logical);
    // Compared in Pango units, so that rounding to pixels can't hide a small overrun.
    EXPECT_LE(logical.width, 100 * 1024) << "line " << i;
  }
}

TEST(TextLayout, BoxSizesBeyondTheUnitRangeSaturate) {
  TVornFont f = Font(u"DejaVu Sans", 16);
  // The limit lies between the two middle rows: 2097152 * 1024 is 2^31, one more than INT32_MAX,
  // so it saturates, while 2097151 * 1024 still fits and must stay exact. Not-a-number has no
  // nearest value and gives 0.
  const struct {
    float width;
    int want;
  } cases[] = {{3e38f, INT32_MAX}, {INFINITY, INT32_MAX}, {2097152.0f, INT32_MAX}, {2097151.0f, 2097151 * 1024},
               {-3e38f, -1}, {NAN, 0}};
  for (const auto &c : cases) {
    Layout l(VornCreateTextLayout(u"one two three", &f, c.width, c.width, taLeading, 0, 1));
    // Pango keeps any negative width as -1 (no limit).
    EXPECT_EQ(pango_layout_get_width(l.get()), c.want) << c.width;
  }
  // A saturated width must still work as a very wide box: the words stay on one line, where an
  // overflow to a small width would break them up.
  Layout wide(VornCreateTextLayout(u"one two three", &f, 3e38f, 3e38f, taLeading, 0, 1));
  EXPECT_EQ(pango_layout_get_line_count(wide.get()), 1);
}

// The attribute types on a layout, with their ranges checked to cover all.
std::vector<PangoAttrType> Decorations(PangoLayout *l) {
  std::vector<PangoAttrType> out;
  // This list stays the layout's own, so it is not released here.
  PangoAttrList *list = pango_layout_get_attributes(l);
  if (!list) return out;
  // Unlike the list above, these are copies: each attribute and the GSList itself must be freed by
  // this function.
  GSList *attrs = pango_attr_list_get_attributes(list);
  for (GSList *a = attrs; a; a = a->next) {
    auto *attr = static_cast<PangoAttribute *>(a->data);
    // The two constants mean the whole text whatever its length, so the check needs no byte count.
    EXPECT_EQ(attr->start_index, PANGO_ATTR_INDEX_FROM_TEXT_BEGINNING);
    EXPECT_EQ(attr->end_index, PANGO_ATTR_INDEX_TO_TEXT_END);
    if (attr->klass->type == PANGO_ATTR_UNDERLINE)
      EXPECT_EQ(reinterpret_cast<PangoAttrInt *>(attr)->value, PANGO_UNDERLINE_SINGLE);
    if (attr->klass->type == PANGO_ATTR_STRIKETHROUGH) EXPECT_TRUE(reinterpret_cast<PangoAttrInt *>(attr)->value);
    // The type has to be taken before the attribute is destroyed. The order of the list is kept,
    // and callers compare it.
    out.push_back(attr->klass->type);
    pango_attribute_destroy(attr);
  }
  g_slist_free(attrs);
  return out;
}

TEST(TextLayout, Decorations) {
  const struct {
    bool underline, strikeout;
    std::vector<PangoAttrType> want;
  } cases[] = {
      {false, false, {}},
      {true, false, {PANGO_ATTR_UNDERLINE}},
      {false, true, {PANGO_ATTR_STRIKETHROUGH}},
      {true, true, {PANGO_ATTR_UNDERLINE, PANGO_ATTR_STRIKETHROUGH}},
  };
  for (const auto &c : cases) {
    TVornFont f = Font(u"DejaVu Sans", 16, 4, 0, c.underline, c.strikeout);
    Layout l(VornCreateTextLayout(u"text", &f, 100, 100, taLeading, 0, 0));
    // Without decorations there must be no attribute list at all. Decorations() answers an empty
    // vector both for no list and for an empty one, so this is checked separately.
    EXPECT_EQ(pango_layout_get_attributes(l.get()) != nullptr, c.underline || c.strikeout);
    EXPECT_EQ(Decorations(l.get()), c.want) << "underline " << c.underline << " strikeout " << c.strikeout;
  }
}

TEST(TextLayout, TextCrossesAsUtf8) {
  // In the expected text the "b" is a literal of its own because it is also a hex digit: written
  // straight after \x80 it would be read as part of that escape.
  const struct {
    const char16_t *text;
    const char *want;
  } cases[] = {{nullptr, ""}, {u"", ""}, {u"a\U0001F600b", "a\xF0\x9F\x98\x80" "b"}, {u"\u00e9t\u00e9", "\xC3\xA9t\xC3\xA9"}};
  for (const auto &c : cases) {
    Layout l = Plain(c.text);
    EXPECT_STREQ(pango_layout_get_text(l.get()), c.want);
  }
}

TEST(TextLayout, RectIsTheLogicalPixelExtents) {
  TVornFont f = Font(u"DejaVu Sans", 16);
  for (int32_t align : {taCenter, taLeading, taTrailing}) {
    Layout l(VornCreateTextLayout(u"Hello", &f, 200, 100, align, 0, 1));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l.get(), &ink, &logical);
    // Starts at -1 so that a field left unwritten shows up in the comparisons.
    TRectF r{-1, -1, -1, -1};
    VornGetTextLayoutRect(l.get(), &r);
    EXPECT_EQ(r.Left, logical.x);
    EXPECT_EQ(r.Top, logical.y);
    EXPECT_EQ(r.Right, logical.x + logical.width);
    EXPECT_EQ(r.Bottom, logical.y + logical.height);
    // Centred or trailing text must be shifted within the 200 pixel box, which shows that the
    // rectangle carries the offset of the alignment and not just the size of the text.
    if (align == taLeading) EXPECT_EQ(r.Left, 0.0f);
    else EXPECT_GT(r.Left, 50.0f) << "align " << align;
  }
  Layout empty = Plain(u"");
  TRectF r{-1, -1, -1, -1};
  VornGetTextLayoutRect(empty.get(), &r);
  // Top and bottom are left out, since an empty layout still has one line with the height of the
  // font.
  EXPECT_EQ(r.Left, 0.0f);
  EXPECT_EQ(r.Right, 0.0f);
}

TEST(TextLayout, DrawingPaintsWithTheContextSource) {
  Layout l = Plain(u"Hg", 24);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l.get(), &ink, &logical);
  // The mask picks the one colour channel of a 0xAARRGGBB pixel that the source may touch.
  const struct {
    double r, g, b;
    uint32_t mask;
  } sources[] = {{1, 0, 0, 0x00FF0000}, {0, 0, 1, 0x000000FF}, {0, 1, 0, 0x0000FF00}};
  for (const auto &s : sources) {
    // A fresh surface for each source, so that no paint of an earlier round is counted.
    Surface surface = ImageSurface(120, 80);
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgba(cr.get(), s.r, s.g, s.b, 1.0);
    VornDrawTextLayout(cr.get(), l.get(), 10, 20);
    // The move stays in the path.
    ASSERT_TRUE(cairo_has_current_point(cr.get()));
    double cx, cy;
    cairo_get_current_point(cr.get(), &cx, &cy);
    EXPECT_EQ(cx, 10.0);
    EXPECT_EQ(cy, 20.0);
    const Box b = PaintedBox(surface.get());
    ASSERT_GT(b.painted, 20);
    // The ink rectangle is relative to the layout's origin, so the drawing position is added. One
    // pixel of tolerance allows for antialiased edges.
    EXPECT_NEAR(b.x0, 10 + ink.x, 1);
    EXPECT_NEAR(b.y0, 20 + ink.y, 1);
    EXPECT_NEAR(b.x1, 10 + ink.x + ink.width, 1);
    EXPECT_NEAR(b.y1, 20 + ink.y + ink.height, 1);
    // Every painted pixel is of the source colour only (premultiplied).
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x) {
        const uint32_t p = Pixel(surface.get(), x, y);
        ASSERT_EQ(p & 0x00FFFFFF & ~s.mask, 0u) << x << "," << y;
        // Edge pixels are partly transparent, so their exact value isn't known. With a pure
        // source, though, the premultiplied channel and the alpha are either both zero or both
        // not.
        ASSERT_EQ((p & s.mask) != 0, (p >> 24) != 0) << x << "," << y;
      }
  }
}

// cairo places glyphs in fixed point, which wraps around 2^23 units out:
// text whose place lies beyond cairo's reach is not drawn, so it does not
// turn up on the surface at the wrapped place.
TEST(TextLayout, TextOutOfCairosReachDrawsNothing) {
  Layout l = Plain(u"Hg", 24);
  // Floats near 2^24 are two apart or closer, so this even number is exact. Wrapped around, it
  // would land at 10, well inside the surface, and the stray text would be seen.
  constexpr float far = 16777226.0f; // 2^24 + 10
  // The place that counts is the one after the matrix: 10 moved by 2^24 is out of reach, while
  // 2^24 + 10 moved back by 2^24 ends at 10 and must be drawn. Testing x and y alone would get
  // both wrong.
  const struct {
    const char *name;
    float x, y;
    double dx, dy; // a translation set with the context's matrix
    bool drawn;
  } cases[] = {
      {"at 10, 10", 10, 10, 0, 0, true},
      {"at x 2^24 + 10", far, 10, 0, 0, false},
      {"at y 2^24 + 10", 10, far, 0, 0, false},
      {"at x -(2^24 - 10)", -16777206.0f, 10, 0, 0, false},
      {"at 10, 10 moved 2^24 by the matrix", 10, 10, 16777216.0, 0, false},
      {"at 10, 10 moved -2^24 down by the matrix", 10, 10, 0, -16777216.0, false},
      {"at 2^24 + 10 moved back by the matrix", far, 10, -16777216.0, 0, true},
  };
  for (const auto &c : cases) {
    Surface surface = ImageSurface(120, 80);
    Context cr(cairo_create(surface.get()));
    VornCanvasSetMatrix(cr.get(), 1, 0, 0, 1, float(c.dx), float(c.dy));
    VornCanvasSetFillColor(cr.get(), 0xFF000000u);
    VornDrawTextLayout(cr.get(), l.get(), c.x, c.y);
    // Leaving the text out must not put the context into an error state, which would stop all
    // later drawing on it.
    EXPECT_EQ(cairo_status(cr.get()), CAIRO_STATUS_SUCCESS) << c.name;
    const Box b = PaintedBox(surface.get());
    if (c.drawn) {
      EXPECT_GT(b.painted, 20) << c.name;
      // The text has to start near 10, not merely somewhere on the surface.
      EXPECT_LT(b.x0, 30) << c.name;
    } else {
      EXPECT_EQ(b.painted, 0) << c.name;
    }
  }
}

TEST(TextLayout, DrawingUsesAGradientSource) {
  // Large, heavy upright strokes give pixels that are fully covered, which the search below
  // depends on.
  TVornFont f = Font(u"DejaVu Sans", 40, TVornFontWeight_Black);
  Layout l(VornCreateTextLayout(u"IIIIIIII", &f, 1000, 1000, taLeading, 0, 0));
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l.get(), &ink, &logical);
  Surface surface = ImageSurface(300, 80);
  Context cr(cairo_create(surface.get()));
  // Red at the left edge of the ink, blue at its right edge.
  cairo_pattern_t *grad = cairo_pattern_create_linear(ink.x, 0, ink.x + ink.width, 0);
  cairo_pattern_add_color_stop_rgb(grad, 0, 1, 0, 0);
  cairo_pattern_add_color_stop_rgb(grad, 1, 0, 0, 1);
  cairo_set_source(cr.get(), grad);
  // The context holds its own reference to the pattern, so this one can be given up before
  // drawing.
  cairo_pattern_destroy(grad);
  VornDrawTextLayout(cr.get(), l.get(), 0, 0);
  const Box b = PaintedBox(surface.get());
  ASSERT_GT(b.painted, 100);
  // The leftmost and rightmost fully covered pixels: red fades to blue.
  auto opaque = [&](bool from_left) {
    // Walks the columns inward from the chosen edge and takes the first opaque pixel, skipping the
    // antialiased ones.
    for (int i = 0; i < b.x1 - b.x0; ++i) {
      const int x = from_left ? b.x0 + i : b.x1 - 1 - i;
      for (int y = b.y0; y < b.y1; ++y) {
        const uint32_t p = Pixel(surface.get(), x, y);
        if ((p >> 24) == 0xFF) return p;
      }
    }
    // With no opaque pixel both channels read 0, and the strict comparisons below fail instead of
    // passing by accident.
    return 0u;
  };
  const uint32_t left = opaque(true), right = opaque(false);
  // Red must outweigh blue on the left, and the reverse on the right; a single flat colour would
  // fail one of the two.
  EXPECT_GT((left >> 16) & 0xFF, left & 0xFF);
  EXPECT_GT(right & 0xFF, (right >> 16) & 0xFF);
}

TEST(TextLayout, DrawingUnderAScaleKeepsTheLineBreaks) {
  TVornFont f = Font(u"DejaVu Sans", 12);
  Layout l(VornCreateTextLayout(u"one two three four five", &f, 60, 1000, taLeading, 0, 1));
  const int lines = pango_layout_get_line_count(l.get());
  ASSERT_GE(lines, 2);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l.get(), &ink, &logical);
  Surface surface = ImageSurface(300, 300);
  Context cr(cairo_create(surface.get()));
  // The scale is set after the layout was made, so the drawing call is the first to meet it.
  // Adapting the layout to the context could change glyph widths and with them the line breaks.
  cairo_scale(cr.get(), 2, 2);
  cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
  VornDrawTextLayout(cr.get(), l.get(), 10, 20);
  EXPECT_EQ(pango_layout_get_line_count(l.get()), lines);
  const Box b = PaintedBox(surface.get());
  // The scale applies to the position as well as to the ink: a left edge at 10 + ink.x lands at
  // twice that. Rounding of the unscaled extents is doubled too, hence the wider tolerance.
  EXPECT_NEAR(b.x0, 2 * (10 + ink.x), 3);
  EXPECT_NEAR(b.y0, 2 * (20 + ink.y), 3);
  EXPECT_NEAR(b.x1 - b.x0, 2 * ink.width, 5);
  EXPECT_NEAR(b.y1 - b.y0, 2 * ink.height, 5);
}

TEST(TextLayout, EmptyTextPaintsNothing) {
  // The cast gives both elements one type; the list of a range-for can't be deduced from a bare
  // nullptr and a string literal.
  for (const char16_t *text : {static_cast<const char16_t *>(nullptr), u""}) {
    Layout l = Plain(text);
    EXPECT_EQ(pango_layout_get_character_count(l.get()), 0);
    Surface surface = ImageSurface(50, 50);
    Context cr(cairo_create(surface.get()));
    cairo_set_source_rgba(cr.get(), 1, 0, 0, 1);
    VornDrawTextLayout(cr.get(), l.get(), 5, 5);
    EXPECT_EQ(PaintedBox(surface.get()).painted, 0);
  }
}

} // namespace
