// Dropped URI lists to file paths.
#include <cstring>

#include "api/utf.h"
#include "window/dnd-private.h"

namespace vorn {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes each "%XX" escape into its byte. A '%' that is not followed by two
// hex digits, and "%00" (no path holds a NUL), stay as they are.
std::string DecodePercentEscapes(const char *text) {
  std::string out;
  for (const char *p = text; *p; ++p) {
    if (*p == '%') {
      const int hi = HexValue(p[1]);
      const int lo = hi >= 0 ? HexValue(p[2]) : -1;
      if (lo >= 0 && (hi | lo) != 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        p += 2;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

constexpr size_t kSchemeLength = 7; // "file://"

} // namespace

std::vector<std::u16string> FilePathsFromUris(const gchar *const *uris) {
  std::vector<std::u16string> paths;
  if (!uris) return paths;
  for (const gchar *const *uri = uris; *uri; ++uri) {
    if (!std::strstr(*uri, "file://")) continue;
    // The escapes encode the bytes of the UTF-8 name, so they are decoded
    // before the conversion.
    const char *rest = std::strlen(*uri) > kSchemeLength ? *uri + kSchemeLength : "";
    paths.push_back(Utf8ToUtf16(DecodePercentEscapes(rest)));
  }
  return paths;
}

} // namespace vorn
