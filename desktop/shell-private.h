// Shared pieces of the shell services: the existence test and the file
// information query behind the file icon and the content type.
#pragma once

#include <gio/gio.h>
#include <string>

#include "core/owned.h"

namespace vorn {

// The path in UTF-8 when something (a file or a directory) exists under it,
// otherwise the empty string.
std::string ExistingPath(const char16_t *fileName);

// The information named by attributes for the file at path (symbolic links
// followed), or null.
GObjectPtr<GFileInfo> QueryFileInfo(const std::string &path, const char *attributes);

} // namespace vorn
