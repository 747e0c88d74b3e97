// The mapping between the host's print range and the toolkit's print pages.
#include "desktop/print-private.h"

namespace vorn {

bool PrintRangeToPrintPages(TPrintRange range, GtkPrintPages *pages) {
  switch (range) {
  case prAllPages: *pages = GTK_PRINT_PAGES_ALL; return true;
  case prSelection: *pages = GTK_PRINT_PAGES_SELECTION; return true;
  case prPageNums: *pages = GTK_PRINT_PAGES_RANGES; return true;
  default: return false;
  }
}

bool PrintPagesToPrintRange(GtkPrintPages pages, TPrintRange *range) {
  switch (pages) {
  case GTK_PRINT_PAGES_ALL: *range = prAllPages; return true;
  case GTK_PRINT_PAGES_SELECTION: *range = prSelection; return true;
  case GTK_PRINT_PAGES_RANGES: *range = prPageNums; return true;
  default: return false;
  }
}

} // namespace vorn
