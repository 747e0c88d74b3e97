// The installed font families, read once, and font files the application
// brings along.
#include <fontconfig/fontconfig.h>
#include <gdk/gdk.h>
#include <pango/pangofc-fontmap.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "api/utf.h"
#include "core/owned.h"
#include "text/textlayout-private.h"

using namespace vorn;

namespace {

// Filled on first use and kept: the names handed out point into it.
std::vector<std::u16string> FontFamilies;

void LoadFontFamilies() {
  FontFamilies.clear();
  // The default font map of the thread: the library's own once a layout
  // has been made. Without a display there is no screen context, and the
  // default font map is asked directly.
  GdkScreen *screen = gdk_screen_get_default();
  GObjectPtr<PangoContext> context(screen ? gdk_pango_context_get_for_screen(screen)
                                          : pango_font_map_create_context(pango_cairo_font_map_get_default()));
  PangoFontFamily **families = nullptr;
  int n = 0;
  pango_context_list_families(context.get(), &families, &n);
  GMallocPtr<PangoFontFamily *> owned(families);
  FontFamilies.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) FontFamilies.push_back(Utf8ToUtf16(pango_font_family_get_name(families[i])));
}

void EnsureFontFamilies() {
  if (FontFamilies.empty()) LoadFontFamilies();
}

} // namespace

extern "C" int32_t VornGetFontCount(void) {
  EnsureFontFamilies();
  return static_cast<int32_t>(FontFamilies.size());
}

extern "C" const TVornChar *VornGetFontName(int32_t Index) {
  EnsureFontFamilies();
  // An index outside the list names no family: an empty name, not a read
  // past the list.
  static const TVornChar kEmpty[] = {0};
  if (Index < 0 || static_cast<size_t>(Index) >= FontFamilies.size()) return kEmpty;
  return FontFamilies[static_cast<size_t>(Index)].c_str();
}

extern "C" int32_t VornAddCustomFont(const TVornChar *FileName) {
  const std::string path = Utf16ToUtf8(FileName);
  if (access(path.c_str(), F_OK) != 0) return 0;
  const int32_t result = FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8 *>(path.c_str()));
  if (result > 0 && FontMap) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(FontMap), FcConfigGetCurrent());
  return result;
}
