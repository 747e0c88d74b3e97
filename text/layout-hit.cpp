// Hit testing: the UTF-16 caret index for a point in layout pixels.
#include "api/utf.h"
#include "text/textlayout-private.h"

using namespace vorn;

namespace {

int LineEnd(PangoLayoutLine *line) { return line->start_index + line->length; }

// For a point outside the text: the line whose band holds Point.Y, the
// bands stacked from 0 by the lines' ink heights; its start when the point
// lies left of the band, else its end; below or above every band the end of
// the last line. -1 when the layout has no line.
int IndexByLineBands(PangoLayout *layout, const TPointF &point) {
  int index = -1;
  float top = 0.0f;
  const int count = pango_layout_get_line_count(layout);
  for (int i = 0; i < count; ++i) {
    PangoLayoutLine *line = pango_layout_get_line(layout, i);
    PangoRectangle ink, logical;
    pango_layout_line_get_pixel_extents(line, &ink, &logical);
    const float band_top = top;
    const float band_bottom = top + static_cast<float>(ink.height);
    const float band_left = static_cast<float>(ink.x);
    top = band_bottom;
    if (band_top <= point.Y && point.Y < band_bottom)
      return point.X <= band_left ? line->start_index : LineEnd(line);
    index = LineEnd(line);
  }
  return index;
}

// The UTF-16 index of the position after the first chars code points.
int32_t Utf16IndexOfChar(const std::u16string &text, long chars) {
  long units = 0;
  for (long i = 0; i < chars && static_cast<size_t>(i + units) < text.size(); ++i)
    if (IsHighSurrogate(text[static_cast<size_t>(i + units)])) ++units;
  return static_cast<int32_t>(chars + units);
}

} // namespace

extern "C" int32_t VornLayoutPositionAtPoint(TVornTextLayout Layout, const TPointF *Point) {
  int index = -1;
  int trailing = 0;
  if (!pango_layout_xy_to_index(Layout, PangoUnits(Point->X), PangoUnits(Point->Y), &index, &trailing)) {
    trailing = 0;
    index = IndexByLineBands(Layout, *Point);
  }
  if (index < 0) return -1;
  const char *utf8 = pango_layout_get_text(Layout);
  const long chars = g_utf8_pointer_to_offset(utf8, utf8 + index) + trailing;
  if (chars == 0) return 0;
  return Utf16IndexOfChar(Utf8ToUtf16(utf8), chars);
}
