// The page setup that print jobs use: its paper size, its dialog and its
// printable page size with the orientation. Sizes go to the host in inches.
#include "desktop/print-private.h"

namespace vorn {

GtkUnit PageUnitToGtkUnit(TPageMeasureUnits units) {
  return units == pmMillimeters ? GTK_UNIT_MM : GTK_UNIT_INCH;
}

namespace {

// The whole sheet, orientation applied, margins not subtracted; always
// reported in inches.
void ReportPaperSize(GtkPageSetup *setup, float *paper_size, TPageMeasureUnits *units) {
  *units = pmInches;
  const GtkUnit unit = PageUnitToGtkUnit(*units);
  paper_size[0] = static_cast<float>(gtk_page_setup_get_paper_width(setup, unit));
  paper_size[1] = static_cast<float>(gtk_page_setup_get_paper_height(setup, unit));
}

TVornPrinterOrientation HostOrientation(GtkPageOrientation orientation) {
  switch (orientation) {
  case GTK_PAGE_ORIENTATION_LANDSCAPE:
  case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE: return TVornPrinterOrientation_Landscape;
  default: return TVornPrinterOrientation_Portrait;
  }
}

} // namespace

} // namespace vorn

extern "C" {

TVornBool VornPageSetupDefault(void *Ignored1, void *Ignored2, float *PaperSize, TPageMeasureUnits *Units,
                               int32_t Ignored5) {
  vorn::ReportPaperSize(vorn::EnsureStoredPageSetup(), PaperSize, Units);
  return 1;
}

TVornBool VornPageSetupDialog(void *Ignored1, void *Ignored2, float *PaperSize, TPageMeasureUnits *Units,
                              int32_t Ignored5) {
  using namespace vorn;
  GtkPageSetup *stored = EnsureStoredPageSetup();
  GObjectPtr<GtkPageSetup> returned(
      gtk_print_run_page_setup_dialog(PrintParentWindow(), stored, StoredPrintSettings.get()));
  // The toolkit hands back a new page setup on every completed run, a copy
  // of the one passed in when the user cancels.
  const bool changed = returned && returned.get() != stored;
  if (changed) {
    ReportPaperSize(returned.get(), PaperSize, Units);
    StoredPageSetup = std::move(returned);
  }
  return changed ? 1 : 0;
}

void VornGetPageSettings(TVornPageSettings *Settings) {
  using namespace vorn;
  *Settings = TVornPageSettings{};
  GtkPageSetup *setup = EnsureStoredPageSetup();
  Settings->Width = static_cast<float>(gtk_page_setup_get_page_width(setup, GTK_UNIT_INCH));
  Settings->Height = static_cast<float>(gtk_page_setup_get_page_height(setup, GTK_UNIT_INCH));
  Settings->Orientation = HostOrientation(gtk_page_setup_get_orientation(setup));
}

} // extern "C"
