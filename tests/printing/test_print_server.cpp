// Printing through a print server of the suite's own (with-cups.sh): the
// printer list and its default, a job without the dialog on the default
// queue, the stored page setup on the printed sheet, a queue that refuses
// jobs, and jobs after a dialog confirmed on another queue. Every job is
// checked in the PDF file the queue wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <gtk/gtkunixprint.h>
#include <glib/gstdio.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "printing/dialog-driver.h"
#include "printing/output-file.h"
#include "printing/print-server.h"
#include "support/harness.h"

using namespace print_test;

namespace {

// Each page fills one band in a colour of its own.
const uint32_t PageColors[] = {0x0000FF, 0xFF0000, 0x00A000, 0xFF00FF, 0x00A0A0, 0xA0A000};
const int ColorCount = 6;

struct PageLog {
  std::vector<int32_t> Pages;
  float Width = 0, Height = 0;          // the print context, as the host got it
  // Margins of the printed page's setup (those of the sheet), points.
  double LeftMargin = 0, TopMargin = 0, BottomMargin = 0;
  bool Drawable = true;
};

// Fills a 100 x 50 band at (20, 20 + 10 * page) in the page's colour.
void DrawPage(int32_t page, void *data, TVornPrintContext context) {
  auto *log = static_cast<PageLog *>(data);
  log->Pages.push_back(page);
  TVornContext ctx = VornCreatePrinterContext(context, &log->Width, &log->Height);
  GtkPageSetup *setup = gtk_print_context_get_page_setup(context);
  log->LeftMargin = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
  log->TopMargin = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
  log->BottomMargin = gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS);
  log->Drawable = log->Drawable && ctx && cairo_status(ctx) == CAIRO_STATUS_SUCCESS;
  VornCanvasSetFillColor(ctx, 0xFF000000 | PageColors[page % ColorCount]);
  VornCanvasRect(ctx, TRectF{20, 20.0f + 10 * page, 120, 70.0f + 10 * page});
  VornCanvasFill(ctx, 1.0f);
}

