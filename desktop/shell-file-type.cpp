// VornGetFileType: the content type GIO gives a file, as UTF-16 text held by
// the library until the next call.
#include <string>

#include "api/utf.h"
#include "api/vorn.h"
#include "desktop/shell-private.h"

namespace {
// The text the last call handed out.
std::u16string TypeSlot;
} // namespace

extern "C" const TVornChar *VornGetFileType(const TVornChar *FileName) {
  const std::string path = vorn::ExistingPath(FileName);
  if (path.empty()) return nullptr;
  vorn::GObjectPtr<GFileInfo> info =
      vorn::QueryFileInfo(path, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE);
  if (!info) return nullptr;
  TypeSlot = vorn::Utf8ToUtf16(g_file_info_get_content_type(info.get()));
  return TypeSlot.c_str();
}
