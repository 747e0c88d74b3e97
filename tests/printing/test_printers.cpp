// The printer list and the PDF surface.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <gtk/gtkunixprint.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "printing/output-file.h"
#include "support/harness.h"

using namespace print_test;

namespace {

struct Listed {
  TVornPrinter Printer;
  std::u16string Title;
  void *Data;
};

void OnPrinter(void *data, TVornPrinter printer, const TVornChar *title) {
  auto *list = static_cast<std::vector<Listed> *>(data);
  list->push_back({printer, reinterpret_cast<const char16_t *>(title), data});
}

TEST(Printers, TheFilePrinterIsListedAndStaysUsableAfterTheEnumeration) {
  vorn_test::EnsureVornInit();
  std::vector<Listed> list;
  VornEnumPrinters(OnPrinter, &list);
  ASSERT_FALSE(list.empty());
  const Listed *file = nullptr;
  for (const Listed &l : list) {
    EXPECT_EQ(l.Data, &list);
    ASSERT_TRUE(GTK_IS_PRINTER(l.Printer));
    if (l.Title == u"Print to File") file = &l;
  }
  ASSERT_NE(file, nullptr);
  // The printers handed out outlive the toolkit's own list of them, and
  // each answers as the toolkit does whether it is the default.
  vorn_test::PumpFor(50);
  for (const Listed &l : list) {
    ASSERT_TRUE(GTK_IS_PRINTER(l.Printer));
    EXPECT_EQ(VornIsDefaultPrinter(l.Printer), gtk_printer_is_default(l.Printer) ? 1 : 0);
    EXPECT_EQ(vorn_test::U16(gtk_printer_get_name(l.Printer)), l.Title);
  }
  EXPECT_EQ(VornIsDefaultPrinter(file->Printer), 0); // a virtual printer is never the default

  // A second enumeration lists the same printers again.
  std::vector<Listed> again;
  VornEnumPrinters(OnPrinter, &again);
  EXPECT_EQ(again.size(), list.size());
}

TEST(PdfSurface, AcceptsDrawingOnItsPageAndWritesNothingAnywhere) {
  const std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  char old_dir[4096];
  ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);

  TVornBitmap pdf = VornCreatePDFContext(595, 842);
  ASSERT_NE(pdf, nullptr);
  EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_surface_get_type(pdf), CAIRO_SURFACE_TYPE_PDF);
  TVornContext ctx = VornCreateContext(pdf);
  // The page is the size asked for, in points.
  double x1, y1, x2, y2;
  cairo_clip_extents(ctx, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(x2, 595);
  EXPECT_EQ(y2, 842);
  VornCanvasSetFillColor(ctx, 0xFF204080);
  VornCanvasRect(ctx, TRectF{50, 50, 300, 200});
  VornCanvasFill(ctx, 0.5f);
  VornCanvasSetStrokeWidth(ctx, 3);
  VornCanvasLine(ctx, TPointF{0, 0}, TPointF{595, 842});
  VornCanvasStroke(ctx, 1);
  EXPECT_EQ(cairo_status(ctx), CAIRO_STATUS_SUCCESS);
  VornDestroyContext(ctx);
  // Finishing the document writes it, to nowhere, without an error.
  cairo_surface_finish(pdf);
  EXPECT_EQ(cairo_surface_status(pdf), CAIRO_STATUS_SUCCESS);
  VornDestroyPDFContext(pdf);

  GDir *listing = g_dir_open(dir.c_str(), 0, nullptr);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(g_dir_read_name(listing), nullptr) << "a file appeared in the current folder";
  g_dir_close(listing);
  ASSERT_EQ(chdir(old_dir), 0);
}

} // namespace

namespace {
void RecordPage(int32_t page, void *data, TVornPrintContext) { static_cast<std::vector<int32_t> *>(data)->push_back(page); }

gboolean SeeRealPrinter(GtkPrinter *printer, gpointer found) {
  if (!gtk_printer_is_virtual(printer)) *static_cast<bool *>(found) = true;
  return FALSE;
}
} // namespace

// With the toolkit's usual print backends but no printer to send a job to
// (here: the file printer only, and no print server), a job without the
// dialog ends at once with nothing drawn, instead of waiting for ever.
TEST(PrinterRun, WithoutTheDialogAndWithoutARealPrinterEndsAtOnce) {
  vorn_test::EnsureVornInit();
  bool real = false;
  gtk_enumerate_printers(SeeRealPrinter, &real, nullptr, TRUE);
  if (real) GTEST_SKIP() << "this machine has a real printer; the job would print";
  // A guard ends the process, failing the test, should the call not return.
  const guint guard = g_timeout_add_seconds(30, [](gpointer) -> gboolean {
    ADD_FAILURE() << "VornPrinterRun did not return";
    _exit(1);
  }, nullptr);
  std::vector<int32_t> pages;
  const double start = vorn_test::Now();
  EXPECT_EQ(VornPrinterRun(0, 3, &pages, RecordPage), 0);
  EXPECT_LT(vorn_test::Now() - start, 10.0);
  EXPECT_TRUE(pages.empty());
  g_source_remove(guard);
}
