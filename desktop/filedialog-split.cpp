#include "desktop/filedialog-private.h"

namespace vorn {
namespace {

constexpr char16_t Quote = u'"';

bool IsSkipped(char16_t u) { return u >= 0x0001 && u <= 0x0020; }

const TVornChar *SkipBlanks(const TVornChar *p) {
  while (IsSkipped(*p)) ++p;
  return p;
}

// Reads a quoted item starting at the opening quote; answers the position
// after the closing quote, or at the end of the text when there is none.
const TVornChar *ReadQuoted(const TVornChar *p, std::u16string &item) {
  ++p;
  while (*p) {
    if (*p == Quote) {
      if (p[1] != Quote) return p + 1;
      item.push_back(Quote);
      p += 2;
    } else {
      item.push_back(*p++);
    }
  }
  return p;
}

} // namespace

std::vector<std::u16string> SplitList(const TVornChar *text, char16_t delimiter) {
  std::vector<std::u16string> items;
  if (!text) return items;
  const TVornChar *p = SkipBlanks(text);
  while (*p) {
    std::u16string item;
    if (*p == Quote) {
      p = ReadQuoted(p, item);
    } else {
      const TVornChar *start = p;
      while (*p && *p != delimiter && *p >= 0x0020) ++p;
      item.assign(start, p);
    }
    items.push_back(std::move(item));
    p = SkipBlanks(p);
    if (*p == delimiter) p = SkipBlanks(p + 1);
  }
  return items;
}

} // namespace vorn
