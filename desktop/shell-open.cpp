// VornOpenFile and VornOpenUrl: hand a file or a URI to the handler the
// desktop has registered for its content type or scheme.
//
// The toolkit launches the handler itself, with the file or URI as one
// argument of its command; no shell ever sees the text.
#include <gtk/gtk.h>
#include <string>

#include "api/utf.h"
#include "api/vorn.h"
#include "core/owned.h"

namespace {

// On the default screen, at the toolkit's current time; a URI that no
// handler takes opens nothing, and that is not reported.
void ShowUri(const char *uri) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_show_uri(nullptr, uri, GDK_CURRENT_TIME, nullptr);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

} // namespace

extern "C" void VornOpenFile(const TVornChar *FileName) {
  const std::string path = vorn::Utf16ToUtf8(FileName);
  if (path.empty()) return; // names no file
  // The URI names exactly this path: characters such as '%', '#', '?' and
  // spaces are escaped, so the handler gets the very file the host named. A
  // relative path is taken from the current directory.
  vorn::GCharPtr absolute;
  const char *full = path.c_str();
  if (!g_path_is_absolute(full)) {
    vorn::GCharPtr cwd(g_get_current_dir());
    absolute.reset(g_build_filename(cwd.get(), full, nullptr));
    full = absolute.get();
  }
  vorn::GCharPtr uri(g_filename_to_uri(full, nullptr, nullptr));
  if (!uri) return;
  ShowUri(uri.get());
}

extern "C" void VornOpenUrl(const TVornChar *Url) {
  const std::string url = vorn::Utf16ToUtf8(Url);
  ShowUri(url.c_str());
}
