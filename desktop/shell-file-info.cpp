// The existence test and the file information query of the file icon and
// content type exports.
#include <unistd.h>

#include "api/utf.h"
#include "desktop/shell-private.h"

namespace vorn {

std::string ExistingPath(const char16_t *fileName) {
  std::string path = Utf16ToUtf8(fileName);
  if (path.empty() || access(path.c_str(), F_OK) != 0) return {};
  return path;
}

GObjectPtr<GFileInfo> QueryFileInfo(const std::string &path, const char *attributes) {
  GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  if (!file) return nullptr;
  return GObjectPtr<GFileInfo>(
      g_file_query_info(file.get(), attributes, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
}

} // namespace vorn
