/*
 * Checks the conversions between UTF-16 and UTF-8 in both directions. Two tables compare each
 * input with its exact expected output, and malformed input is expected to turn into question
 * marks, not to be refused. A null pointer must give an empty string, and a last test sends
 * sampled code points through both functions and expects the same text back.
 */
#include <gtest/gtest.h>

#include "api/utf.h"

using vorn::Utf16ToUtf8;
using vorn::Utf8ToUtf16;

struct ToUtf8Case {
  const char *name;
  std::u16string in;
  std::string out;
};

TEST(Utf16ToUtf8, Table) {
  // An unpaired surrogate gives one question mark: in D83D D83D DE00 the first unit is alone and
  // the second pairs with DE00. The split literal keeps b from being read as part of the hex
  // escape.
  const ToUtf8Case cases[] = {
      {"empty", u"", ""},
      {"ascii", u"Hello, world", "Hello, world"},
      {"two-byte", u"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
      {"three-byte", u"\u20AC\uFFFD", "\xE2\x82\xAC\xEF\xBF\xBD"},
      {"pair", u"a\U0001F600b", "a\xF0\x9F\x98\x80" "b"},
      {"last plane", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"lone high", std::u16string{u'a', char16_t(0xD83D), u'b'}, "a?b"},
      {"lone high at end", std::u16string{u'a', char16_t(0xD83D)}, "a?"},
      {"lone low", std::u16string{char16_t(0xDE00), u'x'}, "?x"},
      {"two highs then low", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)},
       "?\xF0\x9F\x98\x80"},
      {"reversed pair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "??"},
  };
  for (const auto &c : cases) EXPECT_EQ(Utf16ToUtf8(std::u16string_view(c.in)), c.out) << c.name;
}

TEST(Utf16ToUtf8, NullAndTerminator) {
  EXPECT_EQ(Utf16ToUtf8(static_cast<const char16_t *>(nullptr)), "");
  const char16_t text[] = u"ab\0cd";
  EXPECT_EQ(Utf16ToUtf8(text), "ab"); // host strings end at their NUL
}

struct ToUtf16Case {
  const char *name;
  std::string in;
  std::u16string out;
};

TEST(Utf8ToUtf16, Table) {
  // A sequence that is valid so far but cut short gives one question mark, as F0 9F 98 does. Where
  // the bytes can't start a valid sequence each gives its own, so E0 80 AF gives three.
  const ToUtf16Case cases[] = {
      {"empty", "", u""},
      {"ascii", "plain", u"plain"},
      {"two-byte", "\xC3\xA9", u"\u00E9"},
      {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
      {"four-byte", "\xF0\x9F\x98\x80", u"\U0001F600"},
      {"stray continuation", "a\x80" "b", u"a?b"},
      {"truncated two-byte at end", "a\xC3", u"a?"},
      {"truncated four-byte at end", "\xF0\x9F\x98", u"?"},
      {"truncated then ascii", "\xE2\x82" "x", u"?x"},
      {"overlong slash", "\xC0\xAF", u"??"},
      {"overlong three-byte", "\xE0\x80\xAF", u"???"},
      {"encoded surrogate", "\xED\xA0\x80", u"???"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"????"},
      {"invalid lead byte", "\xFF" "a", u"?a"},
  };
  for (const auto &c : cases) EXPECT_EQ(Utf8ToUtf16(std::string_view(c.in)), c.out) << c.name;
}

TEST(Utf8ToUtf16, NullGivesEmpty) { EXPECT_EQ(Utf8ToUtf16(static_cast<const char *>(nullptr)), u""); }

TEST(Utf, RoundTripOfEveryScalarValueClass) {
  std::u16string all;
  for (char32_t c = 1; c < 0x110000; c += 97) {
    // Surrogates aren't scalar values and would come back as question marks.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (c < 0x10000) {
      all.push_back(char16_t(c));
    } else {
      // For U+1F600 the offset is F600: its top bits 3D give D83D, its low ten bits 200 give DE00.
      all.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
      all.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
  }
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(std::u16string_view(all))), all);
}
