// The resources linked into the library, looked up by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorn {

// Resource types: only raw data blobs are carried.
constexpr int32_t kRawDataResource = 10;

struct Resource {
  int32_t Type;
  const char *Name; // stored name, upper case
  const unsigned char *Data;
  size_t Size;
};

// The resource of that type and name, names compared without regard to
// ASCII letter case; null when the library carries none.
const Resource *FindResource(int32_t type, std::string_view name);

// The default window icon, a 256 x 256 PNG with alpha, generated at build
// time.
extern const unsigned char AppIconPng[];
extern const size_t AppIconPngSize;

} // namespace vorn
