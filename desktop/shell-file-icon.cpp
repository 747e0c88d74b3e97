// VornGetFileIcon: the file's themed icon from the default icon theme, as a
// new bitmap of the size the theme delivers for the requested size.
#include <gtk/gtk.h>

#include "api/vorn.h"
#include "desktop/shell-private.h"
#include "draw/pixbuf-private.h"

extern "C" TVornBitmap VornGetFileIcon(const TVornChar *FileName, int32_t Size) {
  const std::string path = vorn::ExistingPath(FileName);
  if (path.empty()) return nullptr;
  vorn::GObjectPtr<GFileInfo> info = vorn::QueryFileInfo(path, G_FILE_ATTRIBUTE_STANDARD_ICON);
  if (!info) return nullptr;
  GIcon *icon = g_file_info_get_icon(info.get()); // owned by info
  if (!icon) return nullptr;
  vorn::GObjectPtr<GtkIconInfo> iconInfo(gtk_icon_theme_lookup_by_gicon(
      gtk_icon_theme_get_default(), icon, Size, static_cast<GtkIconLookupFlags>(0)));
  if (!iconInfo) return nullptr;
  vorn::GObjectPtr<GdkPixbuf> pixbuf(gtk_icon_info_load_icon(iconInfo.get(), nullptr));
  if (!pixbuf) return nullptr;
  return vorn::PixbufToSurface(pixbuf.get());
}
