// The one-line question: the initial text, typing, OK or Enter and the copy
// into the host's buffer, and every way of leaving it without confirming.
#include <gtest/gtest.h>

#include "dialogs/dialog-driver.h"
#include "dialogs/host-buffer.h"
#include "dialogs/steps.h"
#include "support/harness.h"

using namespace dialog_test;
using input_test::HostWindow;
using vorn_test::U16;

namespace {

// Every test starts with its own main window on screen, the one the dialog must name as its
// parent. A fatal failure in SetUp keeps the test body from running, so no dialog is opened
// without it.
struct InputQuery : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(Main.ShowAndWait()); }
  HostWindow Main;
};

GtkWidget *EntryOf(GtkWidget *dialog) { return FindDescendant(dialog, GTK_TYPE_ENTRY); }

// A missing entry gives a marker instead of an empty string, so it can't pass for an entry that is
// merely empty.
std::string EntryText(GtkWidget *dialog) {
  GtkWidget *entry = EntryOf(dialog);
  return entry ? gtk_entry_get_text(GTK_ENTRY(entry)) : "<no entry>";
}

// Clicks into the entry and waits until it has the keyboard focus; its
// text stays as it is.
std::vector<Step> FocusEntry() {
  return {PointAt(EntryOf), ClickHere(),
          WaitFor([](GtkWidget *dialog) { return gtk_widget_has_focus(EntryOf(dialog)); })};
}

// Types text and waits until the entry shows exactly that.
std::vector<Step> TypeAndSee(const std::string &text) {
  return {Type(text), WaitFor([text](GtkWidget *dialog) { return EntryText(dialog) == text; })};
}

// Clicks into the entry, selects all of its text and types over it.
std::vector<Step> TypeOver(const std::string &text) {
  return Steps({FocusEntry(), {Key(XK_a, ControlMask)}, TypeAndSee(text)});
}

TEST_F(InputQuery, OpensWithTheBuffersTextInTheEntry) {
  const std::pair<std::u16string, std::string> cases[] = {
      {U16("abc"), "abc"}, {U16(""), ""}, {U16("Grüße 😀"), "Grüße 😀"},
      {std::u16string(u"x") + char16_t(0xDC00), "x?"}};
  for (const auto &[initial, shown] : cases) {
    SCOPED_TRACE(shown);
    std::string entry = "<not seen>", prompt;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    GtkWindow *parent = nullptr;
    bool focused = false;
    int selected_from = -1, selected_to = -1;
    Driver driver(GTK_TYPE_MESSAGE_DIALOG, {WaitActive(), Do([&](GtkWidget *dialog) {
                                              entry = EntryText(dialog);
                                              focused = gtk_widget_has_focus(EntryOf(dialog));
                                              if (!gtk_editable_get_selection_bounds(GTK_EDITABLE(EntryOf(dialog)),
                                                                                     &selected_from, &selected_to))
                                                selected_from = selected_to = 0;
                                              gchar *t = nullptr;
                                              g_object_get(dialog, "text", &t, "message-type", &type, nullptr);
                                              prompt = t ? t : "";
                                              g_free(t);
                                              parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
                                            }),
                                            Key(XK_Escape)});
    HostBuffer value(initial);
    const std::u16string question = U16("Your 100% name?");
    EXPECT_FALSE(VornInputQuery(question.c_str(), nullptr, value.Data(), 40));
    EXPECT_EQ(entry, shown);
    // The keyboard focus is in the entry, with all of its text selected.
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected_from, 0);
    EXPECT_EQ(selected_to, g_utf8_strlen(shown.c_str(), -1));
    EXPECT_EQ(prompt, "Your 100% name?");
    EXPECT_EQ(type, GTK_MESSAGE_QUESTION);
    EXPECT_EQ(parent, Main.Native());
  }
}

TEST_F(InputQuery, ShowsOkAndCancelBesideTheEntry) {
  std::vector<int> responses;
  // Neither 0 nor a response id of GTK's own, so a step that never ran can't look like a result.
  int entry_response = -100;
  Driver driver(GTK_TYPE_MESSAGE_DIALOG,
                {WaitActive(), Do([&](GtkWidget *dialog) {
                   for (GtkWidget *b : ButtonsLeftToRight(dialog))
                     responses.push_back(gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), b));
                   entry_response = gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), EntryOf(dialog));
                 }),
                 Key(XK_Escape)});
  HostBuffer value(u"");
  EXPECT_FALSE(VornInputQuery(nullptr, nullptr, value.Data(), 10));
  // Only the set of buttons counts here, not their order. Cancel is -6 and OK is -5 in GTK, so
  // Cancel comes first after sorting.
  std::sort(responses.begin(), responses.end());
  EXPECT_EQ(responses, (std::vector<int>{GTK_RESPONSE_CANCEL, GTK_RESPONSE_OK}));
  // GTK answers -1 for a widget without a response, so 0 means that the entry has one of its own,
  // different from OK's.
  EXPECT_EQ(entry_response, 0);
}

