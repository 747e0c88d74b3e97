// The font family list and application font files. Each group runs in a
// process of its own, since the list is read once and added fonts stay.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "support/harness.h"
#include "text/text-fixture.h"

using namespace vorn_test;

namespace {

// A font the tests' fontconfig configuration does not name.
const char16_t *const kAppFontFile = u"/usr/share/fonts/truetype/freefont/FreeSerif.ttf";
const char *const kAppFamily = "FreeSerif";

std::set<std::string> ListedFamilies() {
  std::set<std::string> names;
  const int32_t n = VornGetFontCount();
  for (int32_t i = 0; i < n; ++i) {
    const TVornChar *name = VornGetFontName(i);
    EXPECT_NE(name, nullptr);
    if (name) names.insert(U8(name));
  }
  return names;
}

// The family of the font Pango chose for the first run of the layout.
std::string UsedFamily(const char16_t *family) {
  TVornFont f = Font(family, 20);
  Layout l(VornCreateTextLayout(u"Abc", &f, 100, 100, taLeading, 0, 0));
  PangoLayoutLine *line = pango_layout_get_line_readonly(l.get(), 0);
  if (!line || !line->runs) return "<no run>";
  auto *run = static_cast<PangoGlyphItem *>(line->runs->data);
  PangoFontDescription *d = pango_font_describe(run->item->analysis.font);
  std::string name = pango_font_description_get_family(d);
  pango_font_description_free(d);
  return name;
}

TEST(FontList, ReadOnceAndServedFromTheCache) {
  EnsureVornInit();
  // A name as the very first call.
  const TVornChar *first = VornGetFontName(0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(U8(first).empty());
  EXPECT_EQ(VornGetFontName(0), first);
  const int32_t count = VornGetFontCount();
  ASSERT_GT(count, 0);
  const std::set<std::string> names = ListedFamilies();
  EXPECT_TRUE(names.count("DejaVu Sans")) << "the configured fonts are listed";
  EXPECT_TRUE(names.count("DejaVu Serif"));
  EXPECT_FALSE(names.count(kAppFamily)) << "a font outside the configuration is not";
  // Outside the list: an empty name, never null.
  for (int32_t index : {count, count + 100, -1}) {
    const TVornChar *none = VornGetFontName(index);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none[0], 0);
  }
  // An added font does not change a list already read.
  ASSERT_EQ(VornAddCustomFont(kAppFontFile), 1);
  EXPECT_EQ(VornGetFontCount(), count);
  EXPECT_EQ(VornGetFontName(0), first);
  EXPECT_EQ(ListedFamilies(), names);
}

TEST(AddedAfterLayouts, LaterLayoutsUseTheAddedFamily) {
  EnsureVornInit();
  // The family is asked for, and falls back, before the file is added.
  const std::string before = UsedFamily(u"FreeSerif");
  EXPECT_NE(before, kAppFamily);
  ASSERT_EQ(VornAddCustomFont(kAppFontFile), 1);
  EXPECT_EQ(UsedFamily(u"FreeSerif"), kAppFamily);
  EXPECT_EQ(UsedFamily(u"DejaVu Serif"), "DejaVu Serif");
}

TEST(AddedBeforeLayouts, TheFirstLayoutUsesTheAddedFamily) {
  EnsureVornInit();
  PangoFontMap *toolkit_default = PANGO_FONT_MAP(g_object_ref(pango_cairo_font_map_get_default()));
  ASSERT_EQ(VornAddCustomFont(kAppFontFile), 1);
  EXPECT_EQ(UsedFamily(u"FreeSerif"), kAppFamily);
  // The first layout brought the library's own font map, now the default;
  // every layout is made on it.
  PangoFontMap *now = pango_cairo_font_map_get_default();
  EXPECT_NE(now, toolkit_default);
  Layout l = Plain(u"x");
  EXPECT_EQ(pango_context_get_font_map(pango_layout_get_context(l.get())), now);
  g_object_unref(toolkit_default);
}

TEST(RefusedFiles, NothingOrNoFontGivesZero) {
  EnsureVornInit();
  const std::string before = UsedFamily(u"DejaVu Sans");
  const std::u16string not_a_font = U16(VORN_TEST_FONTS_CONF);
  const std::u16string missing = U16("/nonexistent/folder/NoSuchFont.ttf");
  const char16_t *cases[] = {missing.c_str(), not_a_font.c_str(), u"", nullptr};
  for (const char16_t *path : cases) EXPECT_EQ(VornAddCustomFont(path), 0) << (path ? U8(path) : "<null>");
  EXPECT_EQ(UsedFamily(u"DejaVu Sans"), before);
  EXPECT_NE(UsedFamily(u"FreeSerif"), kAppFamily);
}

TEST(FontListWithoutDisplay, FamiliesComeFromTheDefaultFontMap) {
  // No toolkit start-up: there is no screen to ask.
  const std::set<std::string> names = ListedFamilies();
  EXPECT_TRUE(names.count("DejaVu Sans"));
  EXPECT_FALSE(names.count(kAppFamily));
}

} // namespace
