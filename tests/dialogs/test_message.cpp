// The message box: its buttons and their order, the answers of buttons,
// Escape and the window manager's close, the type icon and the text.
#include <gtest/gtest.h>

#include "dialogs/dialog-driver.h"
#include "dialogs/steps.h"
#include "support/harness.h"

using namespace dialog_test;
using input_test::HostWindow;
using vorn_test::U16;

namespace {

// The window has to be up before a box opens, as the tests compare the box's parent with it. When
// it fails to show, the assertion ends the test before its body.
struct MainWindowFixture : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(Main.ShowAndWait()); }
  HostWindow Main;
};

using MessageDialog = MainWindowFixture;

// Keeps the order on screen, so comparing the result with a list checks the positions as well as
// the captions.
std::vector<std::string> Captions(GtkWidget *dialog) {
  std::vector<std::string> out;
  for (GtkWidget *b : ButtonsLeftToRight(dialog)) out.push_back(Caption(b));
  return out;
}

struct ButtonSet {
  // One bit for each button: 0x4 is OK and 0x1 is Yes, so 0xC is OK plus the button of bit 0x8,
  // Cancel.
  uint32_t Buttons;
  std::vector<std::string> Captions;
  // Runs parallel to Captions: the response at an index belongs to the caption at the same index.
  std::vector<int> Responses;
};

TEST_F(MessageDialog, ShowsTheChosenButtonsInTheirFixedOrder) {
  // The order on screen doesn't follow the bits. Yes has the lowest bit, 0x1, yet it stands
  // seventh when all twelve are chosen, behind No To All.
  const ButtonSet sets[] = {
      {0x303, {"Yes To All", "No To All", "Yes", "No"}, {14, 13, 6, 7}},
      {0xC, {"OK", "Cancel"}, {1, 2}},
      {0xFFF,
       {"Abort", "Retry", "Ignore", "All", "Yes To All", "No To All", "Yes", "No", "OK", "Cancel", "Help",
        "Close"},
       {3, 4, 5, 12, 14, 13, 6, 7, 1, 2, 9, 8}},
      {0x800 | 0x10 | 0x4, {"Abort", "OK", "Close"}, {3, 1, 8}},
      {0xFFFFF000u | 0x1, {"Yes"}, {6}}, // bits outside the table add nothing
      {0, {}, {}},
  };
  for (const ButtonSet &set : sets) {
    SCOPED_TRACE(testing::Message() << "Buttons 0x" << std::hex << set.Buttons);
    std::vector<std::string> captions;
    std::vector<int> responses;
    Driver driver(GTK_TYPE_MESSAGE_DIALOG,
                  {WaitActive(), Do([&](GtkWidget *dialog) {
                     captions = Captions(dialog);
                     for (GtkWidget *b : ButtonsLeftToRight(dialog))
                       responses.push_back(gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), b));
                   }),
                   Key(XK_Escape)});
    const std::u16string text = U16("Choose");
    // Escape closes a GtkDialog as the window manager would, which gives
    // GTK_RESPONSE_DELETE_EVENT, -4. This holds for the empty set too, so a box without buttons
    // can still be left.
    EXPECT_EQ(VornMessageDialog(text.c_str(), 3, set.Buttons), -4);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(captions, set.Captions);
    EXPECT_EQ(responses, set.Responses);
  }
}

struct Answer {
  const char *Name;
  uint32_t Buttons;
  // Runs once the box is active and has to end it, because the call returns only then.
  std::vector<Step> Actions;
  int32_t Expected;
};

TEST_F(MessageDialog, AnswersWithTheResponseOfThePressedButtonOrMinusFourWhenClosed) {
  // A button's response comes back unchanged. Escape gives -4 even when the box has a Cancel
  // button, whereas clicking Cancel gives 2, so a caller can tell the two apart.
  const Answer answers[] = {
      {"click No To All", 0x303, ClickResponse(13), 13},
      {"click Yes To All", 0x303, ClickResponse(14), 14},
      {"click OK", 0xC, ClickResponse(1), 1},
      {"click Cancel", 0xC, ClickResponse(2), 2},
      {"click Help", 0x400 | 0x800, ClickResponse(9), 9},
      {"Escape", 0xC, {Key(XK_Escape)}, -4},
      {"close button", 0xC, {RequestClose()}, -4},
      {"close button without buttons", 0, {RequestClose()}, -4},
      {"Tab to Cancel and Space", 0xC,
       {Do([](GtkWidget *dialog) {
          // Puts the focus on OK first, so that the single Tab leads to Cancel whichever widget
          // had the focus when the box opened.
          gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), 1));
        }),
        Key(XK_Tab), WaitFor([](GtkWidget *dialog) {
          // Space presses the focused button. Sent before the focus has moved, it would press OK
          // and the answer would be 1 instead of 2.
          return gtk_widget_has_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), 2));
        }),
        Key(XK_space)},
       2},
  };
  for (const Answer &a : answers) {
    SCOPED_TRACE(a.Name);
    Driver driver(GTK_TYPE_MESSAGE_DIALOG, Steps({{WaitActive()}, a.Actions}));
    const std::u16string text = U16("Proceed?");
    EXPECT_EQ(VornMessageDialog(text.c_str(), 3, a.Buttons), a.Expected);
    EXPECT_TRUE(driver.Done());
    // The dialog is gone once the call returns.
    EXPECT_EQ(ShownDialog(GTK_TYPE_MESSAGE_DIALOG), nullptr);
  }
}

