// The conversions between the host's print range and measure units and the
// toolkit's values.
#include <gtest/gtest.h>

#include "desktop/print-private.h"

namespace {

// GTK_PRINT_PAGES_CURRENT serves as the marker because no host range maps to it: if the conversion
// wrote anything for 3, -1 or 1000, the value would differ or the result would be true.
TEST(PrintRange, IntoTheDialog) {
  struct Case {
    TPrintRange Range;
    bool Written;
    GtkPrintPages Pages;
  } cases[] = {
      {prAllPages, true, GTK_PRINT_PAGES_ALL},   {prSelection, true, GTK_PRINT_PAGES_SELECTION},
      {prPageNums, true, GTK_PRINT_PAGES_RANGES}, {3, false, GTK_PRINT_PAGES_CURRENT},
      {-1, false, GTK_PRINT_PAGES_CURRENT},      {1000, false, GTK_PRINT_PAGES_CURRENT},
  };
  for (const Case &c : cases) {
    GtkPrintPages pages = GTK_PRINT_PAGES_CURRENT; // the value left as it was
    EXPECT_EQ(vorn::PrintRangeToPrintPages(c.Range, &pages), c.Written) << c.Range;
    EXPECT_EQ(pages, c.Pages) << c.Range;
  }
}

// The reverse direction has one toolkit value without a host counterpart, GTK_PRINT_PAGES_CURRENT.
// It must return false and leave the 77, which is none of the three host ranges, untouched.
TEST(PrintRange, FromTheDialog) {
  struct Case {
    GtkPrintPages Pages;
    bool Written;
    TPrintRange Range;
  } cases[] = {
      {GTK_PRINT_PAGES_ALL, true, prAllPages},        {GTK_PRINT_PAGES_SELECTION, true, prSelection},
      {GTK_PRINT_PAGES_RANGES, true, prPageNums},     {GTK_PRINT_PAGES_CURRENT, false, 77},
  };
  for (const Case &c : cases) {
    TPrintRange range = 77; // the host's value left as it was
    EXPECT_EQ(vorn::PrintPagesToPrintRange(c.Pages, &range), c.Written) << c.Pages;
    EXPECT_EQ(range, c.Range) << c.Pages;
  }
}

// Inches are the fallback: pmDefault and values outside the enumeration, here 3 and -1, must give
// the same unit as pmInches.
TEST(PageUnit, OnlyMillimetresStayMillimetres) {
  EXPECT_EQ(vorn::PageUnitToGtkUnit(pmMillimeters), GTK_UNIT_MM);
  for (TPageMeasureUnits u : {TPageMeasureUnits(pmDefault), TPageMeasureUnits(pmInches), TPageMeasureUnits(3),
                              TPageMeasureUnits(-1)})
    EXPECT_EQ(vorn::PageUnitToGtkUnit(u), GTK_UNIT_INCH) << u;
}

} // namespace
