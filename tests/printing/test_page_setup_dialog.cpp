// The page setup: its default paper size and printable page before any
// dialog, and the page setup dialog driven through the X server.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <gtk/gtkunixprint.h>

#include "input/host-window.h"
#include "printing/dialog-driver.h"
#include "support/harness.h"

using namespace print_test;

namespace {

struct Paper {
  float Width, Height;
};

// The toolkit's default paper (from the locale), in inches, portrait.
Paper DefaultPaper() {
  GtkPaperSize *size = gtk_paper_size_new(nullptr);
  Paper p{static_cast<float>(gtk_paper_size_get_width(size, GTK_UNIT_INCH)),
          static_cast<float>(gtk_paper_size_get_height(size, GTK_UNIT_INCH))};
  gtk_paper_size_free(size);
  return p;
}

class PageSetup : public ::testing::Test {
protected:
  static void SetUpTestSuite() { vorn_test::EnsureVornInit(); }

  // Runs the dialog with a script; answers the export's result.
  static TVornBool RunDialog(DialogDriver &d, float *paper, TPageMeasureUnits *units) {
    const TVornBool r = VornPageSetupDialog(nullptr, nullptr, paper, units, 0);
    EXPECT_FALSE(d.TimedOut) << "the script did not finish";
    EXPECT_TRUE(d.Finished());
    return r;
  }
};

TEST_F(PageSetup, BeforeAnyDialogTheDefaultSheetIsReportedInInchesInPortrait) {
  const Paper expected = DefaultPaper();
  // The locale's sheet is one of the two common ones.
  const bool letter = std::fabs(expected.Width - 8.5f) < 0.01f && std::fabs(expected.Height - 11.0f) < 0.01f;
  const bool a4 = std::fabs(expected.Width - 8.27f) < 0.01f && std::fabs(expected.Height - 11.69f) < 0.01f;
  EXPECT_TRUE(letter || a4) << expected.Width << " x " << expected.Height;

  for (TPageMeasureUnits in : {TPageMeasureUnits(pmDefault), TPageMeasureUnits(pmMillimeters), TPageMeasureUnits(pmInches), TPageMeasureUnits(7)}) {
    float paper[2] = {-1, -1};
    TPageMeasureUnits units = in;
    EXPECT_EQ(VornPageSetupDefault(nullptr, nullptr, paper, &units, 12345), 1);
    EXPECT_EQ(units, pmInches) << in;
    EXPECT_FLOAT_EQ(paper[0], expected.Width) << in;
    EXPECT_FLOAT_EQ(paper[1], expected.Height) << in;
  }

  TVornPageSettings s;
  std::memset(&s, 0xAB, sizeof s);
  VornGetPageSettings(&s);
  EXPECT_EQ(s.Orientation, TVornPrinterOrientation_Portrait);
  // The printable area: the sheet less its margins.
  EXPECT_GT(s.Width, 0.5f * expected.Width);
  EXPECT_LT(s.Width, expected.Width);
  EXPECT_GT(s.Height, 0.5f * expected.Height);
  EXPECT_LT(s.Height, expected.Height);
  EXPECT_GT(s.Height, s.Width);
}

TEST_F(PageSetup, WithoutAWindowTheDialogHasNoParentAndCancelStillReportsTheSheet) {
  const Paper expected = DefaultPaper();
  bool parentless = false;
  DialogDriver d(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add(d.Run([&] { parentless = gtk_window_get_transient_for(GTK_WINDOW(d.Dialog())) == nullptr; }))
      .Add(d.ClickResponse(GTK_RESPONSE_CANCEL));
  float paper[2] = {-1, -1};
  TPageMeasureUnits units = pmMillimeters;
  // A cancelled run hands back a copy, so it still counts as a new setup.
  EXPECT_EQ(RunDialog(d, paper, &units), 1);
  EXPECT_TRUE(parentless);
  EXPECT_EQ(units, pmInches);
  EXPECT_FLOAT_EQ(paper[0], expected.Width);
  EXPECT_FLOAT_EQ(paper[1], expected.Height);
  TVornPageSettings s{};
  VornGetPageSettings(&s);
  EXPECT_EQ(s.Orientation, TVornPrinterOrientation_Portrait);
}

TEST_F(PageSetup, ChoosingLandscapeTurnsTheSheetAndThePrintablePage) {
  input_test::HostWindow main;
  ASSERT_TRUE(main.ShowAndWait());
  const Paper expected = DefaultPaper();
  GtkWindow *parent = nullptr;
  DialogDriver d(GTK_TYPE_PAGE_SETUP_UNIX_DIALOG);
  d.Add(d.WaitForDialog())
      .Add(d.Run([&] { parent = gtk_window_get_transient_for(GTK_WINDOW(d.Dialog())); }))
      .Add(ChooseOrientation(d, "Landscape"))
      .Add(d.ClickResponse(GTK_RESPONSE_OK));
  float paper[2] = {-1, -1};
  TPageMeasureUnits units = pmMillimeters;
  EXPECT_EQ(RunDialog(d, paper, &units), 1);
  EXPECT_EQ(parent, input_test::NativeOf(main.Handle));
  EXPECT_EQ(units, pmInches);
  EXPECT_FLOAT_EQ(paper[0], expected.Height);
  EXPECT_FLOAT_EQ(paper[1], expected.Width);

  TVornPageSettings s{};
  VornGetPageSettings(&s);
  EXPECT_EQ(s.Orientation, TVornPrinterOrientation_Landscape);
  EXPECT_GT(s.Width, s.Height);
  EXPECT_LT(s.Width, expected.Height);

  // The stored setup carries over: the default sheet is now landscape too.
  float again[2] = {-1, -1};
  units = pmMillimeters;
  EXPECT_EQ(VornPageSetupDefault(nullptr, nullptr, again, &units, 0), 1);
  EXPECT_FLOAT_EQ(again[0], expected.Height);
  EXPECT_FLOAT_EQ(again[1], expected.Width);
}

} // namespace
