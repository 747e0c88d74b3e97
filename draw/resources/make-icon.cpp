// Build-time tool: draws the library's default window icon (256 x 256 with
// alpha) with cairo and writes it as a C++ source file holding the PNG bytes.
//
//   make-icon OUTPUT.cpp
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 256;

// Only builds the path, clockwise from the top right corner; cairo joins the four arcs with
// straight edges. The caller fills it.
void RoundedSquare(cairo_t *cr, double x, double y, double size, double radius) {
  const double r = radius, e = x + size, b = y + size;
  // Without a fresh sub-path, a current point left by earlier drawing would be joined to the first
  // arc by a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, e - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, e - r, b - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, b - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A rounded square in a deep blue-to-teal gradient carrying a white chevron
// "V" with a small dot above its notch.
void DrawIcon(cairo_t *cr) {
  // SOURCE replaces pixels, alpha included, so this paint clears the canvas. Under OVER a
  // transparent colour would change nothing.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  // Soft shadow under the tile.
  RoundedSquare(cr, 20, 26, 216, 52);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
  cairo_fill(cr);

  // Spans 16 to 232 on both axes; the shadow drawn before it reaches down to 242, still inside the
  // 256-pixel canvas.
  RoundedSquare(cr, 16, 16, 216, 52);
  cairo_pattern_t *fill = cairo_pattern_create_linear(16, 16, 232, 232);
  cairo_pattern_add_color_stop_rgb(fill, 0.0, 0.16, 0.33, 0.78);
  cairo_pattern_add_color_stop_rgb(fill, 1.0, 0.05, 0.62, 0.62);
  cairo_set_source(cr, fill);
  // Keeps the path, because the highlight below fills the same tile.
  cairo_fill_preserve(cr);
  // The context holds its own reference while the pattern is its source.
  cairo_pattern_destroy(fill);

  // A faint highlight along the upper half.
  cairo_pattern_t *gloss = cairo_pattern_create_linear(0, 16, 0, 124);
  cairo_pattern_add_color_stop_rgba(gloss, 0.0, 1, 1, 1, 0.18);
  // Fades out at y = 124, the tile's middle (16 + 216 / 2). Gradients extend their end colour by
  // default, so the lower half stays unchanged.
  cairo_pattern_add_color_stop_rgba(gloss, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);

  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 30);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 70, 78);
  cairo_line_to(cr, 124, 184);
  cairo_line_to(cr, 178, 78);
  cairo_stroke(cr);

  // The stroke has consumed the chevron's path, so the circle starts on an empty one; the source
  // is still white.
  cairo_arc(cr, 124, 84, 17, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Cairo delivers the PNG in several pieces, so each is appended to the vector passed as closure.
cairo_status_t Collect(void *closure, const unsigned char *data, unsigned int length) {
  auto *out = static_cast<std::vector<unsigned char> *>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Exits with 2 for wrong usage, 1 when encoding or writing fails and 0 on success, so a build step
// can stop on failure.
int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t *cr = cairo_create(surface);
  DrawIcon(cr);
  cairo_destroy(cr);
  std::vector<unsigned char> png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, Collect, &png);
  cairo_surface_destroy(surface);
  // Checked before the output is opened, so a failed encoding leaves an existing file untouched.
  if (status != CAIRO_STATUS_SUCCESS || png.empty()) {
    std::fprintf(stderr, "make-icon: could not encode the icon\n");
    return 1;
  }

  std::FILE *f = std::fopen(argv[1], "w");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(f, "// Generated at build time by draw/resources/make-icon.cpp.\n");
  // The generated source includes the header declaring both names, so a type changed in only one
  // place fails to compile.
  std::fprintf(f, "#include \"draw/resources-private.h\"\n\nnamespace vorn {\n\n");
  std::fprintf(f, "extern const unsigned char AppIconPng[] = {");
  // Starts a new row at every sixteenth byte: i = 0, 16, 32 and so on.
  for (size_t i = 0; i < png.size(); ++i)
    std::fprintf(f, "%s0x%02x,", i % 16 ? " " : "\n  ", png[i]);
  std::fprintf(f, "\n};\nextern const size_t AppIconPngSize = sizeof(AppIconPng);\n\n");
  std::fprintf(f, "} // namespace vorn\n");
  // fclose writes out what is still buffered, so its failure must count as a failed run.
  const bool ok = std::fclose(f) == 0;
  return ok ? 0 : 1;
}
