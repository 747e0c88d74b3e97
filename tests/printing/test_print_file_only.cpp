// Printing with the file printer as the only printer: jobs that print
// nothing (no printer to go to without a dialog, a cancelled dialog, no
// pages) and a dialog confirmed with no page range typed.
#include <gtest/gtest.h>

#include <gtk/gtkunixprint.h>
#include <unistd.h>

#include "printing/dialog-driver.h"
#include "printing/output-file.h"
#include "support/harness.h"

using namespace print_test;

namespace {

void CountPage(int32_t page, void *data, TVornPrintContext) { static_cast<std::vector<int32_t> *>(data)->push_back(page); }

class FileOnly : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Dir = new std::string(MakeTempDir());
    ASSERT_EQ(chdir(Dir->c_str()), 0);
    vorn_test::EnsureVornInit();
  }
  static bool DirEmpty() {
    GDir *listing = g_dir_open(Dir->c_str(), 0, nullptr);
    const bool empty = listing && !g_dir_read_name(listing);
    if (listing) g_dir_close(listing);
    return empty;
  }
  static std::string *Dir;
};
std::string *FileOnly::Dir = nullptr;

// The file printer is never chosen without the dialog, and there is no
// other printer.
TEST_F(FileOnly, WithoutTheDialogAndWithoutAPrinterNothingIsDrawn) {
  std::vector<int32_t> pages;
  EXPECT_EQ(VornPrinterRun(0, 3, &pages, CountPage), 0);
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(DirEmpty());
}

TEST_F(FileOnly, CancellingTheJobsDialogDrawsNothing) {
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog()).Add(d.ClickResponse(GTK_RESPONSE_CANCEL));
  std::vector<int32_t> pages;
  EXPECT_EQ(VornPrinterRun(1, 3, &pages, CountPage), 0);
  EXPECT_FALSE(d.TimedOut);
  EXPECT_TRUE(pages.empty());
  EXPECT_TRUE(DirEmpty());
}


// Counts the toolkit's critical warnings while it lives.
struct CriticalCounter {
  CriticalCounter() {
    Id = g_log_set_handler("Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                           Count, this);
  }
  ~CriticalCounter() { g_log_remove_handler("Gtk", Id); }
  static void Count(const gchar *, GLogLevelFlags, const gchar *, gpointer self) {
    static_cast<CriticalCounter *>(self)->Criticals++;
  }
  guint Id;
  int Criticals = 0;
};

// A job of no pages, confirmed on the file printer, prints nothing and
// hands the toolkit no page count it must refuse.
TEST_F(FileOnly, AJobOfNoPagesPrintsNothing) {
  for (int32_t count : {0, -2}) {
    DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
    d.Add(d.WaitForDialog())
        .Add([&d] {
          GtkWidget *list = FindWidget(d.Dialog(), [](GtkWidget *w) { return GTK_IS_TREE_VIEW(w); });
          return list && ClickPrinterRow(d.Input, list, "Print to File");
        })
        .Add([&d] { return gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(d.Dialog())) != nullptr; })
        .Add(d.ClickResponse(GTK_RESPONSE_OK));
    CriticalCounter criticals;
    std::vector<int32_t> pages;
    EXPECT_EQ(VornPrinterRun(1, count, &pages, CountPage), 0) << count;
    EXPECT_FALSE(d.TimedOut) << count;
    EXPECT_TRUE(d.Finished()) << count;
    EXPECT_TRUE(pages.empty()) << count;
    EXPECT_EQ(criticals.Criticals, 0) << count;
    EXPECT_TRUE(DirEmpty()) << count;
  }
}

// "Pages" chosen with no range typed: the range is reported, the bounds are
// left as they were.
TEST_F(FileOnly, ConfirmingPagesWithoutARangeLeavesTheBounds) {
  DialogDriver d(GTK_TYPE_PRINT_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add([&d] {
        GtkWidget *list = FindWidget(d.Dialog(), [](GtkWidget *w) { return GTK_IS_TREE_VIEW(w); });
        return list && ClickPrinterRow(d.Input, list, "Print to File");
      })
      .Add([&d] { return gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(d.Dialog())) != nullptr; })
      .Add(d.ClickWidget([&d] { return FindButton(d.Dialog(), "Pag_es:"); }))
      .Add([&d] {
        GtkWidget *b = FindButton(d.Dialog(), "Pag_es:");
        return b && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(b));
      })
      .Add(d.ClickResponse(GTK_RESPONSE_OK));
  TVornBool collate = 0;
  int32_t from = 11, to = 12, copies = 1;
  TPrintRange range = prAllPages;
  EXPECT_EQ(VornPrintDialog(&collate, nullptr, &from, &to, &copies, 0, 0, &range), 1);
  EXPECT_FALSE(d.TimedOut);
  EXPECT_EQ(range, prPageNums);
  EXPECT_EQ(from, 11);
  EXPECT_EQ(to, 12);
}

} // namespace
