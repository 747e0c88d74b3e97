// The print dialog and print jobs, driven through the X server: the host's
// choices going into the dialog, the confirmed range coming back, and a job
// whose pages the host draws ending up in the file the dialog chose.
#include <gtest/gtest.h>

#include <gtk/gtkunixprint.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include "input/host-window.h"
#include "printing/dialog-driver.h"
#include "printing/output-file.h"
#include "support/harness.h"

using namespace print_test;

namespace {

const char *const FilePrinter = "Print to File";

class PrintDialog : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // The file printer writes into the current folder when no documents
    // folder is configured: give it a fresh one of each.
    Dir = new std::string(MakeTempDir());
    g_setenv("XDG_CONFIG_HOME", Dir->c_str(), TRUE);
    ASSERT_EQ(chdir(Dir->c_str()), 0);
    vorn_test::EnsureVornInit();
    Main = new input_test::HostWindow();
    ASSERT_TRUE(Main->ShowAndWait());
  }
  static void TearDownTestSuite() {
    delete Main;
    Main = nullptr;
  }

  // Runs VornPrintDialog with a script driving the dialog.
  TVornBool RunDialog(DialogDriver &driver, TVornBool *collate, int32_t *from, int32_t *to, int32_t *copies,
                      TPrintRange *range) {
    const TVornBool r = VornPrintDialog(collate, nullptr, from, to, copies, 0, 0, range);
    EXPECT_FALSE(driver.TimedOut) << "the script did not finish";
    EXPECT_TRUE(driver.Finished());
    return r;
  }

  static GtkPrintSettings *DialogSettings(GtkWidget *dialog) {
    return gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog)); // new reference
  }

  static std::string *Dir;
  static std::string *Output; // the file the confirmed dialog chose
  static input_test::HostWindow *Main;
};
std::string *PrintDialog::Dir = nullptr;
std::string *PrintDialog::Output = new std::string();
input_test::HostWindow *PrintDialog::Main = nullptr;

TEST_F(PrintDialog, OpensWithTheHostsChoicesOverTheMainWindowAndCancelKeepsThem) {
  GtkPrintPages pages = GTK_PRINT_PAGES_RANGES;
  int copies_shown = 0;
  bool collate_shown = false;
  GtkWindow *parent = nullptr;
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add(d.Run([&] {
        GtkPrintSettings *s = DialogSettings(d.Dialog());
        pages = gtk_print_settings_get_print_pages(s);
        copies_shown = gtk_print_settings_get_n_copies(s);
        collate_shown = gtk_print_settings_get_collate(s);
        g_object_unref(s);
        parent = gtk_window_get_transient_for(GTK_WINDOW(d.Dialog()));
      }))
      .Add(d.ClickResponse(GTK_RESPONSE_CANCEL));
  TVornBool collate = 1;
  int32_t from = 7, to = 9, copies = 2;
  TPrintRange range = prAllPages;
  EXPECT_EQ(RunDialog(d, &collate, &from, &to, &copies, &range), 0);
  EXPECT_EQ(copies_shown, 2);
  EXPECT_TRUE(collate_shown);
  EXPECT_EQ(pages, GTK_PRINT_PAGES_ALL);
  EXPECT_EQ(parent, input_test::NativeOf(Main->Handle));
  // A cancelled dialog writes nothing back.
  EXPECT_EQ(collate, 1);
  EXPECT_EQ(from, 7);
  EXPECT_EQ(to, 9);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(range, prAllPages);
}

TEST_F(PrintDialog, ConfirmingPagesTwoToFiveGivesTheZeroBasedFirstRange) {
  std::string output;
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add(ChoosePrinter(d, FilePrinter))
      .Add(d.ClickWidget([&] { return FindButton(d.Dialog(), "Pag_es:"); }))
      .Add(d.ClickWidget([&] { return PageRangeEntry(d.Dialog()); }))
      .Add(d.Type("2-5"))
      .Add([&] {
        GtkWidget *entry = PageRangeEntry(d.Dialog());
        return entry && g_strcmp0(gtk_entry_get_text(GTK_ENTRY(entry)), "2-5") == 0;
      })
      .Add(d.Run([&] {
        GtkPrintSettings *s = DialogSettings(d.Dialog());
        output = PathOfUri(gtk_print_settings_get(s, GTK_PRINT_SETTINGS_OUTPUT_URI));
        g_object_unref(s);
      }))
      .Add(d.ClickResponse(GTK_RESPONSE_OK));
  TVornBool collate = 0;
  int32_t from = -1, to = -1, copies = 2;
  TPrintRange range = prAllPages;
  EXPECT_EQ(RunDialog(d, &collate, &from, &to, &copies, &range), 1);
  EXPECT_EQ(range, prPageNums);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 4);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(collate, 0);
  // The dialog only collects settings: nothing is printed.
  ASSERT_FALSE(output.empty());
  EXPECT_FALSE(g_file_test(output.c_str(), G_FILE_TEST_EXISTS)) << output;
  *Output = output;
}

// A range the host's enumeration does not have leaves the stored print
// pages as they were: the dialog shows the confirmed ranges again.
TEST_F(PrintDialog, AnUnknownRangeLeavesTheStoredPagesAndTheRangesReturn) {
  GtkPrintPages pages = GTK_PRINT_PAGES_ALL;
  std::string shown;
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add(d.Run([&] {
        GtkPrintSettings *s = DialogSettings(d.Dialog());
        pages = gtk_print_settings_get_print_pages(s);
        g_object_unref(s);
        GtkWidget *entry = PageRangeEntry(d.Dialog());
        if (entry) shown = gtk_entry_get_text(GTK_ENTRY(entry));
      }))
      .Add(d.ClickResponse(GTK_RESPONSE_OK));
  TVornBool collate = 1;
  int32_t from = -1, to = -1, copies = 2;
  TPrintRange range = 3;
  EXPECT_EQ(RunDialog(d, &collate, &from, &to, &copies, &range), 1);
  EXPECT_EQ(pages, GTK_PRINT_PAGES_RANGES);
  EXPECT_EQ(shown, "2-5");
  EXPECT_EQ(range, prPageNums);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 4);
  EXPECT_EQ(copies, 2);
  EXPECT_EQ(collate, 1);
}

