// Clipboard text through the exports, against xclip as the other application.
#include <gtest/gtest.h>
#include <string>

#include "clipboard/clipboard-peer.h"
#include "support/harness.h"
#include "vorn.h"

using namespace clipboard_test;
using vorn_test::U16;
using vorn_test::U8;

namespace {

// GoogleTest builds a new fixture for each test, so the 20-second guard is armed before SetUp runs
// and removed when that test's fixture is destroyed. A clipboard wait that never ends then fails
// the run instead of hanging it.
class ClipboardText : public ::testing::Test {
 protected:
  void SetUp() override { vorn_test::EnsureVornInit(); }
  WaitGuard guard_{20};
};

struct TextCase {
  // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char *name;
  const char *utf8;
};

// No entry may contain a zero character, since texts are passed and compared as zero-terminated
// strings. U+1F600 shows why outside_bmp is here: it takes four bytes in UTF-8 but the pair D83D
// DE00 in UTF-16.
const TextCase kTexts[] = {
    {"ascii", "plain text"},
    {"latin_greek_cjk", "Gr\u00fc\u00dfe \u0395\u03bb\u03bb\u03ac\u03b4\u03b1 \u65e5\u672c"},
    {"outside_bmp", "clef \U0001D11E, face \U0001F600, last \U0010FFFD"},
    {"lines_and_tabs", "one\ntwo\tthree\n"},
};

class ClipboardTextCases : public ClipboardText, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ClipboardTextCases, SetTextComesBackFromTheLibraryUnchanged) {
  const std::u16string text = U16(GetParam().utf8);
  VornClipboardSetText(text.c_str());
  EXPECT_EQ(VornClipboardHasText(), 1);
  const TVornChar *got = VornClipboardGetText();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::u16string(got), text);
}

TEST_P(ClipboardTextCases, SetTextReachesAnotherApplicationAsUtf8) {
  // The converted string dies at the end of this statement, so what xclip reads afterwards must
  // come from storage the library keeps itself.
  VornClipboardSetText(U16(GetParam().utf8).c_str());
  const auto bytes = XclipRead("UTF8_STRING");
  ASSERT_TRUE(bytes.has_value());
  // Building the string from the whole byte range makes a terminating zero delivered along with
  // the text count as a difference.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), GetParam().utf8);
}

TEST_P(ClipboardTextCases, TextOfAnotherApplicationArrivesAsUtf16) {
  XclipOffer offer("UTF8_STRING", ToBytes(GetParam().utf8));
  // Without this check a failed offer would leave the previous owner's text to be tested.
  ASSERT_TRUE(offer.Owns());
  EXPECT_EQ(VornClipboardHasText(), 1);
  const TVornChar *got = VornClipboardGetText();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::u16string(got), U16(GetParam().utf8));
}

INSTANTIATE_TEST_SUITE_P(, ClipboardTextCases, ::testing::ValuesIn(kTexts),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClipboardText, NullAndEmptyTextPutAnEmptyTextOnTheClipboard) {
  const TVornChar empty[] = {0};
  // Both entries need the same pointer type for the braced list to compile, hence the cast of
  // nullptr.
  for (const TVornChar *text : {static_cast<const TVornChar *>(nullptr), empty}) {
    // Real text goes first on each pass, so an ignored call would leave "something before" and
    // fail, rather than pass on the empty text of the previous round.
    VornClipboardSetText(u"something before");
    VornClipboardSetText(text);
    EXPECT_EQ(VornClipboardHasText(), 1);
    const TVornChar *got = VornClipboardGetText();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got[0], 0);
  }
}

TEST_F(ClipboardText, NoTextOnTheClipboardGivesNull) {
  XclipOffer offer("application/x-vorn-other", ToBytes("not text"));
  ASSERT_TRUE(offer.Owns());
  EXPECT_EQ(VornClipboardHasText(), 0);
  EXPECT_EQ(VornClipboardGetText(), nullptr);
}

TEST_F(ClipboardText, EmptyTextOfAnotherApplicationGivesAnEmptyString) {
  XclipOffer offer("UTF8_STRING", Bytes{});
  ASSERT_TRUE(offer.Owns());
  EXPECT_EQ(VornClipboardHasText(), 1);
  const TVornChar *got = VornClipboardGetText();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got[0], 0);
}

TEST_F(ClipboardText, EachGetReturnsTheCurrentText) {
  VornClipboardSetText(u"first");
  const TVornChar *first = VornClipboardGetText();
  ASSERT_NE(first, nullptr);
  // Read before the next get; the test asks nothing of this pointer once the text has been fetched
  // again.
  EXPECT_EQ(U8(first), "first");
  XclipOffer offer("UTF8_STRING", ToBytes("second \U0001F600"));
  ASSERT_TRUE(offer.Owns());
  const TVornChar *second = VornClipboardGetText();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(U8(second), "second \U0001F600");
}

TEST_F(ClipboardText, Latin1TextOfAnotherApplicationIsConverted) {
  // STRING carries Latin-1: FC and DF are one byte each here and two bytes each in the UTF-8
  // expected below.
  XclipOffer offer("STRING", ToBytes("Gr\xfc\xdf"));
  ASSERT_TRUE(offer.Owns());
  const TVornChar *got = VornClipboardGetText();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(U8(got), "Gr\u00fc\u00df");
}

TEST_F(ClipboardText, UnpairedSurrogateBecomesAQuestionMark) {
  // 0xD83D opens a surrogate pair but 'b' cannot close it. That one unit becomes one question mark
  // and both neighbours survive.
  const TVornChar text[] = {u'a', 0xD83D, u'b', 0};
  VornClipboardSetText(text);
  const auto bytes = XclipRead("UTF8_STRING");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "a?b");
}

} // namespace
