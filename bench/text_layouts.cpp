// Creates, measures and draws a few thousand layouts of mixed texts (short
// labels, a long wrapped paragraph, characters outside the Basic
// Multilingual Plane), once through the library's exports with UTF-16 text
// and once through Pango directly with the same text in UTF-8, in one run.
// Prints both times and their ratio; the library should stay within 1.10.
//
//   bench_text_layouts [layouts per round] [rounds]
#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glib.h>
#include <pango/pangocairo.h>
#include <string>
#include <vector>

#include "vorn.h"

namespace {

// One text in both encodings with its box settings. Both encodings are prepared up front, so that
// no conversion time falls inside the timed loops.
struct Sample {
  std::u16string text16;
  std::string text8;
  float max_width, max_height;
  TVornTextAlign align;
  TVornTextTrimming trimming;
  bool wrap;
};

// Reads up to the terminating null. The text must be valid UTF-8, because GLib answers null for a
// malformed sequence and the result is used directly.
std::u16string ToUtf16(const std::string &s) {
  glong n = 0;
  gunichar2 *w = g_utf8_to_utf16(s.c_str(), -1, nullptr, &n, nullptr);
  // n counts 16-bit units, not characters: the "Smile" sample has 14 characters but 15 units,
  // since its emoji takes a surrogate pair.
  std::u16string r(reinterpret_cast<const char16_t *>(w), static_cast<size_t>(n));
  g_free(w);
  return r;
}

std::vector<Sample> MakeSamples() {
  const std::string paragraph =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
      "dolore magna aliqua. Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip "
      "ex ea commodo consequat. Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu "
      "fugiat nulla pariatur \xF0\x9F\x98\x80 excepteur sint occaecat cupidatat non proident.";
  // Between them the eight entries take every branch of RunPango: plain labels, trimmed single
  // lines, and wrapped text with and without trimming.
  const struct {
    std::string text;
    float w, h;
    TVornTextAlign align;
    TVornTextTrimming trimming;
    bool wrap;
  } defs[] = {
      {"OK", 80, 20, taCenter, TVornTextTrimming_None, false},
      {"Cancel", 80, 20, taCenter, TVornTextTrimming_None, false},
      {"File name:", 120, 20, taLeading, TVornTextTrimming_Character, false},
      {"Smile \xF0\x9F\x98\x80 please", 100, 20, taLeading, TVornTextTrimming_None, false},
      {"A rather long label that will not fit in its box", 140, 20, taLeading, TVornTextTrimming_Word, false},
      {"\xF0\x9D\x90\x80\xF0\x9D\x90\x81\xF0\x9D\x90\x82 math letters", 160, 20, taTrailing, TVornTextTrimming_None, false},
      {paragraph, 300, 400, taLeading, TVornTextTrimming_None, true},
      {paragraph, 250, 60, taLeading, TVornTextTrimming_Word, true},
  };
  std::vector<Sample> out;
  for (const auto &d : defs) out.push_back(Sample{ToUtf16(d.text), d.text, d.w, d.h, d.align, d.trimming, d.wrap});
  return out;
}

// Pango measures in 1/1024 of a pixel: 13 becomes 13312 and 80 becomes 81920. Fractions go to the
// nearest unit.
int Units(float v) { return static_cast<int>(std::nearbyint(v * 1024.0f)); }

double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float sink = 0; // keeps the measurements alive

// Times count passes of create, measure, draw and destroy through the exports, in seconds. The
// font record is filled once, before the clock starts.
double RunExports(const std::vector<Sample> &samples, int count, cairo_t *target) {
  TVornFont font{};
  font.Family = u"DejaVu Sans";
  font.Size = 13;
  font.Weight = TVornFontWeight_Regular;
  font.Slant = TVornFontSlant_Regular;
  const double start = Seconds();
  for (int i = 0; i < count; ++i) {
    // Cycles through the samples in order, so with eight samples the default 4000 layouts use each
    // one 500 times. The list must not be empty, as its size is the divisor.
    const Sample &s = samples[static_cast<size_t>(i) % samples.size()];
    TVornTextLayout l = VornCreateTextLayout(s.text16.c_str(), &font, s.max_width, s.max_height, s.align,
                                             s.trimming, s.wrap);
    TRectF r;
    VornGetTextLayoutRect(l, &r);
    sink += r.Right - r.Left;
    VornDrawTextLayout(target, l, 4, 4);
    VornDestroyTextLayout(l);
  }
  return Seconds() - start;
}

// The same work written against Pango directly, as a program without the
// library would: a description from the family, the same box settings.
double RunPango(const std::vector<Sample> &samples, int count, cairo_t *measure, cairo_t *target) {
  const double start = Seconds();
  for (int i = 0; i < count; ++i) {
    const Sample &s = samples[static_cast<size_t>(i) % samples.size()];
    PangoFontDescription *desc = pango_font_description_new();
    pango_font_description_set_family(desc, "DejaVu Sans");
    pango_font_description_set_absolute_size(desc, Units(13));
    pango_font_description_set_weight(desc, PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, PANGO_STYLE_NORMAL);
    PangoLayout *l = pango_cairo_create_layout(measure);
    pango_layout_set_font_description(l, desc);
    pango_layout_set_height(l, Units(s.max_height));
    pango_layout_set_text(l, s.text8.c_str(), -1);
    pango_layout_set_alignment(l, s.align == taCenter ? PANGO_ALIGN_CENTER
                                  : s.align == taTrailing ? PANGO_ALIGN_RIGHT
                                                          : PANGO_ALIGN_LEFT);
    if (s.wrap) {
      pango_layout_set_width(l, Units(s.max_width));
      pango_layout_set_wrap(l, PANGO_WRAP_WORD);
      // Ellipsizing works against the height set above, so the paragraph in the 250 by 60 box ends
      // in an ellipsis at the last line that fits.
      pango_layout_set_ellipsize(l, s.trimming ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    } else if (s.trimming) {
      // A single line is first measured without a width, which prevents wrapping, so that its
      // natural height is known. That height then replaces the box height, which keeps the
      // ellipsized text from flowing onto a second line.
      pango_layout_set_width(l, -1);
      PangoRectangle ink, logical;
      pango_layout_get_pixel_extents(l, &ink, &logical);
      pango_layout_set_width(l, Units(s.max_width));
      pango_layout_set_height(l, logical.height * 1024);
      pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
    } else {
      pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_NONE);
      pango_layout_set_width(l, -1);
    }
    // The layout took its own copy of the description, so this one can go before the layout is
    // used.
    pango_font_description_free(desc);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(l, &ink, &logical);
    sink += static_cast<float>(logical.width);
    cairo_move_to(target, 4, 4);
    pango_cairo_show_layout(target, l);
    g_object_unref(l);
  }
  return Seconds() - start;
}

} // namespace