struct PageLog {
  std::vector<int32_t> Pages;
  std::vector<void *> Data;
  float Width = 0, Height = 0;
  bool ContextDrawable = true;
};

// Fills a 100 x 50 band at (20, 20 + 10 * page) with a colour of the page.
void DrawPage(int32_t page, void *data, TVornPrintContext context) {
  auto *log = static_cast<PageLog *>(data);
  log->Pages.push_back(page);
  float w = 0, h = 0;
  TVornContext ctx = VornCreatePrinterContext(context, &w, &h);
  log->Width = w;
  log->Height = h;
  log->ContextDrawable = log->ContextDrawable && ctx && cairo_status(ctx) == CAIRO_STATUS_SUCCESS;
  VornCanvasSetFillColor(ctx, page % 2 ? 0xFFFF0000 : 0xFF0000FF);
  VornCanvasRect(ctx, TRectF{20, 20.0f + 10 * page, 120, 70.0f + 10 * page});
  VornCanvasFill(ctx, 1.0f);
}

TEST_F(PrintDialog, AJobAfterAConfirmedDialogPrintsTheRangeIntoTheFile) {
  ASSERT_FALSE(Output->empty()) << "needs the confirmed dialog of the earlier test";
  std::string printer;
  GtkWindow *parent = nullptr;
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add(d.Run([&] {
        GtkPrinter *p = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(d.Dialog()));
        if (p) printer = gtk_printer_get_name(p);
        parent = gtk_window_get_transient_for(GTK_WINDOW(d.Dialog()));
      }))
      .Add(d.ClickResponse(GTK_RESPONSE_OK));
  PageLog log;
  const TVornBool applied = VornPrinterRun(1, 6, &log, DrawPage);
  EXPECT_FALSE(d.TimedOut);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(printer, FilePrinter);
  EXPECT_EQ(parent, input_test::NativeOf(Main->Handle));
  // Two collated copies of pages 2 to 5, 0-based.
  EXPECT_EQ(log.Pages, (std::vector<int32_t>{1, 2, 3, 4, 1, 2, 3, 4}));
  EXPECT_TRUE(log.ContextDrawable);
  EXPECT_GT(log.Width, 0);
  EXPECT_GT(log.Height, 0);

  ASSERT_EQ(PdfPageCount(*Output), 8) << *Output;
  double pw = 0, ph = 0;
  ASSERT_TRUE(PdfPageSize(*Output, &pw, &ph));
  // The printable area lies within the sheet.
  EXPECT_LT(log.Width, pw);
  EXPECT_LT(log.Height, ph);
  // Page 1 (red) comes first, then page 2 (blue), one band each, 100 x 50
  // at the drawing origin and 10 units lower on each page.
  RenderedPage first, second;
  ASSERT_TRUE(RenderPdfPage(*Output, 1, &first));
  ASSERT_TRUE(RenderPdfPage(*Output, 2, &second));
  int l1, t1, r1, b1, l2, t2, r2, b2;
  EXPECT_GT(first.Count(0xFF0000, &l1, &t1, &r1, &b1), 4000);
  EXPECT_EQ(first.Count(0x0000FF), 0);
  EXPECT_GT(second.Count(0x0000FF, &l2, &t2, &r2, &b2), 4000);
  EXPECT_EQ(second.Count(0xFF0000), 0);
  EXPECT_NEAR(r1 - l1 + 1, 100, 2);
  EXPECT_NEAR(b1 - t1 + 1, 50, 2);
  EXPECT_EQ(l1, l2);
  EXPECT_NEAR(t2 - t1, 10, 1);
}

// The page setup the dialog stores is the default page setup of later jobs.
TEST_F(PrintDialog, AJobUsesTheStoredPageSetup) {
  ASSERT_FALSE(Output->empty()) << "needs the confirmed dialog of an earlier test";
  DialogDriver setup(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
  setup.Add(setup.WaitForDialog())
      .Add(ChooseOrientation(setup, "Landscape"))
      .Add(setup.ClickResponse(GTK_RESPONSE_OK));
  float paper[2] = {0, 0};
  TPageMeasureUnits units = pmInches;
  ASSERT_EQ(VornPageSetupDialog(nullptr, nullptr, paper, &units, 0), 1);
  ASSERT_FALSE(setup.TimedOut);
  ASSERT_GT(paper[0], paper[1]);

  // The earlier job's file is removed, so the dialog asks nothing more.
  g_unlink(Output->c_str());
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog()).Add(d.ClickResponse(GTK_RESPONSE_OK));
  PageLog log;
  EXPECT_EQ(VornPrinterRun(1, 5, &log, DrawPage), 1);
  EXPECT_FALSE(d.TimedOut);
  EXPECT_EQ(log.Pages.size(), 8u); // still two copies of pages 2 to 5
  EXPECT_GT(log.Width, log.Height);
  double pw = 0, ph = 0;
  ASSERT_TRUE(PdfPageSize(*Output, &pw, &ph));
  EXPECT_GT(pw, ph);
  EXPECT_NEAR(pw / 72, paper[0], 0.01);
  EXPECT_NEAR(ph / 72, paper[1], 0.01);
}

} // namespace
