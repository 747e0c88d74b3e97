// The splitting of filter lists into names and patterns.
#include <gtest/gtest.h>

#include "desktop/filedialog-private.h"

namespace {

struct SplitCase {
  std::u16string Text;
  char16_t Delimiter;
  std::vector<std::u16string> Items;
};

TEST(SplitList, FollowsTheListRule) {
  const SplitCase cases[] = {
      {u"Images|*.png;*.jpg|All files|*", u'|', {u"Images", u"*.png;*.jpg", u"All files", u"*"}},
      {u"*.png;*.jpg", u';', {u"*.png", u"*.jpg"}},
      {u"", u'|', {}},
      {u"   \t ", u'|', {}},
      {u"A||B|*.b", u'|', {u"A", u"", u"B", u"*.b"}},
      {u"|x", u'|', {u"", u"x"}},
      {u"A|", u'|', {u"A"}},
      {u"A|  ", u'|', {u"A"}},
      {u"||", u'|', {u"", u""}},
      {u"Text files | *.txt", u'|', {u"Text files ", u"*.txt"}},
      {u"  lead|  trail  ", u'|', {u"lead", u"trail  "}},
      {u"A\tB|C", u'|', {u"A", u"B", u"C"}},   // a control character ends an item
      {u"A\t|B", u'|', {u"A", u"B"}},          // ... and is skipped before the delimiter
      {u"A\x01\x1f" u"B", u'|', {u"A", u"B"}},
      {u"\"A|B\"|*.x", u'|', {u"A|B", u"*.x"}},
      {u"\"say \"\"hi\"\"\"|*", u'|', {u"say \"hi\"", u"*"}},
      {u"\"Docs", u'|', {u"Docs"}},             // no closing quote: the rest of the text
      {u"\"a\"\"", u'|', {u"a\""}},
      {u"\"\"|x", u'|', {u"", u"x"}},           // an empty quoted item
      {u"\"ab\"cd|e", u'|', {u"ab", u"cd", u"e"}}, // text after the closing quote is an item of its own
      {u"\"ab\"  |e", u'|', {u"ab", u"e"}},
      {u"x\"y|z", u'|', {u"x\"y", u"z"}},       // a quote inside an unquoted item is plain text
      {u"a|b", u';', {u"a|b"}},                // only the given delimiter splits
      {u"*.a;;*.b;", u';', {u"*.a", u"", u"*.b"}},
      {u"\u00e9t\u00e9|\U0001F600", u'|', {u"\u00e9t\u00e9", u"\U0001F600"}},
  };
  for (const SplitCase &c : cases) {
    SCOPED_TRACE(testing::Message() << "case with " << c.Items.size() << " items, text length " << c.Text.size());
    EXPECT_EQ(vorn::SplitList(c.Text.c_str(), c.Delimiter), c.Items);
  }
}

TEST(SplitList, NullGivesNoItems) { EXPECT_TRUE(vorn::SplitList(nullptr, u'|').empty()); }

} // namespace
