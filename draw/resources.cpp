#include "draw/resources-private.h"

namespace vorn {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

} // namespace

const Resource *FindResource(int32_t type, std::string_view name) {
  // Built on first use: the icon's size is only known once its generated
  // unit has been initialised.
  static const Resource Table[] = {
      {kRawDataResource, "APP_ICON", AppIconPng, AppIconPngSize},
  };
  for (const Resource &r : Table)
    if (r.Type == type && SameNameIgnoringAsciiCase(r.Name, name)) return &r;
  return nullptr;
}

} // namespace vorn