// The band found on a rendered page (72 dots per inch: one pixel a point).
struct Band {
  int Page = -1; // the host's page whose colour it has; -1 for none or several
  int Left = 0, Top = 0, Right = 0, Bottom = 0; // inclusive
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

Band FindBand(const RenderedPage &rendered) {
  Band band;
  int found = 0;
  for (int page = 0; page < ColorCount; page++) {
    Band b;
    if (rendered.Count(PageColors[page], &b.Left, &b.Top, &b.Right, &b.Bottom) < 1000) continue;
    b.Page = page;
    band = b;
    found++;
  }
  return found == 1 ? band : Band{};
}

// The host pages the queue's file shows, one entry a sheet.
std::vector<int> PrintedPages(const std::string &file, std::vector<Band> *bands = nullptr) {
  std::vector<int> pages;
  const int count = PdfPageCount(file);
  for (int i = 1; i <= count; i++) {
    RenderedPage rendered;
    const Band band = RenderPdfPage(file, i, &rendered) ? FindBand(rendered) : Band{};
    pages.push_back(band.Page);
    if (bands) bands->push_back(band);
  }
  return pages;
}

std::string Join(const std::vector<int> &v) {
  std::string s;
  for (int i : v) s += (s.empty() ? "" : ",") + std::to_string(i);
  return s;
}

// A line of the test's output that shows what was printed and checked.
template <typename... A> void Note(const char *format, A... args) {
  std::printf("print-server: ");
  std::printf(format, args...);
  std::printf("\n");
  std::fflush(stdout);
}

struct JobRun {
  TVornBool Result = 0;
  double Seconds = 0;
  bool DialogOpened = false;
};

// VornPrinterRun without its dialog. Should a print dialog open all the
// same, it is noted and cancelled; should the call not return, the guard
// ends the process, failing the test.
JobRun RunWithoutDialog(int32_t pages, PageLog *log) {
  JobRun run;
  DialogDriver watch(GTK_TYPE_PRINT_UNIX_DIALOG, 120000);
  watch.Add([&] {
    if (GtkWidget *dialog = watch.Dialog()) {
      run.DialogOpened = true;
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }
    return false;
  });
  const guint guard = g_timeout_add_seconds(60, [](gpointer) -> gboolean {
    ADD_FAILURE() << "VornPrinterRun did not return";
    _exit(1);
  }, nullptr);
  const double start = vorn_test::Now();
  run.Result = VornPrinterRun(0, pages, log, DrawPage);
  run.Seconds = vorn_test::Now() - start;
  g_source_remove(guard);
  return run;
}

// A job without the dialog that must print on Queue and leave Other alone:
// Queue's earlier file is removed first, the call must take the job without
// opening a dialog, and Queue must have finished it before this returns.
// Callers wrap it in ASSERT_NO_FATAL_FAILURE.
void PrintOn(const char *queue, const char *other, int32_t pages, PageLog *log, JobRun *run, std::string *out) {
  *out = QueueOutput(queue);
  g_unlink(out->c_str());
  const int before = FinishedJobs(queue), other_before = FinishedJobs(other);
  *run = RunWithoutDialog(pages, log);
  ASSERT_EQ(run->Result, 1);
  EXPECT_FALSE(run->DialogOpened);
  ASSERT_TRUE(WaitForFinishedJobs(queue, before + 1)) << "the queue did not print the job";
  EXPECT_EQ(FinishedJobs(other), other_before);
}

class PrintServer : public ::testing::Test {
protected:
  static void SetUpTestSuite() { vorn_test::EnsureVornInit(); }
  void SetUp() override {
    if (!HavePrintServer()) GTEST_SKIP() << "no print server: run under tests/printing/with-cups.sh";
  }
};

struct Listed {
  TVornPrinter Printer;
  std::string Title;
};

void OnPrinter(void *data, TVornPrinter printer, const TVornChar *title) {
  static_cast<std::vector<Listed> *>(data)->push_back(
      {printer, vorn_test::U8(reinterpret_cast<const char16_t *>(title))});
}

// The printers listed by name, and the names of those marked default.
std::map<std::string, TVornPrinter> ListPrinters(std::vector<std::string> *defaults) {
  std::vector<Listed> list;
  VornEnumPrinters(OnPrinter, &list);
  std::map<std::string, TVornPrinter> by_name;
  for (const Listed &l : list) {
    by_name[l.Title] = l.Printer;
    if (VornIsDefaultPrinter(l.Printer)) defaults->push_back(l.Title);
  }
  return by_name;
}

TEST_F(PrintServer, ListsItsQueuesAndMarksTheDefault) {
  std::vector<std::string> defaults;
  std::map<std::string, TVornPrinter> printers = ListPrinters(&defaults);
  ASSERT_EQ(printers.count(DefaultQueue), 1u);
  ASSERT_EQ(printers.count(OtherQueue), 1u);
  EXPECT_EQ(printers.count("Print to File"), 1u);
  EXPECT_EQ(defaults, std::vector<std::string>{DefaultQueue});
  for (const auto &[name, printer] : printers) Note("listed \"%s\"%s", name.c_str(), VornIsDefaultPrinter(printer) ? " (default)" : "");

  // The mark follows the server's default.
  ASSERT_EQ(RunCommand(std::string("lpadmin -d ") + OtherQueue), 0);
  std::vector<std::string> moved;
  printers = ListPrinters(&moved);
  ASSERT_EQ(RunCommand(std::string("lpadmin -d ") + DefaultQueue), 0);
  EXPECT_EQ(moved, std::vector<std::string>{OtherQueue});
  ASSERT_EQ(printers.count(DefaultQueue), 1u);
  EXPECT_EQ(VornIsDefaultPrinter(printers[DefaultQueue]), 0);
}

TEST_F(PrintServer, WithoutTheDialogTheDefaultQueuePrintsTheHostsPages) {
  float paper[2] = {0, 0};
  TPageMeasureUnits units = pmMillimeters;
  ASSERT_EQ(VornPageSetupDefault(nullptr, nullptr, paper, &units, 0), 1);
  PageLog log;
  JobRun run;
  std::string out;
  ASSERT_NO_FATAL_FAILURE(PrintOn(DefaultQueue, OtherQueue, 3, &log, &run, &out));
  EXPECT_EQ(log.Pages, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(log.Drawable);

  // The sheet of the stored page setup, portrait, three pages.
  ASSERT_EQ(PdfPageCount(out), 3) << out;
  double pw = 0, ph = 0;
  ASSERT_TRUE(PdfPageSize(out, &pw, &ph));
  EXPECT_NEAR(pw, paper[0] * 72, 1);
  EXPECT_NEAR(ph, paper[1] * 72, 1);
  EXPECT_LT(log.Width, pw);
  EXPECT_LT(log.Height, ph);
  // Each page's band where the host drew it: 20 points into the printable
  // area, 10 lower on each page.
  std::vector<Band> bands;
  EXPECT_EQ(PrintedPages(out, &bands), (std::vector<int>{0, 1, 2}));
  for (size_t i = 0; i < bands.size(); i++) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(bands[i].Left, log.LeftMargin + 20, 2);
    EXPECT_NEAR(bands[i].Top, log.TopMargin + 20 + 10 * i, 2);
    EXPECT_NEAR(bands[i].Width(), 100, 2);
    EXPECT_NEAR(bands[i].Height(), 50, 2);
  }
  Note("%s printed %d pages (%s) of %.0f x %.0f pt in %.2f s; band of page 0 at (%d, %d) %d x %d", DefaultQueue,
       PdfPageCount(out), Join(PrintedPages(out)).c_str(), pw, ph, run.Seconds, bands.empty() ? 0 : bands[0].Left,
       bands.empty() ? 0 : bands[0].Top, bands.empty() ? 0 : bands[0].Width(), bands.empty() ? 0 : bands[0].Height());
}

TEST_F(PrintServer, AJobPrintsOnTheStoredPageSetup) {
  DialogDriver setup(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
  setup.Add(setup.WaitForDialog())
      .Add(ChooseOrientation(setup, "Landscape"))
      .Add(setup.ClickResponse(GTK_RESPONSE_OK));
  float paper[2] = {0, 0};
  TPageMeasureUnits units = pmInches;
  ASSERT_EQ(VornPageSetupDialog(nullptr, nullptr, paper, &units, 0), 1);
  ASSERT_FALSE(setup.TimedOut);
  ASSERT_GT(paper[0], paper[1]);
  TVornPageSettings page{};
  VornGetPageSettings(&page);
  ASSERT_EQ(page.Orientation, 1);

  PageLog log;
  JobRun run;
  std::string out;
  ASSERT_NO_FATAL_FAILURE(PrintOn(DefaultQueue, OtherQueue, 1, &log, &run, &out));
  EXPECT_GT(log.Width, log.Height);

  ASSERT_EQ(PdfPageCount(out), 1) << out;
  double pw = 0, ph = 0;
  ASSERT_TRUE(PdfPageSize(out, &pw, &ph));
  std::vector<Band> bands;
  ASSERT_EQ(PrintedPages(out, &bands), std::vector<int>{0});
  const Band &b = bands[0];
  // The sheet of the stored paper, portrait, with the landscape page
  // turned a quarter counter-clockwise in the printable area: the page's
  // left edge runs up along the bottom margin, its top edge along the left
  // margin (the margins are the sheet's).
  EXPECT_NEAR(pw, paper[1] * 72, 1);
  EXPECT_NEAR(ph, paper[0] * 72, 1);
  EXPECT_NEAR(b.Width(), 50, 2);
  EXPECT_NEAR(b.Height(), 100, 2);
  EXPECT_NEAR(b.Left, log.LeftMargin + 20, 2);
  EXPECT_NEAR(b.Bottom + 1, ph - (log.BottomMargin + 20), 2);
  Note("%s printed the landscape page (%.1f x %.1f) on a sheet of %.0f x %.0f pt, turned: band at (%d, %d) %d x %d",
       DefaultQueue, log.Width, log.Height, pw, ph, b.Left, b.Top, b.Width(), b.Height());
}

TEST_F(PrintServer, AQueueThatRefusesJobsEndsTheCallWithFalse) {
  const std::string out = QueueOutput(DefaultQueue);
  g_unlink(out.c_str());
  const int before = FinishedJobs(DefaultQueue);
  ASSERT_EQ(RunCommand(std::string("cupsreject ") + DefaultQueue), 0);
  PageLog log;
  const JobRun run = RunWithoutDialog(2, &log);
  ASSERT_EQ(RunCommand(std::string("cupsaccept ") + DefaultQueue), 0);
  EXPECT_EQ(run.Result, 0);
  EXPECT_FALSE(run.DialogOpened);
  EXPECT_LT(run.Seconds, 10.0);
  EXPECT_EQ(FinishedJobs(DefaultQueue), before);
  EXPECT_EQ(UnfinishedJobs(DefaultQueue), 0);
  EXPECT_FALSE(g_file_test(out.c_str(), G_FILE_TEST_EXISTS));
  Note("%s refusing jobs: VornPrinterRun answered %d after %.2f s, no job on the queue", DefaultQueue, run.Result,
       run.Seconds);

  // Accepting again, the queue prints the next job.
  const JobRun again = RunWithoutDialog(2, &log);
  EXPECT_EQ(again.Result, 1);
  EXPECT_TRUE(WaitForFinishedJobs(DefaultQueue, before + 1));
}

// A dialog confirmed on the other queue, with copies and a page range:
// the jobs after it go there without asking again. The toolkit draws each
// page of the range once and leaves the copies, collated or not, to the
// print server, so they show in the queue's file.
TEST_F(PrintServer, JobsAfterAConfirmedDialogPrintOnItsQueueWithoutAskingAgain) {
  struct Case {
    TVornBool Collate;
    int32_t Copies;
    bool TypeRange; // the range is typed in the first dialog; later ones show it again
    std::vector<int> Sheets;
  };
  const Case cases[] = {
      {1, 2, true, {1, 2, 1, 2}},
      {0, 3, false, {1, 1, 1, 2, 2, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "collate " << int(c.Collate) << ", copies " << c.Copies);
    DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
    d.Add(d.WaitForDialog()).Add(ChoosePrinter(d, OtherQueue));
    if (c.TypeRange)
      d.Add(d.ClickWidget([&] { return FindButton(d.Dialog(), "Pag_es:"); }))
          .Add(d.ClickWidget([&] { return PageRangeEntry(d.Dialog()); }))
          .Add(d.Type("2-3"));
    d.Add([&] {
       GtkWidget *entry = PageRangeEntry(d.Dialog());
       return entry && g_strcmp0(gtk_entry_get_text(GTK_ENTRY(entry)), "2-3") == 0;
     }).Add(d.ClickResponse(GTK_RESPONSE_OK));
    TVornBool collate = c.Collate;
    int32_t from = -1, to = -1, copies = c.Copies;
    TPrintRange range = prPageNums;
    ASSERT_EQ(VornPrintDialog(&collate, nullptr, &from, &to, &copies, 0, 0, &range), 1);
    ASSERT_FALSE(d.TimedOut) << "the script did not finish";
    EXPECT_EQ(range, prPageNums);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 2);
    EXPECT_EQ(copies, c.Copies);
    EXPECT_EQ(collate, c.Collate);

    PageLog log;
    JobRun run;
    std::string out;
    ASSERT_NO_FATAL_FAILURE(PrintOn(OtherQueue, DefaultQueue, 4, &log, &run, &out));
    EXPECT_EQ(log.Pages, (std::vector<int32_t>{1, 2}));
    const std::vector<int> sheets = PrintedPages(out);
    EXPECT_EQ(sheets, c.Sheets);
    Note("%s printed %zu sheets (pages %s) for %d %s copies of pages 2-3; the host drew pages %s", OtherQueue,
         sheets.size(), Join(sheets).c_str(), c.Copies, c.Collate ? "collated" : "uncollated",
         Join(std::vector<int>(log.Pages.begin(), log.Pages.end())).c_str());
  }
}

} // namespace
