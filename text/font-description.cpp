/*
 * Builds a Pango font description from the host's font record, using the record's weight and slant
 * ordinals as indexes into two tables.
 */
#include "text/font-description-private.h"

#include <iterator>

#include "api/utf.h"
#include "text/textlayout-private.h"

namespace vorn {

namespace {

// The host's weight ordinal is the index, so the order of the entries must not change.
constexpr PangoWeight kWeights[] = {
    PANGO_WEIGHT_THIN,       // Thin
    PANGO_WEIGHT_ULTRALIGHT, // UltraLight
    PANGO_WEIGHT_LIGHT,      // Light
    PANGO_WEIGHT_BOOK,       // SemiLight: 380, not Pango's semi-light 350
    PANGO_WEIGHT_NORMAL,     // Regular
    PANGO_WEIGHT_MEDIUM,     // Medium
    PANGO_WEIGHT_SEMIBOLD,   // Semibold
    PANGO_WEIGHT_BOLD,       // Bold
    PANGO_WEIGHT_ULTRABOLD,  // UltraBold
    PANGO_WEIGHT_HEAVY,      // Black
    PANGO_WEIGHT_ULTRAHEAVY, // UltraBlack
};

constexpr PangoStyle kStyles[] = {
    PANGO_STYLE_NORMAL,  // Regular
    PANGO_STYLE_ITALIC,  // Italic
    PANGO_STYLE_OBLIQUE, // Oblique
};

} // namespace

PangoFontDescriptionPtr FontDescriptionFromRecord(const TVornFont &font) {
  const std::string family = Utf16ToUtf8(font.Family);
  PangoFontDescriptionPtr desc(pango_font_description_from_string(family.c_str()));
  // Parsing splits style words off the name: "Sans Bold" becomes family "Sans" with bold weight.
  // Setting the family again restores the whole text as the name, while the parsed weight stays
  // unless the record's ordinal replaces it below.
  pango_font_description_set_family(desc.get(), family.c_str());
  pango_font_description_set_absolute_size(desc.get(), static_cast<double>(PangoUnits(font.Size)));
  // The range check guards the table read and lets an unknown ordinal keep the parsed weight.
  if (font.Weight >= 0 && font.Weight < static_cast<int32_t>(std::size(kWeights)))
    pango_font_description_set_weight(desc.get(), kWeights[font.Weight]);
  if (font.Slant >= 0 && font.Slant < static_cast<int32_t>(std::size(kStyles)))
    pango_font_description_set_style(desc.get(), kStyles[font.Slant]);
  return desc;
}

} // namespace vorn