TEST_F(MessageDialog, ShowsTheTypeIconOfTheDialogType) {
  // Only 0, 1 and 3 have icons of their own. Type 2 is the information icon, and values outside 0
  // to 3, here -1, 4 and 7, fall back to it.
  const std::pair<int32_t, GtkMessageType> types[] = {
      {0, GTK_MESSAGE_WARNING}, {1, GTK_MESSAGE_ERROR}, {2, GTK_MESSAGE_INFO},  {3, GTK_MESSAGE_QUESTION},
      {7, GTK_MESSAGE_INFO},    {-1, GTK_MESSAGE_INFO}, {4, GTK_MESSAGE_INFO},
  };
  for (const auto &[dlg_type, expected] : types) {
    SCOPED_TRACE(testing::Message() << "DlgType " << dlg_type);
    // No case expects this value, so the comparison fails if the step never reads the type.
    GtkMessageType shown = GTK_MESSAGE_OTHER;
    Driver driver(GTK_TYPE_MESSAGE_DIALOG, {WaitActive(), Do([&](GtkWidget *dialog) {
                                              g_object_get(dialog, "message-type", &shown, nullptr);
                                            }),
                                            Key(XK_Escape)});
    const std::u16string text = U16("Note");
    EXPECT_EQ(VornMessageDialog(text.c_str(), dlg_type, 0x4), -4);
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(MessageDialog, ShowsTheTextVerbatimModalAndOverTheMainWindow) {
  // The percent signs would be taken as conversions if the text were used as a printf format. In
  // the last case 0xD800 is a high surrogate followed by b instead of a low one: it alone becomes
  // "?", and the b is kept.
  const std::pair<std::u16string, std::string> texts[] = {
      {U16("100% done %s %d %n"), "100% done %s %d %n"},
      {U16("Zwei Zeilen:\nÄpfel und 😀"), "Zwei Zeilen:\nÄpfel und 😀"},
      {std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},
  };
  for (const auto &[text, expected] : texts) {
    SCOPED_TRACE(expected);
    std::string shown;
    bool modal = false;
    GtkWindow *parent = nullptr;
    Driver driver(GTK_TYPE_MESSAGE_DIALOG, {WaitActive(), Do([&](GtkWidget *dialog) {
                                              gchar *t = nullptr;
                                              // The property is read back as UTF-8 in a string the
                                              // caller owns, hence the copy and the g_free.
                                              g_object_get(dialog, "text", &t, nullptr);
                                              shown = t ? t : "";
                                              g_free(t);
                                              modal = gtk_window_get_modal(GTK_WINDOW(dialog));
                                              parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
                                            }),
                                            Key(XK_Escape)});
    EXPECT_EQ(VornMessageDialog(text.c_str(), 2, 0x4), -4);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(modal);
    EXPECT_EQ(parent, Main.Native());
  }
}

// Uses plain TEST because the fixture would create the main window that must be absent here.
TEST(MessageDialogWithoutMainWindow, HasNoParentAndTakesANullText) {
  // Without a fixture the test itself has to see to the library's initialisation before its first
  // call.
  vorn_test::EnsureVornInit();
  // The expected text is empty, so the start value must not be, or the check would pass without
  // the box having been read.
  std::string shown = "unset";
  // A non-null marker that is only compared, never dereferenced. Starting from null would hide a
  // step that didn't run.
  GtkWindow *parent = reinterpret_cast<GtkWindow *>(1);
  // This script ends with a click on OK instead of Escape, so the answer is 1 and not -4.
  Driver driver(GTK_TYPE_MESSAGE_DIALOG, Steps({{WaitActive(), Do([&](GtkWidget *dialog) {
                                                  gchar *t = nullptr;
                                                  g_object_get(dialog, "text", &t, nullptr);
                                                  shown = t ? t : "";
                                                  g_free(t);
                                                  parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
                                                })},
                                                ClickResponse(1)}));
  EXPECT_EQ(VornMessageDialog(nullptr, 0, 0x4), 1);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(parent, nullptr);
}

} // namespace