struct Accepted {
  const char *Name;
  std::u16string Initial;
  std::vector<Step> Typing;
  // Counts UTF-16 units without the NUL: "hello" fits whole at 5 and becomes "hel" at 3, while 0
  // and -1 both leave just the NUL.
  int32_t MaxLen;
  std::u16string Expected; // what the buffer holds before its NUL
};

// The ways of confirming the answer: the OK button, Enter after clicking
// into the entry, and Enter with no click first.
struct Confirmation {
  const char *Name;
  std::vector<Step> Actions;
};

TEST_F(InputQuery, OkAndEnterCopyAtMostMaxLenUnitsAndANul) {
  const Confirmation confirmations[] = {
      {"OK", ClickResponse(GTK_RESPONSE_OK)},
      {"Enter", Steps({FocusEntry(), {Key(XK_Return)}})},
      {"Enter at once", {Key(XK_Return)}},
  };
  const std::u16string smile = U16("ab😀"); // a, b, and a surrogate pair
  const Accepted cases[] = {
      {"typed over", U16("abc"), TypeOver("hello"), 10, U16("hello")},
      // No click first: the question opens with the focus in the entry and
      // its text selected, so the typing replaces it.
      {"typed at once", U16("abc"), TypeAndSee("xyz"), 10, U16("xyz")},
      {"typed at once, cut", U16("abc"), TypeAndSee("xyz"), 2, U16("xy")},
      {"exactly MaxLen", U16("abc"), TypeOver("hello"), 5, U16("hello")},
      {"cut to MaxLen", U16("abc"), TypeOver("hello"), 3, U16("hel")},
      {"MaxLen 0", U16("abc"), TypeOver("hello"), 0, U16("")},
      // The buffer held the initial text, so its first unit is there.
      {"negative MaxLen", U16("abc"), TypeOver("hello"), -1, U16("")},
      {"untyped", U16("abc"), {}, 10, U16("abc")},
      {"pair kept whole", smile, {}, 4, smile},
      {"pair across the limit", smile, {}, 3, smile.substr(0, 3)},
      {"emptied", U16("abc"), {PointAt(EntryOf), ClickHere(), Key(XK_a, ControlMask), Key(XK_BackSpace),
                               WaitFor([](GtkWidget *d) { return EntryText(d).empty(); })},
       10, U16("")},
  };
  for (const Confirmation &confirm : confirmations) {
    for (const Accepted &c : cases) {
      SCOPED_TRACE(std::string(confirm.Name) + ", " + c.Name);
      Driver driver(GTK_TYPE_MESSAGE_DIALOG, Steps({{WaitActive()}, c.Typing, confirm.Actions}));
      HostBuffer value(c.Initial);
      // The copied units and one NUL, and not a unit more.
      std::vector<char16_t> expected = value.Units;
      std::copy(c.Expected.begin(), c.Expected.end(), expected.begin());
      expected[c.Expected.size()] = 0;
      const std::u16string question = U16("Name?");
      EXPECT_TRUE(VornInputQuery(question.c_str(), nullptr, value.Data(), c.MaxLen));
      EXPECT_TRUE(driver.Done());
      EXPECT_EQ(value.Text(), c.Expected);
      EXPECT_EQ(value.Units, expected);
      EXPECT_EQ(ShownDialog(GTK_TYPE_MESSAGE_DIALOG), nullptr);
    }
  }
}

struct Declined {
  const char *Name;
  std::vector<Step> Typing;
  std::vector<Step> Actions;
};

TEST_F(InputQuery, LeavingWithoutConfirmingAnswersFalseAndLeavesTheBuffer) {
  const Declined cases[] = {
      {"Cancel", TypeOver("typed"), ClickResponse(GTK_RESPONSE_CANCEL)},
      {"Escape", TypeOver("typed"), {Key(XK_Escape)}},
      {"typed at once, then Escape", TypeAndSee("typed"), {Key(XK_Escape)}},
      {"close button", TypeOver("typed"), {RequestClose()}},
  };
  for (const Declined &c : cases) {
    SCOPED_TRACE(c.Name);
    Driver driver(GTK_TYPE_MESSAGE_DIALOG, Steps({{WaitActive()}, c.Typing, c.Actions}));
    HostBuffer value(U16("keep"));
    const std::vector<char16_t> before = value.Units;
    const std::u16string question = U16("Name?");
    EXPECT_FALSE(VornInputQuery(question.c_str(), U16("ignored").c_str(), value.Data(), 10));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(value.Units, before);
    EXPECT_EQ(ShownDialog(GTK_TYPE_MESSAGE_DIALOG), nullptr);
  }
}

} // namespace
