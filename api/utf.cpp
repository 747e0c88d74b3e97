/*
 * Converts text between UTF-16 and UTF-8 one character at a time, putting '?' where the input is
 * malformed instead of failing. The pointer overloads turn null into an empty string and otherwise
 * pass a view, ending at the terminator, to the view overloads, which do the work. AppendUtf8
 * encodes single code points for the UTF-16 side; the other direction decodes and validates in its
 * own loop.
 */
#include "api/utf.h"

namespace vorn {

namespace {

// Expects a code point the caller has already checked: a surrogate or a value past U+10FFFF would
// be encoded like any other. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string &out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t u = text[i];
    if (u < 0x80) {
      out.push_back(static_cast<char>(u));
    } else if (IsHighSurrogate(u)) {
      if (i + 1 < n && IsLowSurrogate(text[i + 1])) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
        AppendUtf8(out, c);
        ++i;
      } else {
        // The next unit is not consumed, so D800 0041 gives "?A".
        out.push_back('?');
      }
    } else if (IsLowSurrogate(u)) {
      out.push_back('?');
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::string Utf16ToUtf8(const char16_t *text) {
  if (!text) return std::string();
  return Utf16ToUtf8(std::u16string_view(text));
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input, since no sequence yields more units than it has bytes.
  out.reserve(text.size());
  const auto *s = reinterpret_cast<const unsigned char *>(text.data());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = s[i];
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // Sequence length and the allowed range of the second byte (which rules
    // out overlong forms, surrogates and values past U+10FFFF).
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2; c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3; c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4; c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.push_back(u'?');
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 1; k < len; ++k, ++j) {
      if (j >= n) { ok = false; break; }
      unsigned char cb = s[j];
      unsigned char l = (k == 1) ? lo : 0x80, h = (k == 1) ? hi : 0xBF;
      if (cb < l || cb > h) { ok = false; break; }
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      // The valid prefix read so far is one maximal invalid subpart.
      out.push_back(u'?');
      // The byte at j failed the check or lies past the end, so it is read again as a possible
      // start: E2 82 41 gives "?A". As j is at least i + 1, the loop still advances.
      i = j;
      continue;
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
    i = j;
  }
  return out;
}

std::u16string Utf8ToUtf16(const char *text) {
  if (!text) return std::u16string();
  return Utf8ToUtf16(std::string_view(text));
}

} // namespace vorn
