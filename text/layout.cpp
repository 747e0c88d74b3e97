// Text layout handles: creation from the host's text, font and box, the
// layout rectangle, drawing and release.
#include "api/utf.h"
#include "core/device-reach.h"
#include "core/owned.h"
#include "text/font-description-private.h"
#include "text/textlayout-private.h"

using namespace vorn;

namespace {

void SetAlignment(PangoLayout *layout, TVornTextAlign align) {
  switch (align) {
  case taCenter: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
  case taLeading: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
  case taTrailing: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
  default: break; // Pango's default alignment stays
  }
}

// Expects a fresh layout that already has its text, font and height limit. Pango honours the
// height only while it ellipsizes, so the caller's limit matters when wrapping with trimming and
// has no effect without trimming.
void SetBox(PangoLayout *layout, float max_width, TVornTextTrimming trimming, bool word_wrap) {
  const bool ellipsis = trimming != TVornTextTrimming_None;
  if (word_wrap) {
    pango_layout_set_width(layout, PangoUnits(max_width));
    // Breaks fall between words only; a single word wider than the box sticks out of it.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_ellipsize(layout, ellipsis ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  } else if (ellipsis) {
    // One line per paragraph, cut at the width: the height limit becomes
    // the height of the text laid out without any width limit.
    pango_layout_set_width(layout, -1);
    // Must be measured before the width is set, or wrapped lines would count. Three paragraphs of
    // 20 pixels each give a limit of 60, which leaves room for one cut line per paragraph.
    const TRectF natural = TextLayoutRect(layout);
    pango_layout_set_width(layout, PangoUnits(max_width));
    pango_layout_set_height(layout, PangoUnits(natural.Bottom - natural.Top));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  } else {
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_width(layout, -1);
  }
}

void SetDecorations(PangoLayout *layout, const TVornFont &font) {
  if (!font.Underline && !font.Strikeout) return;
  PangoAttrListPtr attrs(pango_attr_list_new());
  // A new attribute covers the whole text by default, and the list takes ownership of it.
  if (font.Underline) pango_attr_list_insert(attrs.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.Strikeout) pango_attr_list_insert(attrs.get(), pango_attr_strikethrough_new(TRUE));
  // The layout takes its own reference, so the local list may be released on return.
  pango_layout_set_attributes(layout, attrs.get());
}

// Whether all of the layout, drawn at (x, y), lands where cairo can place
// glyphs: beyond that its fixed-point glyph positions wrap around, and the
// text would show up somewhere else on the surface. The logical box grown by
// its own height holds the ink of any ordinary line.
bool WithinReach(cairo_t *cr, PangoLayout *layout, double x, double y) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;
  const double left = x + double(logical.x) / PANGO_SCALE - h, top = y + double(logical.y) / PANGO_SCALE - h;
  const double right = left + w + 2 * h, bottom = top + 3 * h;
  const DeviceBox range = FrameOf(cairo_get_group_target(cr)).range;
  for (const double cx : {left, right})
    for (const double cy : {top, bottom}) {
      double dx = cx, dy = cy;
      cairo_user_to_device(cr, &dx, &dy);
      if (!range.Holds(dx, dy)) return false;
    }
  return true;
}

} // namespace

// The caller owns the returned layout and gives it back through VornDestroyTextLayout. Font,
// height and text are set before SetBox because it may measure the layout. Pango copies the
// description and the text, so both locals may go.
extern "C" TVornTextLayout VornCreateTextLayout(const TVornChar *Text, const TVornFont *Font, float MaxWidth,
                                                float MaxHeight, TVornTextAlign Align,
                                                TVornTextTrimming Trimming, TVornBool WordWrap) {
  PangoFontDescriptionPtr desc = FontDescriptionFromRecord(*Font);
  // The first call for the measuring context also installs the library's font map as the default,
  // so it has to come before the layout is made.
  PangoLayout *layout = pango_cairo_create_layout(GetMeasureContext());
  pango_layout_set_font_description(layout, desc.get());
  pango_layout_set_height(layout, PangoUnits(MaxHeight));
  const std::string text = Utf16ToUtf8(Text);
  pango_layout_set_text(layout, text.c_str(), -1);
  SetAlignment(layout, Align);
  SetBox(layout, MaxWidth, Trimming, WordWrap != 0);
  SetDecorations(layout, *Font);
  return layout;
}

extern "C" void VornDestroyTextLayout(TVornTextLayout Layout) { g_object_unref(Layout); }

extern "C" void VornGetTextLayoutRect(TVornTextLayout Layout, TRectF *Rect) { *Rect = TextLayoutRect(Layout); }

extern "C" void VornDrawTextLayout(TVornContext Ctx, TVornTextLayout Layout, float X, float Y) {
  cairo_move_to(Ctx, static_cast<double>(X), static_cast<double>(Y));
  if (WithinReach(Ctx, Layout, X, Y)) pango_cairo_show_layout(Ctx, Layout);
}
