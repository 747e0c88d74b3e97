// UTF-16 <-> UTF-8 conversion at the library boundary.
//
// Every string that crosses the interface goes through these two functions.
// An unpaired surrogate in host text and an invalid UTF-8 sequence from the
// toolkit or an engine each become '?'. The conversions never depend on the
// process locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn {

// NUL-terminated host text to UTF-8; null gives the empty string.
std::string Utf16ToUtf8(const char16_t *text);
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; null gives the empty string. Each maximal invalid
// subsequence (a stray continuation byte, a truncated or overlong sequence,
// an encoded surrogate, a value past U+10FFFF) becomes one '?'.
std::u16string Utf8ToUtf16(const char *text);
std::u16string Utf8ToUtf16(std::string_view text);

inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace vorn
