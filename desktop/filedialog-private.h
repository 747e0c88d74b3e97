// Internal helpers of the file chooser: the splitting of the host's list
// texts and the owner of the chosen file names.
#pragma once

#include <glib.h>
#include <memory>
#include <string>
#include <vector>

#include "vorn.h"

namespace vorn {

// Splits a NUL-terminated list text at delimiter (such as '|' or ';').
// Blanks and control characters (U+0001 to U+0020) before an item are
// dropped; blanks inside and after it stay; a control character ends an
// item like the delimiter. An item that starts with '"' runs to the next
// '"' not doubled ("" stands for one '"'), or to the end of the text.
// Empty parts between delimiters give empty items; a delimiter at the very
// end adds none. Null gives no items.
std::vector<std::u16string> SplitList(const TVornChar *text, char16_t delimiter);

// The list of gtk_file_chooser_get_filenames, freed with its strings.
struct FileNameListFree {
  void operator()(GSList *list) const { g_slist_free_full(list, g_free); }
};
using FileNameListPtr = std::unique_ptr<GSList, FileNameListFree>;

} // namespace vorn