int main(int argc, char **argv) {
  // atoi gives 0 for text that is not a number, and the lower bound turns that, 0 and negative
  // counts into 1.
  const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 4000;
  const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  const std::vector<Sample> samples = MakeSamples();

  cairo_surface_t *target_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 400);
  cairo_t *target = cairo_create(target_surface);
  cairo_set_source_rgba(target, 0, 0, 0, 1);
  // An empty surface is enough here: its context only serves to create and measure layouts, while
  // drawing goes to the other one.
  cairo_surface_t *measure_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  cairo_t *measure = cairo_create(measure_surface);

  // Warm up both paths: the first export installs the library's font map
  // as the default, which the direct path then shares, and the glyph caches
  // fill.
  RunExports(samples, 200, target);
  RunPango(samples, 200, measure, target);

  double best_exports = 1e30, best_pango = 1e30;
  for (int r = 0; r < rounds; ++r) {
    // Both paths run in each round, so a slow spell of the machine tends to touch both, and the
    // minimum keeps the least disturbed run.
    best_exports = std::min(best_exports, RunExports(samples, count, target));
    best_pango = std::min(best_pango, RunPango(samples, count, measure, target));
  }
  const double ratio = best_exports / best_pango;
  std::printf("text layouts: %d layouts, best of %d rounds\n", count, rounds);
  std::printf("  exports (UTF-16): %8.2f ms\n", best_exports * 1000);
  std::printf("  Pango (UTF-8):    %8.2f ms\n", best_pango * 1000);
  std::printf("  ratio:            %8.3f (target <= 1.10)\n", ratio);

  cairo_destroy(measure);
  cairo_surface_destroy(measure_surface);
  cairo_destroy(target);
  cairo_surface_destroy(target_surface);
  // Reading sink in the exit status makes the measured widths observable, so the compiler cannot
  // drop the sums.
  return sink < 0 ? 1 : 0;
}
